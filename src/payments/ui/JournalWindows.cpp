#include "payments/ui/JournalWindows.h"

#include "payments/DocumentKinds.h"
#include "payments/JournalActions.h"
#include "payments/JournalArchive.h"
#include "payments/TDziennikItem.h"
#include "platform/Messages.h"
#include "storage/ZunList.h"
#include "trips/TDelegacja.h"
#include "trips/TripBase.h"

#include <cmath>

void InstallJournalWindows()
{
    RegisterJournalReprinter(kKindTripOrder, ReprintTripOrder);
    SetJournalArchiveOffer(ChooseAndMoveJournalYears);
}

void ReprintTripOrder(TDziennikItem& entry)
{
    const TDelegacja* found = nullptr;
    for (const TDelegacja* trip : TripsOf(TripBase())) {
        if (trip->Numer() != entry.Number() || trip->Pracownik.ImieNazwisko != entry.Recipient.ImieNazwisko)
            continue;
        // Numbers may repeat between years: the trip issued on the entry's date wins.
        if (!found || std::floor(trip->DataWystawienia()) == std::floor(entry.DocDate()))
            found = trip;
    }
    if (!found)
        RaiseUserError("Tej delegacji nie ma już w wykazie delegacji.\r\nNie mogę wydrukować jej polecenia "
                       "wyjazdu jeszcze raz.");
    TripBase().EditableAs(found)->PrintOrder();
}
