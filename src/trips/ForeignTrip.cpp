/*
 * Creates, settles and deletes foreign trips in the foreign trip base, each change under a
 * BaseChange writer lock. Creation checks the persons and the trip before locking, takes its
 * number from the register shared with domestic trips, checks room in the base and the journal and
 * prints the order unless only saving. Only then does it add, save, journal and move the form's
 * counter on. Settlement works the figures out on the edited copy first and copies it over the
 * stored record only when they are complete.
 */
#include "trips/ForeignTrip.h"

#include "payments/Journal.h"
#include "persons/TDane.h"
#include "persons/TSkarboweDane.h"
#include "platform/FaultPoint.h"
#include "platform/Messages.h"
#include "storage/BaseChange.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "trips/ForeignSettlement.h"
#include "trips/ForeignTripBase.h"
#include "trips/ForeignTripDocuments.h"
#include "trips/TDelegacjaZagraniczna.h"
#include "trips/TripBase.h"
#include "trips/TripJournal.h"
#include "trips/TripTitles.h"

#include <algorithm>

TDelegacjaZagraniczna* CreateForeignTrip(std::unique_ptr<TDelegacjaZagraniczna> tripIn, NewTripForm& form,
                                         const tZunItem* employer, const tZunItem* employee,
                                         const ForeignOrderPrinter& printOrder)
{
    RequireTripPersons(employer, employee);
    std::shared_ptr<TDelegacjaZagraniczna> trip(std::move(tripIn));
    trip->DataWystawienia = form.dataWystawienia;
    // Checked before any lock is taken, so a bad trip raises its message with nothing numbered or
    // stored.
    if (const QString problem = ForeignTripProblem(*trip); !problem.isEmpty())
        RaiseUserError(problem);

    // The domestic trip base is locked too because NextFreeTripCounter reads both registers.
    BaseChange change({&ForeignTripBase(), &TripBase(), &JournalBase(), &PlanBase(), &CashReportBase()});
    // The larger of the form's counter and the next free one: a form at 5 with 7 already used this
    // year gives 8.
    form.numer = std::max(form.numer, NextFreeTripCounter(form));
    trip->Numer = form.DocumentNumber();
    ForeignTripBase().RequireRoomFor(1);
    RequireJournalRoom(form.nieDrukuj);

    trip->Pracodawca = DaneOf(*employer);
    trip->Pracownik = DaneOf(*employee);
    trip->DaneSkarbowe = SkarboweOf(*employee);
    trip->IleKopii = std::clamp(form.ileKopii, kMinCopies, kMaxCopies);
    // A print that fails returns nullptr; the trip, still held only here, is discarded and the
    // counter stays as it was.
    if (!form.nieDrukuj && !(printOrder ? printOrder(*trip) : PrintForeignOrder(*trip)))
        return nullptr;

    // Taken before the move, since the shared pointer is empty after it.
    TDelegacjaZagraniczna* added = trip.get();
    ForeignTripBase().Add(std::move(trip));
    SaveAllBases();
    if (!ForeignTripBase().Save())
        RaiseUserError("Nie udało się zapisać delegacji " + added->Numer + ".\r\n" + LastStorageError());
    FaultPoint("foreign-trip-saved");
    RecordTripInJournal(*added, form.nieDrukuj);
    MoveTripCounterOn(form);
    return added;
}

ForeignSettlement SettleAndSaveForeignTrip(TDelegacjaZagraniczna& tripIn, const TDelegacjaZagraniczna& edited)
{
    ForeignSettlement settlement = SettleForeignTrip(edited);
    if (!settlement.Complete())
        RaiseUserError(settlement.error);
    BaseChange change({&ForeignTripBase()});
    // Handed out for change, so that the save writes it anew rather than the bytes it was read from.
    TDelegacjaZagraniczna* handed = ForeignTripBase().EditableAs(&tripIn);
    if (!handed)
        RaiseUserError("Tej delegacji nie ma już w bazie delegacji zagranicznych.");
    TDelegacjaZagraniczna& trip = *handed;
    // Everything but the number, the issue and the persons comes from the settlement's values.
    const QString number = trip.Numer;
    const double issued = trip.DataWystawienia;
    const TDane employer = trip.Pracodawca, employee = trip.Pracownik;
    const TSkarboweDane tax = trip.DaneSkarbowe;
    trip = edited;
    trip.Numer = number;
    trip.DataWystawienia = issued;
    trip.Pracodawca = employer;
    trip.Pracownik = employee;
    trip.DaneSkarbowe = tax;
    ApplySettlement(trip, settlement);
    if (!ForeignTripBase().Save())
        RaiseUserError("Nie udało się zapisać rozliczenia delegacji " + number + ".\r\n" + LastStorageError());
    return settlement;
}

bool DeleteForeignTripAsked(TDelegacjaZagraniczna& trip)
{
    if (!Warn("Czy usunąć tę Delegację?\r\n" + TripTitle(trip)))
        return false;
    BaseChange change({&ForeignTripBase()});
    tZunList& base = ForeignTripBase();
    const QString number = trip.Numer;
    // A trip already gone gives -1: nothing is deleted, but the base is still saved and true
    // returned.
    const int index = base.IndexOf(&trip);
    if (index >= 0)
        base.Delete(index);
    if (!base.Save())
        RaiseUserError("Nie udało się zapisać bazy delegacji zagranicznych po usunięciu delegacji " + number + ".\r\n" +
                       LastStorageError());
    return true;
}
