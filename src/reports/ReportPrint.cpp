/*
 * Prints a Report through the print job. PrintReport offers landscape, opens the document and
 * calls LayOutReport, which walks one y position down the page: the escaped title, then the chart
 * in a 7 cm band across the content width, then the table built by ReportTableDocument. Rows are
 * markup strings whose cells are joined with "|". The printer is set back to portrait whether
 * printing ends normally or by an exception. WriteReportPdf sends the same print into a PDF scope
 * and answers with JobPrinted().
 */
#include "reports/ReportPrint.h"

#include "printing/PageGeometry.h"
#include "printing/PrintJob.h"
#include "reports/Report.h"
#include "reports/ReportChartPainter.h"
#include "text/MarkupEscape.h"

#include <QPainter>

namespace {
constexpr int kChartHeightTenths = 700;  // 7 cm of the page
constexpr int kChartGapTenths = 40;

QString CellMarkup(const SheetValue& value, bool marked, bool bold)
{
    // "|" separates the cells of a row.
    QString text = EscapeMarkup(SheetDisplayText(value)).replace(u'|', u'/');
    if (marked)
        text = "<font color=\"#c00000\">" + text + "</font>";
    if (bold)
        text = "<b>" + text + "</b>";
    // Text cells stay left aligned. Counts, money and dates get the right-alignment tag in front
    // of the colour and bold wrappers.
    return std::holds_alternative<QString>(value) ? text : "<right>" + text;
}

QString RowMarkup(const QList<SheetValue>& row, bool marked, bool bold)
{
    QStringList cells;
    for (const SheetValue& value : row)
        cells << CellMarkup(value, marked, bold);
    return cells.join(u'|');
}

void LayOutReport(const Report& report)
{
    int y = CurrentGeometry().contentTop;
    TableDocument heading;
    heading.TitleBlock = "<b>" + EscapeMarkup(report.title) + "</b>";
    LayOutTableDocument(&y, heading);
    const PageGeometry& page = CurrentGeometry();
    const int chartHeight = TenthsToPixelsY(kChartHeightTenths);
    Canvas& canvas = JobCanvas();
    if (canvas.CanDraw()) {
        QFont font = canvas.font;
        font.setPointSizeF(9);
        DrawReportChart(canvas.Paint(), QRectF(page.contentLeft, y, page.contentRight - page.contentLeft, chartHeight),
                        report.chart, font);
    }
    // y moves past the chart band even when the canvas cannot draw, so the table starts at the
    // same place either way.
    y += chartHeight + TenthsToPixelsY(kChartGapTenths);
    LayOutTableDocument(&y, ReportTableDocument(report.table));
}
}  // namespace

TableDocument ReportTableDocument(const SheetTable& table)
{
    TableDocument doc;
    QStringList titles;
    for (const SheetColumn& column : table.columns)
        titles << "<b>" + EscapeMarkup(column.title) + "</b>";
    doc.Rows << titles.join(u'|');
    for (int r = 0; r < table.rows.size(); ++r)
        doc.Rows << RowMarkup(table.rows[r], RowMarked(table, r), false);
    if (!table.total.isEmpty())
        doc.Rows << RowMarkup(table.total, false, true);  // in the table's own font, bold
    doc.HeaderRowInCaptionFont = true;
    doc.StretchColumn = 0;
    return doc;
}

void PrintReport(const Report& report)
{
    OfferLandscapeForNextJob();
    try {
        if (BeginDocument(kReportJobTitle, true, false, true)) {
            try {
                LayOutReport(report);
            } catch (...) {
                AbandonDocument();
                throw;
            }
            EndDocument();
        }
    } catch (...) {
        SetPrinterPortrait();
        throw;
    }
    SetPrinterPortrait();
}

bool WriteReportPdf(const QString& path, const Report& report)
{
    {
        // The PDF scope covers only the PrintReport call. It has ended before JobPrinted() is
        // read.
        PdfOutputScope pdf(path, true);
        PrintReport(report);
    }
    return JobPrinted();
}
