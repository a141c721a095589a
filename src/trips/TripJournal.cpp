#include "trips/TripJournal.h"

#include "payments/Journal.h"
#include "trips/TDelegacja.h"

void RecordTripInJournal(const TDelegacja& trip, bool toPlan)
{
    JournalEntryData entry;
    entry.kind = kTripJournalKind;
    entry.issuer = &trip.Pracodawca;
    entry.recipient = &trip.Pracownik;
    entry.title = "delegacja do: " + trip.MiejsceDelegowania() + ", " + trip.CelDelegowania();
    entry.number = trip.Numer();
    entry.date = trip.DataWystawienia();
    entry.elixir = false;
    entry.cash = true;
    entry.toPlan = toPlan;
    entry.printAmount = true;
    entry.printDate = true;
    AddJournalEntry(entry);
}
