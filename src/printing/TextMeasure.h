#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QColor>
#include <QString>
#include <memory>

class QPaintDevice;
struct RichTextLines;

// One font's measurements on devices of one resolution, with the width of every text measured in it
// kept: a word that stands in thousands of table cells, and is measured for the column widths, the
// row heights and the drawing, is shaped once. The values are those QFontMetricsF gives.
class FontMeasure {
public:
    FontMeasure(const QFont& font, const QPaintDevice* device);

    qreal Ascent() const { return ascent_; }
    qreal Descent() const { return descent_; }
    qreal Leading() const { return leading_; }
    qreal SpaceWidth() const { return spaceWidth_; }
    // The advance of text, measured on its first use and kept (words, and the beginnings of a word
    // too long for its line, which repeat in every row of a narrow column).
    qreal Advance(const QString& text);

    // Texts laid out by the renderer starting in this font, by text, width and colour: a cell that
    // stands in many rows of a table is laid out once.
    std::shared_ptr<const RichTextLines> KeptLines(const QString& text, int width, const QColor& color) const;
    void KeepLines(const QString& text, int width, const QColor& color, std::shared_ptr<const RichTextLines> lines);

    struct LinesKey {
        QString text;
        int width;
        quint64 rgba64;  // the colour as drawn, whatever model it was given in
        bool operator==(const LinesKey& o) const { return width == o.width && rgba64 == o.rgba64 && text == o.text; }
    };

private:
    QFontMetricsF metrics_;
    qreal ascent_, descent_, leading_, spaceWidth_;
    QHash<QString, qreal> advances_;
    QHash<LinesKey, std::shared_ptr<const RichTextLines>> lines_;
};
size_t qHash(const FontMeasure::LinesKey& key, size_t seed = 0);

// The measure of font on device (devices of the same resolution share it).
FontMeasure& MeasureOf(const QFont& font, const QPaintDevice* device);
// Forgets every kept measure. Each print job starts and ends with it, so that fonts installed or
// removed between jobs are measured anew and a job's words do not outlive it.
void ForgetTextMeasures();
