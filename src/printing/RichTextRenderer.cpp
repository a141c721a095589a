/*
 * Lays mark-up text out into lines for a given width, then draws them. Lay runs a Layout over the
 * text: Run scans the characters, Tag changes the style or the current line, AddWord wraps words
 * into the current Line as positioned Fragments, and FinishLine closes each line with its own
 * height. The font measure keeps the finished lines, keyed on text, width and colour, so a later
 * Lay or Measure of the same text reuses them. DrawBlock walks the lines from top to bottom,
 * shifts each one by its alignment, and draws its fragments on the line's baseline.
 */
#include "printing/RichTextRenderer.h"

#include "printing/TextMeasure.h"

#include <QHash>
#include <QPainter>
#include <cmath>
#include <vector>

namespace {
// None means no alignment has been chosen for the line yet; FinishLine then gives the line the
// alignment carried from an earlier <p>.
enum class Align { None = -1, Left = 0, Centre = 1, Right = 2 };

struct Style {
    QFont font;
    QColor color;
};

// A run of text in one font and colour, placed at x from the line's left edge. Its width reaches
// from x to the end of its last word, including the spaces folded in between.
struct Fragment {
    qreal x = 0;
    qreal width = 0;
    QString text;
    QFont font;
    QColor color;
};

struct Line {
    std::vector<Fragment> fragments;
    qreal width = 0;       // right end of the last word
    // Each metric is the largest among the fonts used on the line, so mixed sizes share one
    // baseline placed at the largest ascent.
    qreal ascent = 0, descent = 0, leading = 0;
    Align align = Align::None;
    bool rule = false;     // a horizontal rule instead of text
    qreal height = 0;
};

// Matches only a name that follows whitespace and is followed by optional spaces and '='. Other
// hits, such as "size" inside "fontsize", are skipped and the search moves on. The name must
// already be lower case because it is searched in the lowered tag. An unclosed quote returns the
// rest of the tag. An absent attribute gives an empty string, the same result as an empty value.
// Example: for the body font size=12 with name "size", the result is "12".
QString AttributeValue(const QString& tag, const QString& name)
{
    // name="value" or name=value, letter case of the name ignored.
    const QString lower = tag.toLower();
    int at = 0;
    while ((at = int(lower.indexOf(name, at))) >= 0) {
        const bool boundary = at > 0 && (lower[at - 1].isSpace());
        int i = at + int(name.size());
        while (i < tag.size() && tag[i].isSpace())
            ++i;
        if (!boundary || i >= tag.size() || tag[i] != '=') {
            at += int(name.size());
            continue;
        }
        ++i;
        while (i < tag.size() && tag[i].isSpace())
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            const QChar quote = tag[i];
            const int end = int(tag.indexOf(quote, i + 1));
            return end < 0 ? tag.mid(i + 1) : tag.mid(i + 1, end - i - 1);
        }
        int end = i;
        while (end < tag.size() && !tag[end].isSpace() && tag[end] != '>')
            ++end;
        return tag.mid(i, end - i);
    }
    return {};
}

Align AlignOf(const QString& value)
{
    const QString v = value.toLower();
    // Any value other than centre or right, including an empty or missing one, is treated as Left.
    if (v == "alcenter" || v == "center")
        return Align::Centre;
    if (v == "alright" || v == "right")
        return Align::Right;
    return Align::Left;
}

class Layout {
public:
    // The measure must be set before any word is measured, so the constructor fetches the metrics
    // of the canvas font straight away.
    Layout(const Canvas& canvas, qreal width) : device_(canvas.Device()), width_(width)
    {
        style_ = {canvas.font, canvas.fontColor};
        SetMetrics();
    }

    void Run(const QString& text)
    {
        const int n = int(text.size());
        int i = 0;
        QString word;
        const auto flushWord = [&] {
            if (!word.isEmpty()) {
                AddWord(word);
                word.clear();
            }
        };
        while (i < n) {
            const QChar c = text[i];
            if (c == '<') {
                const int end = int(text.indexOf('>', i + 1));
                // A '<' opens a tag only when a letter, '/' or '!' follows it and a later '>'
                // closes it. Otherwise it is printed as an ordinary character, so "a < b" appears
                // as written.
                const bool tagStart = i + 1 < n && (text[i + 1].isLetter() || text[i + 1] == '/' || text[i + 1] == '!');
                if (end > i && tagStart) {
                    flushWord();
                    Tag(text.mid(i + 1, end - i - 1));
                    i = end + 1;
                    continue;
                }
            }
            if (c == '&') {
                const int semi = int(text.indexOf(';', i + 1));
                // Only short names between '&' and ';' are tried. An unknown name leaves the '&'
                // in the text as an ordinary character.
                if (semi > i && semi - i <= 8) {
                    const QString decoded = Entity(text.mid(i + 1, semi - i - 1));
                    if (!decoded.isEmpty()) {
                        word += decoded;
                        i = semi + 1;
                        continue;
                    }
                }
            }
            if (c == '\n') {
                flushWord();
                Break();
            } else if (c == ' ' || c == '\t') {
                flushWord();
                AddSpace();
            } else if (c != '\r') {
                word += c;
                // Any printable character marks the text as having content; FinishLine and sawTags
                // use this to decide whether a final empty line is kept.
                sawText_ = true;
            }
            ++i;
        }
        flushWord();
        // The last line is finished with atEnd set, so a trailing empty line after a break, or in
        // text made only of tags, is dropped.
        FinishLine(true);
    }

    std::vector<Line> lines;
    Style style_;
    bool sawText_ = false;
    bool sawBreak_ = false;

private:
    static QString Entity(const QString& name)
    {
        const QString n = name.toLower();
        if (n == "lt") return "<";
        if (n == "gt") return ">";
        if (n == "amp") return "&";
        if (n == "quot") return "\"";
        if (n == "nbsp") return QString(QChar(0x00A0));
        if (n.startsWith('#')) {
            bool ok = false;
            // Decimal or, after "#x", hexadecimal. Zero, an unparsable number and code points past
            // the Unicode range give an empty result, so the entity stays as literal text.
            const uint code = n.startsWith("#x") ? n.mid(2).toUInt(&ok, 16) : n.mid(1).toUInt(&ok);
            if (ok && code > 0 && code < 0x110000)
                return QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        }
        return {};
    }

    void SetMetrics()
    {
        // Every style change fetches the measure again, so later widths and the line's ascent and
        // descent use the new font.
        measure_ = &MeasureOf(style_.font, device_);
        spaceWidth_ = measure_->SpaceWidth();
    }

    void Tag(const QString& body)
    {
        int nameEnd = 0;
        while (nameEnd < body.size() && !body[nameEnd].isSpace())
            ++nameEnd;
        const QString name = body.left(nameEnd).toLower();
        if (name == "b" || name == "/b") {
            style_.font.setBold(name == "b");
            SetMetrics();
        } else if (name == "i" || name == "/i") {
            style_.font.setItalic(name == "i");
            SetMetrics();
        } else if (name == "u" || name == "/u") {
            style_.font.setUnderline(name == "u");
            SetMetrics();
        } else if (name == "font") {
            // Each <font> pushes the style it replaces, so </font> also restores attributes that
            // the tag did not change. A </font> with nothing pushed is ignored.
            stack_.push_back(style_);
            const QString face = AttributeValue(body, "face");
            if (!face.isEmpty())
                style_.font.setFamily(face);
            bool ok = false;
            const double size = AttributeValue(body, "size").toDouble(&ok);
            // A size that does not parse, or is zero or negative, keeps the current point size.
            if (ok && size > 0)
                style_.font.setPointSizeF(size);
            const QColor color = ParseMarkupColor(AttributeValue(body, "color"));
            if (color.isValid())
                style_.color = color;
            SetMetrics();
        } else if (name == "/font") {
            if (!stack_.empty()) {
                style_ = stack_.back();
                stack_.pop_back();
                SetMetrics();
            }
        } else if (name == "p") {
            const Align a = AlignOf(AttributeValue(body, "align"));
            // A <p> aligns the current line only if the line has no alignment yet. It also becomes
            // the alignment of every line that starts after it.
            if (current_.align == Align::None)
                current_.align = a;
            carriedAlign_ = a;
        } else if (name == "ind") {
            bool ok = false;
            const double x = AttributeValue(body, "x").toDouble(&ok);
            if (ok) {
                // Text never moves left. A target to the right of the pen is taken; otherwise only
                // the pending spaces are committed. At x_ 40, x=120 continues at 120; at x_ 150,
                // it continues at 150 plus the pending spaces.
                if (x > x_)
                    x_ = x;
                else
                    x_ += pendingSpaces_;
                pendingSpaces_ = 0;
                placedAnything_ = true;
            }
        } else if (name == "br" || name == "br/") {
            Break();
        } else if (name == "hr" || name == "hr/") {
            // A line that holds text or an indent is closed first. The rule then takes half the
            // font height, rounded up: ascent 30 and descent 11 give 21.
            if (!current_.fragments.empty() || placedAnything_)
                FinishLine(false);
            Line rule;
            rule.rule = true;
            rule.height = std::ceil((measure_->Ascent() + measure_->Descent()) / 2);
            lines.push_back(rule);
            sawBreak_ = true;
            ResetLine();
        }
    }

    void AddSpace()
    {
        // Spaces are only counted until a word follows. A line that wraps discards them, and
        // trailing spaces never widen a line.
        pendingSpaces_ += spaceWidth_;
        pendingText_ += ' ';
        sawText_ = true;
    }

    void AddWord(const QString& word)
    {
        sawText_ = true;
        qreal w = measure_->Advance(word);
        const bool lineHasWords = !current_.fragments.empty();
        // The 0.01 slack keeps measurement rounding from wrapping a word that fits exactly.
        if (lineHasWords && x_ + pendingSpaces_ + w > width_ + 0.01) {
            FinishLine(false);
            ResetLine();
        }
        // Only a word that starts a line is split. take keeps at least one character, so every
        // pass makes progress. The rest goes back through AddWord and may be split again.
        if (x_ + pendingSpaces_ + w > width_ + 0.01 && word.size() > 1 && current_.fragments.empty()) {
            // A word wider than the whole line is broken where it must be.
            int take = 1;
            while (take < word.size() &&
                   x_ + pendingSpaces_ + measure_->Advance(word.left(take + 1)) <= width_ + 0.01)
                ++take;
            Place(word.left(take), measure_->Advance(word.left(take)));
            FinishLine(false);
            ResetLine();
            AddWord(word.mid(take));
            return;
        }
        Place(word, w);
    }

    void Place(const QString& word, qreal w)
    {
        const qreal start = x_ + pendingSpaces_;
        if (!current_.fragments.empty()) {
            Fragment& last = current_.fragments.back();
            // A word that directly follows the previous fragment in the same font and colour joins
            // it, with the pending spaces folded into the text. This keeps the number of draw
            // calls low.
            if (last.font == style_.font && last.color == style_.color && std::abs(last.x + last.width - x_) < 0.01) {
                last.text += pendingText_ + word;
                last.width = start + w - last.x;
                Advance(start + w);
                return;
            }
        }
        current_.fragments.push_back({start, w, word, style_.font, style_.color});
        NoteFont();
        Advance(start + w);
    }

    void Advance(qreal x)
    {
        x_ = x;
        pendingSpaces_ = 0;
        pendingText_.clear();
        current_.width = x_;
        placedAnything_ = true;
    }

    void NoteFont()
    {
        // NoteFont is called only when a fragment is added or an empty line is kept, so unused
        // style changes do not raise the line.
        current_.ascent = std::max(current_.ascent, measure_->Ascent());
        current_.descent = std::max(current_.descent, measure_->Descent());
        current_.leading = std::max(current_.leading, measure_->Leading());
    }

    void Break()
    {
        FinishLine(false, true);
        sawBreak_ = true;
        ResetLine();
    }

    // An explicit break keeps an empty line (a blank line); the end of the text drops a last empty
    // line that follows a break.
    void FinishLine(bool atEnd, bool explicitBreak = false)
    {
        // An empty line is dropped at the end of the text after an explicit break or in text made
        // only of tags. It is also dropped on a wrap when nothing was placed. A kept empty line
        // takes the current font's metrics.
        const bool empty = current_.fragments.empty();
        if (empty) {
            if (atEnd && (sawBreak_ || sawTags()))
                return;
            if (!atEnd && !explicitBreak && !placedAnything_)
                return;
            NoteFont();
        }
        if (current_.align == Align::None)
            current_.align = lineStartAlign_;
        // Whole pixels per line, so that a text measures the same as the sum of its lines.
        current_.height = std::ceil(current_.ascent + current_.descent + current_.leading - 0.01);
        // An empty line that holds only an indent keeps the indent position as its width.
        if (empty && placedAnything_)
            current_.width = x_;
        lines.push_back(current_);
    }

    // True only for non-empty text that produced no character, that is, text made only of tags.
    // Such text ends with no line and so takes no height.
    bool sawTags() const { return !sawText_ && tagOnly_; }

    void ResetLine()
    {
        current_ = Line();
        x_ = 0;
        pendingSpaces_ = 0;
        pendingText_.clear();
        placedAnything_ = false;
        // The alignment of the last <p> is carried into every new line.
        lineStartAlign_ = carriedAlign_;
    }

public:
    // Set by Lay before Run, to tell empty text, which keeps one line, from text made only of
    // tags.
    bool tagOnly_ = false;

private:
    QPaintDevice* device_;
    qreal width_;
    FontMeasure* measure_ = nullptr;
    qreal spaceWidth_ = 0;
    std::vector<Style> stack_;
    Line current_;
    qreal x_ = 0;
    qreal pendingSpaces_ = 0;
    QString pendingText_;
    bool placedAnything_ = false;
    Align carriedAlign_ = Align::Left;
    Align lineStartAlign_ = Align::Left;
};
}  // namespace

namespace {
// Only the colour of a pen shows in text; the rest follows the canvas pen, so that a printer is told
// of no new pen when the text and the lines around it (table borders) are of one colour.
QPen TextPen(const QColor& color, const QPen& canvasPen)
{
    // Only the colour and the cosmetic flag are taken; the width and style of the canvas pen are
    // not copied.
    QPen pen(color);
    pen.setCosmetic(canvasPen.isCosmetic());
    return pen;
}
}  // namespace

QColor ParseMarkupColor(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (t.startsWith('#')) {
        bool ok = false;
        // Only exactly seven characters are accepted; "#FFF" or an eight-digit form gives an
        // invalid colour.
        const uint rgb = t.mid(1, 6).toUInt(&ok, 16);
        return ok && t.size() == 7 ? QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF) : QColor();
    }
    static const QHash<QString, QColor> names = {
        {"clblack", QColor(0, 0, 0)},        {"clmaroon", QColor(128, 0, 0)},   {"clgreen", QColor(0, 128, 0)},
        {"clolive", QColor(128, 128, 0)},    {"clnavy", QColor(0, 0, 128)},     {"clpurple", QColor(128, 0, 128)},
        {"clteal", QColor(0, 128, 128)},     {"clgray", QColor(128, 128, 128)}, {"clsilver", QColor(192, 192, 192)},
        {"clred", QColor(255, 0, 0)},        {"cllime", QColor(0, 255, 0)},     {"clyellow", QColor(255, 255, 0)},
        {"clblue", QColor(0, 0, 255)},       {"clfuchsia", QColor(255, 0, 255)}, {"claqua", QColor(0, 255, 255)},
        {"clwhite", QColor(255, 255, 255)},  {"clltgray", QColor(192, 192, 192)}, {"cldkgray", QColor(128, 128, 128)},
        {"clgrey", QColor(128, 128, 128)},   {"clwindowtext", QColor(0, 0, 0)}, {"clmoneygreen", QColor(192, 220, 192)},
        {"clskyblue", QColor(166, 202, 240)}, {"clcream", QColor(255, 251, 240)}, {"clmedgray", QColor(160, 160, 164)},
    };
    // Names are compared in lower case, so clRed and CLRED match. Names that are not in the table
    // go to Qt's own colour-name parsing.
    const auto found = names.constFind(t.toLower());
    if (found != names.constEnd())
        return *found;
    const QColor named = QColor::fromString(t);
    return named.isValid() ? named : QColor();
}

QString DecodeEntities(const QString& text)
{
    QString out = text;
    out.replace("&lt;", "<", Qt::CaseInsensitive);
    out.replace("&gt;", ">", Qt::CaseInsensitive);
    out.replace("&quot;", "\"", Qt::CaseInsensitive);
    out.replace("&nbsp;", QString(QChar(0x00A0)), Qt::CaseInsensitive);
    // &amp; is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
    out.replace("&amp;", "&", Qt::CaseInsensitive);
    return out;
}

// The lines of a text laid out for one width, with the style at its end.
struct RichTextLines {
    std::vector<Line> lines;
    qreal width = 0;
    RichTextSize size;
    Style endStyle;
};

RichTextBlock::RichTextBlock() = default;
RichTextBlock::~RichTextBlock() = default;
RichTextBlock::RichTextBlock(RichTextBlock&&) noexcept = default;
RichTextBlock& RichTextBlock::operator=(RichTextBlock&&) noexcept = default;
// A default block with no lines measures 0 by 0.
RichTextSize RichTextBlock::Size() const { return lines_ ? lines_->size : RichTextSize(); }

RichTextSize RichTextRenderer::Draw(Canvas& canvas, const QString& text, const PixelRect& rect, bool carryFont)
{
    const RichTextBlock block = Lay(canvas, text, rect);
    if (canvas.CanDraw())
        DrawBlock(canvas, block, rect);
    if (carryFont) {
        // Lay always sets lines_, either from the kept lines or from a new layout, so the end
        // style is available here.
        canvas.font = block.lines_->endStyle.font;
        canvas.fontColor = block.lines_->endStyle.color;
    }
    return block.Size();
}

RichTextSize RichTextRenderer::Measure(const Canvas& canvas, const QString& text, const PixelRect& rect)
{
    return Lay(canvas, text, rect).Size();
}

RichTextBlock RichTextRenderer::Lay(const Canvas& canvas, const QString& text, const PixelRect& rect)
{
    // The width is at least 1 pixel, so a zero-width or inverted rectangle still lays out, one
    // character per line.
    const int width = std::max(1, rect.Width());
    RichTextBlock block;
    // A text laid out before in the same font, colour and width has the same lines.
    block.lines_ = MeasureOf(canvas.font, canvas.Device()).KeptLines(text, width, canvas.fontColor);
    if (block.lines_)
        return block;
    Layout layout(canvas, width);
    layout.tagOnly_ = !text.isEmpty();
    layout.Run(text);

    qreal height = 0, widest = 0;
    for (const Line& line : layout.lines) {
        // Rules do not count toward the widest line, but their height does.
        if (!line.rule)
            widest = std::max(widest, line.width);
        height += line.height;
    }
    auto lines = std::make_shared<RichTextLines>();
    lines->lines = std::move(layout.lines);
    lines->width = width;
    // Subtracting 0.01 before ceil stops a width such as 120.004 from reporting 121.
    lines->size = {int(std::ceil(widest - 0.01)), int(std::ceil(height - 0.01))};
    lines->endStyle = layout.style_;
    MeasureOf(canvas.font, canvas.Device()).KeepLines(text, width, canvas.fontColor, lines);
    block.lines_ = std::move(lines);
    return block;
}

void RichTextRenderer::DrawBlock(Canvas& canvas, const RichTextBlock& block, const PixelRect& rect)
{
    if (!block.lines_)
        return;
    const qreal width = block.lines_->width;
    QPainter& p = canvas.Paint();
    // The pen is restored after drawing, because each fragment and rule sets its own.
    const QPen savedPen = p.pen();
    qreal y = rect.top;
    for (const Line& line : block.lines_->lines) {
        if (line.rule) {
            QPen pen = canvas.pen;
            p.setPen(pen);
            // The rule lies on a whole pixel row at the middle of its line height.
            const qreal mid = std::floor(y + line.height / 2);
            p.drawLine(QPointF(rect.left, mid), QPointF(rect.right, mid));
        } else {
            qreal dx = 0;
            if (line.align == Align::Centre)
                dx = (width - line.width) / 2;
            else if (line.align == Align::Right)
                dx = width - line.width;
            const qreal baseline = y + line.ascent;
            for (const Fragment& f : line.fragments) {
                p.setFont(f.font);
                p.setPen(TextPen(f.color, savedPen));
                p.drawText(QPointF(rect.left + dx + f.x, baseline), f.text);
            }
        }
        y += line.height;
    }
    p.setPen(savedPen);
}
