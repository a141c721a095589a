#include "forms/BandReport.h"

#include "platform/Errors.h"
#include "platform/Messages.h"
#include "printing/PageGeometry.h"
#include "printing/PaperTransform.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>

namespace {
BandItem Text(BandItemKind kind, const QString& name, int left, int top, const QString& text, const QFont& font,
              const QColor& colour)
{
    BandItem i;
    i.kind = kind;
    i.name = name;
    i.left = left;
    i.top = top;
    i.text = text;
    i.font = font;
    i.fontColour = colour;
    return i;
}

BandItem Shape(BandItemKind kind, const QString& name, int left, int top, int width, int height, const QColor& fill,
               const QColor& pen, Qt::PenStyle style)
{
    BandItem i;
    i.kind = kind;
    i.name = name;
    i.left = left;
    i.top = top;
    i.width = width;
    i.height = height;
    i.fill = fill;
    i.pen = pen;
    i.penStyle = style;
    return i;
}

bool IsWhite(const QColor& c) { return c.alpha() == 0 || c.rgb() == QColor(Qt::white).rgb(); }

bool IsText(BandItemKind kind)
{
    return kind == BandItemKind::Label || kind == BandItemKind::Memo || kind == BandItemKind::RotatedLabel;
}

class BandPainter {
public:
    BandPainter(QPainter& painter, const PageGeometry& g, int left, int top) : p_(painter), g_(g), x0_(left), y0_(top)
    {
    }

    void Draw(const BandItem& i)
    {
        const QRect r = Rect(i);
        p_.save();
        p_.setFont(i.font);
        switch (i.kind) {
        case BandItemKind::Label: Label(i, r); break;
        case BandItemKind::Memo: Memo(i, r); break;
        case BandItemKind::RotatedLabel: Rotated(i, r); break;
        case BandItemKind::Rectangle:
            ShapePen(i);
            p_.drawRect(r);
            break;
        case BandItemKind::Ellipse:
            ShapePen(i);
            p_.drawEllipse(r);
            break;
        case BandItemKind::Line:
            ShapePen(i);
            p_.drawLine(r.topLeft(), QPoint(X(i.left + i.width), Y(i.top + i.height)));
            break;
        case BandItemKind::BoxField: Boxes(i, r); break;
        }
        p_.restore();
    }

private:
    int X(int tenths) const { return g_.TenthsToPixelsX(x0_ + tenths); }
    int Y(int tenths) const { return g_.TenthsToPixelsY(y0_ + tenths); }
    // Edges converted one by one, so that the far edge of a component lies where the form has it.
    QRect Rect(const BandItem& i) const
    {
        const int l = X(i.left), t = Y(i.top);
        return QRect(l, t, X(i.left + i.width) - l, Y(i.top + i.height) - t);
    }
    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, p_.device()); }

    void ShapePen(const BandItem& i)
    {
        const int width = i.penWidth > 0 ? std::max(1, g_.TenthsToPixelsX(i.penWidth)) : 1;
        p_.setPen(i.penStyle == Qt::NoPen ? QPen(Qt::NoPen) : QPen(i.pen, width, i.penStyle));
        p_.setBrush(i.fill.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(i.fill));
    }

    void Background(const BandItem& i, const QRect& r)
    {
        if (i.fill.alpha() != 0)
            p_.fillRect(r, i.fill);
    }

    void Label(const BandItem& i, QRect r)
    {
        const QFontMetricsF m = Metrics(i.font);
        if (i.width <= 0)
            r.setWidth(int(std::ceil(m.horizontalAdvance(i.text))));
        if (i.height <= 0)
            r.setHeight(int(std::ceil(m.height())));
        Background(i, r);
        p_.setPen(i.fontColour);
        p_.drawText(r, int(i.alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, i.text);
    }

    void Memo(const BandItem& i, const QRect& r)
    {
        Background(i, r);
        p_.setPen(i.fontColour);
        p_.drawText(r, int(i.alignment) | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip, i.text);
    }

    // Reading upwards: the text's top towards the box's left edge, its start at the box's bottom.
    void Rotated(const BandItem& i, QRect r)
    {
        const QFontMetricsF m = Metrics(i.font);
        if (i.height <= 0)
            r.setHeight(int(std::ceil(m.horizontalAdvance(i.text))));
        if (i.width <= 0)
            r.setWidth(int(std::ceil(m.height())));
        Background(i, r);
        p_.translate(r.left(), r.bottom() + 1);
        p_.rotate(-90);
        p_.setPen(i.fontColour);
        p_.drawText(QRect(0, 0, r.height(), r.width()),
                    int(i.alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, i.text);
    }

    void Boxes(const BandItem& i, const QRect& r)
    {
        const int count = std::max(1, i.boxes);
        p_.setPen(i.fontColour);
        DrawBoxField(p_, r, &i.font, i.ordinary, i.fill.alpha() == 0, i.options, i.mask, i.text, i.boxColour, i.fill,
                     count, 1.0, double(r.width()) / count, CurrentPrintSettings().redCapitals);
    }

    QPainter& p_;
    const PageGeometry& g_;
    int x0_, y0_;
};

// The job's paper: the report's sheet size, turned when it is wider than tall.
JobPaper PaperOf(const BandReport& report)
{
    const QSizeF mm(std::min(report.paperWidth, report.paperHeight) / 10.0,
                    std::max(report.paperWidth, report.paperHeight) / 10.0);
    JobPaper paper;
    paper.pageSizeId = int(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch).id());
    if (paper.pageSizeId == QPageSize::Custom)
        paper.pageSizeId = -1;
    paper.landscape = IsLandscape(report);
    return paper;
}
}  // namespace

BandItem BandLabel(const QString& name, int left, int top, const QString& text, const QFont& font, const QColor& colour)
{
    return Text(BandItemKind::Label, name, left, top, text, font, colour);
}

BandItem BandMemo(const QString& name, int left, int top, int width, int height, const QString& text,
                  const QFont& font, const QColor& colour)
{
    BandItem i = Text(BandItemKind::Memo, name, left, top, text, font, colour);
    i.width = width;
    i.height = height;
    return i;
}

BandItem BandRotatedLabel(const QString& name, int left, int top, const QString& text, const QFont& font,
                          const QColor& colour)
{
    return Text(BandItemKind::RotatedLabel, name, left, top, text, font, colour);
}

BandItem BandRectangle(const QString& name, int left, int top, int width, int height, const QColor& fill,
                       const QColor& pen, Qt::PenStyle style)
{
    return Shape(BandItemKind::Rectangle, name, left, top, width, height, fill, pen, style);
}

BandItem BandLine(const QString& name, int x1, int y1, int x2, int y2, const QColor& pen, int penWidth,
                  Qt::PenStyle style)
{
    BandItem i = Shape(BandItemKind::Line, name, x1, y1, x2 - x1, y2 - y1, Qt::transparent, pen, style);
    i.penWidth = penWidth;
    return i;
}

BandItem BandEllipse(const QString& name, int left, int top, int width, int height, const QColor& fill,
                     const QColor& pen, Qt::PenStyle style)
{
    return Shape(BandItemKind::Ellipse, name, left, top, width, height, fill, pen, style);
}

BandItem BandBoxField(const QString& name, int left, int top, int width, int height, int boxes, const QString& mask,
                      TzunOpcjePolaNaWplacie options, bool ordinary)
{
    BandItem i = Shape(BandItemKind::BoxField, name, left, top, width, height, Qt::transparent, Qt::black,
                       Qt::SolidLine);
    i.boxes = boxes;
    i.mask = mask;
    i.options = options;
    i.ordinary = ordinary;
    return i;
}

BandItem* Band::Find(const QString& name)
{
    for (BandItem& i : items)
        if (i.name == name)
            return &i;
    return nullptr;
}

BandItem& Band::Item(const QString& name)
{
    BandItem* item = Find(name);
    if (!item)
        throw ZunError("Formularz nie ma pola " + name + ".");
    return *item;
}

void Recolour(Band& band, const Recolouring& r)
{
    for (BandItem& i : band.items) {
        if (r.keep.contains(i.name))
            continue;
        if (IsText(i.kind)) {
            const bool keepFont = std::any_of(i.tags.begin(), i.tags.end(),
                                              [&](const QString& t) { return r.keepTags.contains(t); });
            if (!keepFont)
                i.fontColour = r.lines;
            if (!IsWhite(i.fill))
                i.fill = r.background;
            if (i.kind == BandItemKind::Memo && r.memoFont) {
                i.font = r.fillFont;
                if (!keepFont)
                    i.fontColour = r.fillColour;
            }
        } else if (i.kind == BandItemKind::BoxField) {
            i.font = r.fillFont;
            i.fontColour = r.textInLines.contains(i.name) ? r.lines : r.fillColour;
            i.boxColour = r.boxColour;
        } else {
            if (!IsWhite(i.fill))
                i.fill = r.background;
            i.pen = r.lines;
        }
    }
}

bool IsLandscape(const BandReport& report) { return report.paperWidth > report.paperHeight; }

QList<int> PrintedRecords(const BandReport& report)
{
    QList<int> records;
    for (int r = 0; r < report.recordCount; ++r)
        if (!report.printRecord || report.printRecord(r))
            records << r;
    return records;
}

void DrawBand(QPainter& painter, const PageGeometry& geometry, const Band& band, int left, int top)
{
    BandPainter bp(painter, geometry, left, top);
    for (const BandItem& i : band.items)
        if (i.enabled)
            bp.Draw(i);
}

bool PrintBandReport(const BandReport& report)
{
    const QList<int> records = PrintedRecords(report);
    if (records.isEmpty())
        return false;  // an empty report is no printout
    {
        JobPaperScope paper(PaperOf(report));
        if (!BeginDocument(report.title, false, false, false))
            return false;
    }
    try {
        const int bottom = report.paperHeight - report.marginBottom;
        int top = report.marginTop;
        bool first = true;
        for (int record : records) {
            if (!first && top + report.bandHeight > bottom) {
                NewPage();
                top = report.marginTop;
            }
            first = false;
            Band band = report.band;
            if (report.fillBand)
                report.fillBand(record, band);
            Canvas& canvas = JobCanvas();
            if (canvas.CanDraw()) {
                QPainter& painter = canvas.Paint();
                painter.save();
                painter.setWorldTransform(PaperTransform(CurrentGeometry(), IsLandscape(report)), true);
                painter.setBackgroundMode(Qt::TransparentMode);
                DrawBand(painter, CurrentGeometry(), band, report.marginLeft, top);
                painter.restore();
            }
            top += report.bandHeight;
        }
    } catch (const std::exception& e) {
        AbandonDocument();
        const ZunError* z = dynamic_cast<const ZunError*>(&e);
        QString text = z ? z->Text() : QString::fromUtf8(e.what());
        if (text.startsWith('%'))
            text = text.mid(1);
        Warn("Nie udało sie wydrukować!\r\n" + text);
        return false;
    }
    EndDocument();
    return JobPrinted() || PreviewMode();
}
