#include "payments/JournalPrint.h"

#include "payments/JournalExport.h"
#include "payments/JournalListing.h"
#include "payments/TDziennikItem.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "printing/PrintJob.h"
#include "text/DateFormat.h"
#include "text/MarkupEscape.h"

namespace {
QString PrintedCell(int column, const QString& cell, bool header, int kind)
{
    QString text;
    if (column == ColRodzaj && !header)
        text = EscapeMarkup(KindName(kind));  // the print engine draws no pictures
    else
        text = EscapeMarkup(cell);
    return IsRightAlignedColumn(column) && !header ? "<right>" + text : text;
}
}  // namespace

TableDocument JournalTableDocument(const JournalListing& listing, bool shorten)
{
    TableDocument doc;
    const QList<QStringList> grid = JournalGrid(listing, shorten);
    for (int row = 0; row < grid.size(); ++row) {
        const bool header = row == 0;
        const int kind = header ? 0 : listing.entries[row - 1]->Kind();
        QStringList cells;
        for (int column = 0; column < grid[row].size(); ++column)
            cells << PrintedCell(column, grid[row][column], header, kind);
        doc.Rows << cells.join('|');
    }
    doc.HeaderRowInCaptionFont = true;
    doc.TitleBlock = QString("<center><b>%1</b>").arg(kJournalTitle);
    const QDateTime now = Now();
    doc.UpperRight = "<right>" + FormatDateTime("dd/mm/yyyy hh:nn", now.date(), now.time());
    doc.ClosingNote = JournalSummary(listing);
    doc.StretchColumn = ColTytulem;
    doc.CellPaddingX = 5;
    doc.CellPaddingY = 5;
    return doc;
}

bool PrintJournalList(const JournalListing& listing, bool shorten)
{
    const TableDocument doc = JournalTableDocument(listing, shorten);
    OfferLandscapeForNextJob();
    try {
        PrintTableDocument(doc, kJournalTitle);
    } catch (const PrintCancelled&) {
        SetPrinterPortrait();
        return false;
    } catch (const ZunError&) {
        SetPrinterPortrait();
        throw;
    }
    SetPrinterPortrait();
    return JobPrinted() || PreviewMode();
}
