#include "printing/TextMeasure.h"

#include <QPaintDevice>
#include <memory>
#include <vector>

namespace {
// Kept texts per font before the font's store starts again (a few megabytes each).
constexpr qsizetype kKeptAdvances = 200000;
constexpr qsizetype kKeptLines = 20000;

struct Entry {
    QFont font;
    int dpi;  // QFontMetricsF sizes a font by the device's vertical logical resolution
    std::unique_ptr<FontMeasure> measure;
};

std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

FontMeasure::FontMeasure(const QFont& font, const QPaintDevice* device)
    : metrics_(font, device),
      ascent_(metrics_.ascent()),
      descent_(metrics_.descent()),
      leading_(metrics_.leading()),
      spaceWidth_(metrics_.horizontalAdvance(' '))
{
}

qreal FontMeasure::Advance(const QString& text)
{
    const auto found = advances_.constFind(text);
    if (found != advances_.constEnd())
        return *found;
    if (advances_.size() >= kKeptAdvances)
        advances_.clear();
    const qreal advance = metrics_.horizontalAdvance(text);
    advances_.insert(text, advance);
    return advance;
}

std::shared_ptr<const RichTextLines> FontMeasure::KeptLines(const QString& text, int width,
                                                            const QColor& color) const
{
    return lines_.value(LinesKey{text, width, quint64(color.rgba64())});
}

void FontMeasure::KeepLines(const QString& text, int width, const QColor& color,
                            std::shared_ptr<const RichTextLines> lines)
{
    if (lines_.size() >= kKeptLines)
        lines_.clear();
    lines_.insert(LinesKey{text, width, quint64(color.rgba64())}, std::move(lines));
}

size_t qHash(const FontMeasure::LinesKey& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.width, key.rgba64);
}

FontMeasure& MeasureOf(const QFont& font, const QPaintDevice* device)
{
    const int dpi = device ? device->logicalDpiY() : 0;
    std::vector<Entry>& entries = Entries();
    // A layout switches between a few fonts (roles, bold, italic): the last one used comes first.
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.dpi == dpi && e.font == font) {
            if (i > 0)
                std::swap(entries[i], entries[0]);
            return *entries[0].measure;
        }
    }
    entries.insert(entries.begin(), Entry{font, dpi, std::make_unique<FontMeasure>(font, device)});
    if (entries.size() > 64)
        entries.pop_back();
    return *entries[0].measure;
}

void ForgetTextMeasures() { Entries().clear(); }
