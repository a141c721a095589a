#include "forms/BoxField.h"

#include "printing/PageGeometry.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"

#include <QFont>
#include <QPainter>
#include <cmath>

namespace {
enum class Tick { None, Short, Full };

struct BoxTicks {
    Tick left = Tick::None, right = Tick::None;
};

BoxTicks TicksOf(QChar letter, QChar previous, QChar next)
{
    switch (letter.unicode()) {
    case '_': return {Tick::Short, Tick::Short};
    case 'L': return {Tick::Full, Tick::Short};
    case 'J': return {Tick::Short, Tick::Full};
    case 'U': return {Tick::Full, Tick::Full};
    case 'Z': return {Tick::Short, next == 'Z' ? Tick::Short : Tick::Full};
    case 'G': return {previous == 'G' ? Tick::Short : Tick::Full, Tick::Short};
    case 'M':
    case 'R': return {previous == letter ? Tick::Short : Tick::Full, next == letter ? Tick::Short : Tick::Full};
    default: return {};
    }
}

QString HintOf(QChar letter)
{
    switch (letter.unicode()) {
    case 'Z': return QString::fromUtf8("zł");
    case 'G': return QStringLiteral("gr");
    case 'M':
    case 'R': return QString(letter);
    default: return {};
    }
}

QFont Scaled(const QFont& font, double scale)
{
    QFont f = font;
    if (scale != 1.0) {
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * scale);
        else if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * scale))));
    }
    return f;
}

void DrawTick(QPainter& p, int x, const QRect& box, Tick tick, int width, const QColor& colour)
{
    const int height = tick == Tick::Full ? box.height() : box.height() / 5;
    p.fillRect(QRect(x - width / 2, box.bottom() + 1 - height, width, height), colour);
}

void DrawComma(QPainter& p, const QRect& box, bool white, const QColor& lineColour)
{
    p.save();
    if (!white)  // the separator under the comma is cut out with a white patch
        p.fillRect(QRect(box.left() - 1, box.top() + box.height() / 2, 3, box.height() - box.height() / 2), Qt::white);
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(white ? QColor(Qt::white) : p.pen().color());
    Q_UNUSED(lineColour);
    const int w = box.width();
    p.drawText(QRect(box.left() - w / 2, box.top(), w, box.height()), Qt::AlignHCenter | Qt::AlignTop, ",");
    p.restore();
}
}  // namespace

QChar BoxMaskLetter(const QString& mask, int i, int boxCount, TzunOpcjePolaNaWplacie options)
{
    if (i < 0 || i >= boxCount)
        return '_';
    if (i < mask.size())
        return mask.at(i).toUpper();
    if (options & opwSkrajneKrawedzie) {
        if (i == 0)
            return 'L';
        if (i == boxCount - 1)
            return 'J';
    }
    return '_';
}

QString UpperCaseForBoxes(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = c.toUpper();  // one character for one: "ß" stays, never "SS"
    return out;
}

void DrawBoxField(QPainter& p, const QRect& rect, const QFont* font, bool ordinary, bool transparent,
                  TzunOpcjePolaNaWplacie options, const QString& mask, const QString& text, const QColor& lineColour,
                  const QColor& fillColour, int boxCount, double scale, double boxWidth, bool upperCaseAll)
{
    p.save();
    if (font)
        p.setFont(*font);
    const QColor textColour = p.pen().color();
    p.setPen(QPen(lineColour, 1, Qt::SolidLine));
    p.setBrush(fillColour);
    p.setBackgroundMode(Qt::TransparentMode);
    if (!transparent)
        p.fillRect(rect, fillColour);
    const QString shown = (upperCaseAll || (options & opwWielkieLitery)) ? UpperCaseForBoxes(text) : text;
    const int count = std::max(1, boxCount);
    const int tickWidth = std::max(1, int(std::lround(scale)));
    const QFont textFont = Scaled(p.font(), scale);

    for (int i = 0; i < count; ++i) {
        const int left = int(std::lround(i * boxWidth + rect.left()));
        const int right = int(std::lround((i + 1) * boxWidth + rect.left()));
        const QRect box(QPoint(left, rect.top()), QPoint(right - 1, rect.bottom()));
        const QChar letter = BoxMaskLetter(mask, i, count, options);
        const QChar previous = i == 0 ? QChar('_') : BoxMaskLetter(mask, i - 1, count, options);
        const QChar next = i == count - 1 ? QChar('_') : BoxMaskLetter(mask, i + 1, count, options);

        if (options & opwKratkiMiedzyLiterami) {
            p.setPen(QPen(lineColour, 1));
            p.drawLine(left, rect.top(), left, rect.bottom());
            p.drawLine(right, rect.top(), right, rect.bottom());
        }
        const BoxTicks ticks = TicksOf(letter, previous, next);
        for (const auto& [x, tick] : {std::pair{left, ticks.left}, std::pair{right, ticks.right}}) {
            if (tick == Tick::Full || (tick == Tick::Short && (options & opwKwadraciki)))
                DrawTick(p, x, box, tick, tickWidth, lineColour);
        }
        if (letter == 'G' && previous == 'Z') {
            p.setPen(textColour);
            DrawComma(p, box, options & opwBialyPrzecinek, lineColour);
        }
        if (letter != ' ') {
            p.setPen(QPen(lineColour, 1));
            if (options & opwLinieGorne)
                p.drawLine(left, rect.top(), right, rect.top());
            if (options & opwLinieDolne)
                p.drawLine(left, rect.bottom(), right, rect.bottom());
        }
        const QString hint = HintOf(letter);
        if (!hint.isEmpty() && i >= shown.size()) {
            p.setPen(lineColour);
            p.setFont(textFont);
            p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, hint);
        }
        if (!ordinary && i < shown.size()) {
            p.setPen(textColour);
            p.setFont(textFont);
            p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, QString(shown.at(i)));
        }
    }
    if (ordinary) {
        p.setPen(textColour);
        p.setFont(textFont);
        p.drawText(QRect(rect.left(), rect.top(), 1, rect.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine, ' ' + shown);
    }
    p.restore();
}

void DrawBoxFieldAt(int left, int top, int right, TzunOpcjePolaNaWplacie options, const QColor& lineColour,
                    bool ordinary, const QFont& font, int boxCount, const QString& mask, const QString& text)
{
    Canvas& canvas = JobCanvas();
    if (!canvas.CanDraw())
        return;
    QPainter& p = canvas.Paint();
    const int count = std::max(1, boxCount);
    const QRect rect(left, top, right - left, TenthsToPixelsY(55));
    p.save();
    p.setPen(canvas.fontColor);
    DrawBoxField(p, rect, &font, ordinary, false, options, mask, text, lineColour, Qt::white, count, 1.0,
                 double(right - left) / count, CurrentPrintSettings().redCapitals);
    p.restore();
}
