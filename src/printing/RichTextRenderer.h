#pragma once
#include "printing/Canvas.h"
#include "printing/PageGeometry.h"

#include <QString>
#include <memory>

// Draws the engine's rich text (the converted mark-up) into a rectangle with word wrap, or only
// measures it. Understood, in any letter case: <b> <i> <u> and their closing tags; <font face=""
// size="" color=""> and </font>; <p align="alLeft|alCenter|alRight"> (aligns the line holding it, and
// the lines after it); <ind x="N"> (go on at N pixels from the left edge); <br>; <hr>; the entities
// &lt; &gt; &amp; &quot; &nbsp; and &#N;. Other tags draw nothing. A text made of tags alone takes
// no height; an empty text takes one line.
struct RichTextSize {
    int width = 0;   // the widest line
    int height = 0;
};

struct RichTextLines;

// A text laid out for one width: measured, then drawn without being laid out again (a table lays a
// row's cells out for the row's height and draws the same lines).
class RichTextBlock {
public:
    RichTextBlock();
    ~RichTextBlock();
    RichTextBlock(RichTextBlock&&) noexcept;
    RichTextBlock& operator=(RichTextBlock&&) noexcept;
    RichTextSize Size() const;

private:
    friend class RichTextRenderer;
    std::shared_ptr<const RichTextLines> lines_;
};

class RichTextRenderer {
public:
    // Draws from the rectangle's top-left corner in the canvas font. With carryFont the canvas font
    // and colour take the state at the end of the text (a document printed line by line).
    static RichTextSize Draw(Canvas& canvas, const QString& text, const PixelRect& rect, bool carryFont = false);
    static RichTextSize Measure(const Canvas& canvas, const QString& text, const PixelRect& rect);
    // Lays text out in the canvas font for the width of rect; DrawBlock draws it from the top-left
    // corner of a rectangle as wide.
    static RichTextBlock Lay(const Canvas& canvas, const QString& text, const PixelRect& rect);
    static void DrawBlock(Canvas& canvas, const RichTextBlock& block, const PixelRect& rect);
};

// The colour named in a font tag: a colour name ("clRed") or "#RRGGBB"; invalid when unknown.
QColor ParseMarkupColor(const QString& text);
// Replaces the entities of a text run by their characters.
QString DecodeEntities(const QString& text);
