/*
 * Hands the reports module's actions to the trip list and the journal as callbacks: opening the
 * reports window over the active window, and saving the journal or a trip list as a spreadsheet
 * under a fixed title.
 */
#include "reports/ui/ReportWindows.h"

#include "payments/JournalListing.h"
#include "payments/JournalSheetHook.h"
#include "reports/ListSheets.h"
#include "reports/ui/TeRaporty.h"
#include "trips/TripListHooks.h"

#include <QApplication>

void InstallReportWindows()
{
    SetTripReportsOpener([] { OpenReports(QApplication::activeWindow()); });
    SetJournalSheetSaver([](const JournalListing& listing) { SaveSheetAsked(JournalSheet(listing.entries), "Dziennik dokumentów"); });
    SetTripListSheetSaver([](const QList<const TDelegacja*>& trips) { SaveSheetAsked(TripListSheet(trips), "Wykaz delegacji"); });
}
