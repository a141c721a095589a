#pragma once
#include "printing/PrintSettings.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <functional>

struct PageGeometry;

// Drawing on a pre-printed form: positions in tenths of a millimetre from the sheet's corner, a
// landscape form turned a quarter on an upright sheet (and the other way round), rows of character
// boxes 5.5 mm tall in the fill font. Each section sets its origin; row positions are relative to it.
class FormCanvas {
public:
    FormCanvas(QPainter& painter, const PrintSettings& options, bool landscape);
    ~FormCanvas();

    static constexpr int kRowHeight = 55;

    void SetOrigin(int left, int top) { ox_ = left; oy_ = top; }
    int OriginX() const { return ox_; }
    int OriginY() const { return oy_; }
    int Px(int tenths) const;
    int Py(int tenths) const;
    // A row's top and left in pixels; with "DrukujPolaNaSile" never outside what the printer reaches.
    int RowTop(int tenths) const;
    int RowLeft(int tenths) const;
    const QRect& Printable() const { return printable_; }

    // A row of boxes between x1 and x2 at y (relative to the origin); ordinary: running text.
    void Row(int x1, int x2, int y, int boxes, const QString& text, bool ordinary = true, const QString& mask = {});
    // Plain text in the fill font with its top-left corner at (x, y) pixels.
    void TextAt(int xPixels, int yPixels, const QString& text);
    // L-shaped marks 8 mm long at the field area's corners (6.2 / 145.2 mm across, 3.0 / 79.0 mm down).
    void CornerMarks();

    QPainter& Painter() { return p_; }
    const PrintSettings& Options() const { return o_; }
    const RoleFont& Fill() const { return fill_; }

private:
    QPainter& p_;
    const PrintSettings& o_;
    const PageGeometry& g_;
    QRect printable_;
    RoleFont fill_;
    QColor lineColour_;
    int ox_ = 0, oy_ = 0;
};

// One form as one document of the print job: begun with its title (a cancelled choice raises
// "Przerwano drukowanie."), drawn on the job's canvas (an error abandons the job), ended. True when
// it reached the printer or a PDF.
bool PrintFormDocument(const QString& title, const std::function<void(QPainter&)>& draw);
// The same over several sheets: draw is called once per page (0, 1, ...), each on a new page.
bool PrintFormDocument(const QString& title, int pages, const std::function<void(QPainter&, int page)>& draw);
