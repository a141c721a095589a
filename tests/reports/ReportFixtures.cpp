/*
 * Builds small offices for the report tests. It reopens the startup bases from nothing, with only
 * storage, trips and payments registered, then adds trip records and journal entries dated by the
 * day numbers of the given dates. An invalid date is stored as 0, which the reports read as no
 * day. A trip's issue day and the payout day of its advance are both set to the day before its
 * first day. Both adders return the record the base now holds, so a test can change it further.
 */
#include "ReportFixtures.h"

#include "payments/Journal.h"
#include "platform/Clock.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "trips/TripBase.h"

void OpenEmptyBases()
{
    CloseAllBases();
    RegisterStorageRecordClasses();
    RegisterTripsModule();
    RegisterPaymentsModule();
    OpenStartupBases();
}

// Gives the same day numbers the records and report requests store, so a test can compare request
// bounds with a date directly.
int Day(int year, int month, int day) { return DayNumber(QDate(year, month, day)); }

TDelegacja& AddTrip(const TripFigures& f)
{
    auto trip = std::make_unique<TDelegacja>();
    trip->Pracownik.ImieNazwisko = f.employee;
    trip->Pracownik.Nazwa = f.employee;
    trip->SetMiejsceDelegowania(f.destination);
    trip->SetDataWystawienia(f.from.isValid() ? DayNumber(f.from) - 1 : 0);
    trip->SetTerminOd(f.from.isValid() ? DayNumber(f.from) : 0);
    trip->SetTerminDo(f.to.isValid() ? DayNumber(f.to) : 0);
    trip->SetDiety(Money::FromDouble(f.perDiem));
    trip->SetPrzejazdy(Money::FromDouble(f.fares));
    trip->SetNoclegi(Money::FromDouble(f.lodging));
    trip->SetDojazdyRyczalt(Money::FromDouble(f.localLump));
    trip->SetNoclegiRyczalt(Money::FromDouble(f.lodgingLump));
    trip->SetInneWydatki(Money::FromDouble(f.other));
    trip->SetZaliczkaUdzielona(Money::FromDouble(f.advance));
    trip->SetDataWyplatyZaliczki(f.from.isValid() ? DayNumber(f.from) - 1 : 0);
    trip->SetTerminRozliczenia(f.deadline.isValid() ? DayNumber(f.deadline) : 0);
    trip->SetRozliczona(f.settled);
    // The reference is taken before the pointer is handed to the base, because trip may own
    // nothing once Add has taken it.
    TDelegacja& added = *trip;
    TripBase().Add(std::move(trip));
    return added;
}

TDziennikItem& AddEntry(int kind, double amount, const QDate& day)
{
    auto entry = std::make_unique<TDziennikItem>();
    entry->SetKind(kind);
    entry->SetAmount(Money::FromDouble(amount));
    entry->SetDocDate(day.isValid() ? DayNumber(day) : 0);
    TDziennikItem& added = *entry;
    JournalBase().Add(std::move(entry));
    return added;
}
