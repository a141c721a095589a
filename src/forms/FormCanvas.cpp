#include "forms/FormCanvas.h"

#include "forms/BoxField.h"
#include "printing/PageGeometry.h"
#include "printing/PaperTransform.h"
#include "printing/PrintJob.h"

#include <algorithm>


FormCanvas::FormCanvas(QPainter& painter, const PrintSettings& options, bool landscape)
    : p_(painter), o_(options), g_(CurrentGeometry())
{
    const QTransform t = PaperTransform(g_, landscape);
    p_.setWorldTransform(t);
    printable_ = t.inverted().mapRect(QRect(0, 0, g_.printableWidth, g_.printableHeight));
    fill_ = RoleFontOf(FontRole::CzerwoneDruki);
    lineColour_ = RoleFontOf(FontRole::CzerwoneDrukiOpis).color;
}

FormCanvas::~FormCanvas() { p_.setWorldTransform(QTransform()); }

int FormCanvas::Px(int tenths) const { return g_.TenthsToPixelsX(tenths); }
int FormCanvas::Py(int tenths) const { return g_.TenthsToPixelsY(tenths); }
int FormCanvas::RowTop(int tenths) const { return o_.forceFields ? std::max(Py(tenths), printable_.top()) : Py(tenths); }
int FormCanvas::RowLeft(int tenths) const
{
    return o_.forceFields ? std::max(Px(tenths), printable_.left()) : Px(tenths);
}

void FormCanvas::Row(int x1, int x2, int y, int boxes, const QString& text, bool ordinary, const QString& mask)
{
    const int left = RowLeft(ox_ + x1), right = Px(ox_ + x2);
    p_.setPen(fill_.color);
    DrawBoxField(p_, QRect(left, RowTop(oy_ + y), right - left, Py(kRowHeight)), &fill_.font, ordinary, false, 0, mask,
                 text, lineColour_, Qt::white, boxes, 1.0, double(right - left) / boxes, o_.redCapitals);
}

void FormCanvas::TextAt(int xPixels, int yPixels, const QString& text)
{
    p_.setFont(fill_.font);
    p_.setPen(fill_.color);
    p_.drawText(QRect(xPixels, yPixels, Px(600), Py(kRowHeight)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                text);
}

void FormCanvas::CornerMarks()
{
    const int l = Px(ox_ + 62), r = Px(ox_ + 1452), t = Py(oy_ + 30), b = Py(oy_ + 790);
    const int len = Px(80), up = Py(80);
    p_.setPen(QPen(Qt::black, std::max(1, Px(4))));
    p_.drawLine(l, t, l + len, t);
    p_.drawLine(l, t, l, t + up);
    p_.drawLine(r, t, r - len, t);
    p_.drawLine(r, t, r, t + up);
    p_.drawLine(l, b, l + len, b);
    p_.drawLine(l, b, l, b - up);
    p_.drawLine(r, b, r - len, b);
    p_.drawLine(r, b, r, b - up);
    p_.setPen(QPen(Qt::black, 1));
}

bool PrintFormDocument(const QString& title, const std::function<void(QPainter&)>& draw)
{
    return PrintFormDocument(title, 1, [&](QPainter& painter, int) { draw(painter); });
}

bool PrintFormDocument(const QString& title, int pages, const std::function<void(QPainter&, int page)>& draw)
{
    if (!BeginDocument(title, false, false, false))
        return false;
    Canvas& canvas = JobCanvas();
    if (canvas.CanDraw()) {
        try {
            for (int page = 0; page < pages; ++page) {
                if (page > 0)
                    NewPage();
                QPainter& painter = canvas.Paint();  // a new page may bring a new painter
                painter.save();
                draw(painter, page);
                painter.restore();
            }
        } catch (...) {
            AbandonDocument();
            throw;
        }
    }
    EndDocument();
    return JobPrinted();
}
