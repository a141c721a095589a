#pragma once
#include "printing/PageGeometry.h"

#include <QString>
#include <functional>

class QPainter;

// A form drawn directly on the job's canvas of a plain sheet, measured from the paper's corner
// (so that every printer and a PDF put it at the same place). The form's area is the sheet less
// kMargin on every side, inside what printers reach.
class PlainSheet {
public:
    static constexpr int kMargin = 50;  // tenths of a millimetre

    PlainSheet(QPainter& painter, bool landscape);
    ~PlainSheet();
    PlainSheet(const PlainSheet&) = delete;
    PlainSheet& operator=(const PlainSheet&) = delete;

    QPainter& Painter() { return p_; }
    const PageGeometry& Geometry() const { return g_; }
    // Device pixels of tenths of a millimetre, as a position from the paper's corner or a length.
    int X(int tenths) const { return g_.TenthsToPixelsX(tenths); }
    int Y(int tenths) const { return g_.TenthsToPixelsY(tenths); }
    // The sheet as the form stands on it, and the form's area, in device pixels from the paper's corner.
    PixelRect Sheet() const { return sheet_; }
    PixelRect Area() const;

private:
    QPainter& p_;
    const PageGeometry& g_;
    PixelRect sheet_;
};

// Prints one form drawn by draw as one job (landscape when asked). An error while drawing
// abandons the job and shows "Nie udało sie wydrukować!" with the error's text. Returns JobPrinted.
bool PrintPlainSheet(const QString& title, bool landscape, const std::function<void(PlainSheet&)>& draw);
