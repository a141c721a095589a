/*
 * Records a new domestic or foreign trip as one journal entry of the trip kind, from the employer
 * to the employee. The two public overloads build a different title from their own trip type and
 * pass it to one shared recorder. The recorder sets the same fixed payment and printing flags for
 * both kinds.
 */
#include "trips/TripJournal.h"

#include "payments/Journal.h"
#include "trips/TDelegacja.h"
#include "trips/TDelegacjaZagraniczna.h"

namespace {
void Record(const TDane& employer, const TDane& employee, const QString& title, const QString& number, double date,
            bool toPlan)
{
    // Only the title, number, issue date and the toPlan choice differ between trips; the issuer
    // and recipient are stored as pointers to the trip's own copies of the two persons.
    JournalEntryData entry;
    entry.kind = kTripJournalKind;
    entry.issuer = &employer;
    entry.recipient = &employee;
    entry.title = title;
    entry.number = number;
    entry.date = date;
    // Each trip entry is marked as a cash entry, not an elixir one, and prints both its amount and
    // its date.
    entry.elixir = false;
    entry.cash = true;
    entry.toPlan = toPlan;
    entry.printAmount = true;
    entry.printDate = true;
    AddJournalEntry(entry);
}
}  // namespace

void RecordTripInJournal(const TDelegacja& trip, bool toPlan)
{
    // Title example: place "Kraków" and purpose "szkolenie" give "delegacja do: Kraków,
    // szkolenie".
    Record(trip.Pracodawca, trip.Pracownik, "delegacja do: " + trip.MiejsceDelegowania() + ", " + trip.CelDelegowania(),
           trip.Numer(), trip.DataWystawienia(), toPlan);
}

void RecordTripInJournal(const TDelegacjaZagraniczna& trip, bool toPlan)
{
    // The foreign title puts the countries in brackets after the place, then the purpose after a
    // comma.
    Record(trip.Pracodawca, trip.Pracownik,
           "delegacja zagraniczna do: " + trip.MiejsceDelegowania + " (" + trip.Kraje() + "), " + trip.CelDelegowania,
           trip.Numer, trip.DataWystawienia, toPlan);
}
