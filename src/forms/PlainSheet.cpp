#include "forms/PlainSheet.h"

#include "forms/BandReport.h"
#include "printing/PaperTransform.h"
#include "printing/PrintJob.h"

#include <QPainter>

PlainSheet::PlainSheet(QPainter& painter, bool landscape) : p_(painter), g_(CurrentGeometry())
{
    p_.save();
    p_.setWorldTransform(PaperTransform(g_, landscape), true);
    p_.setBackgroundMode(Qt::TransparentMode);
    const int shortSide = std::min(g_.paperWidth, g_.paperHeight), longSide = std::max(g_.paperWidth, g_.paperHeight);
    sheet_ = landscape ? PixelRect{0, 0, longSide, shortSide} : PixelRect{0, 0, shortSide, longSide};
}

PlainSheet::~PlainSheet() { p_.restore(); }

PixelRect PlainSheet::Area() const
{
    return {sheet_.left + X(kMargin), sheet_.top + Y(kMargin), sheet_.right - X(kMargin), sheet_.bottom - Y(kMargin)};
}

bool PrintPlainSheet(const QString& title, bool landscape, const std::function<void(PlainSheet&)>& draw)
{
    if (landscape)
        OfferLandscapeForNextJob();
    if (!BeginDocument(title, false, false, false))
        return false;
    try {
        Canvas& canvas = JobCanvas();
        if (canvas.CanDraw()) {
            PlainSheet sheet(canvas.Paint(), landscape);
            draw(sheet);
        }
    } catch (const std::exception& e) {
        AbandonDocument();
        ShowPrintFailure(e);
        return false;
    }
    EndDocument();
    return JobPrinted();
}
