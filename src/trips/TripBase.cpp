#include "trips/TripBase.h"

#include "platform/Messages.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "trips/ForeignTripBase.h"
#include "trips/TDelegacja.h"
#include "trips/TDelegacjaZagraniczna.h"
#include "trips/TripTitles.h"

#include <cmath>

void RegisterTripsModule()
{
    if (!IsRecordClassRegistered(TDelegacja::kTypeNumber))
        RegisterRecordClass(TDelegacja::kTypeNumber, "TDelegacja", [] { return std::make_unique<TDelegacja>(); },
                            true);
    RegisterForeignTripClass();
    // The current trip never outlives its place in a base: deleted, replaced or freed with the
    // whole base, it stops being current.
    static const int observer = AddItemRemovalObserver([](tZunList&, ZunPersistent* item) {
        if (item && item == CurrentTrip())
            CurrentTrip() = nullptr;
    });
    (void)observer;
}

tZunList& TripBase()
{
    if (tZunList* opened = FindOpenBase(kTripBaseKind))
        return *opened;
    RegisterTripsModule();
    std::unique_ptr<tZunList> base = MakeBaseList(kTripBaseKind);
    base->OpenBase(kTripBaseKind);
    return *KeepBase(std::move(base));
}

TDelegacja*& CurrentTrip()
{
    static TDelegacja* current = nullptr;
    return current;
}

QList<const TDelegacja*> TripsOf(tZunList& base)
{
    QList<const TDelegacja*> trips;
    for (int i = 0; i < base.Count(); ++i)
        if (const auto* trip = base.ViewAs<TDelegacja>(i))
            trips.append(trip);
    return trips;
}

namespace {
bool Settled(const TDelegacja& trip) { return trip.Rozliczona(); }
bool Settled(const TDelegacjaZagraniczna& trip) { return trip.Rozliczona; }

// A settled trip says so, so that nobody settles it again by mistake.
template <typename Trip>
void AddPickLines(const QList<const Trip*>& trips, QStringList& lines)
{
    for (const Trip* trip : trips)
        lines.append(TripTitleFor(*trip) + (Settled(*trip) ? QString(kSettledMark) : QString()) + "<hr>");
}

int PickOf(const QStringList& lines, const QString& prompt)
{
    const int chosen = PickFromList(lines, "Wybierz Delegację", prompt, -1);
    if (chosen < 0 || chosen >= lines.size())
        RaiseUserError("Nie wybrałeś Delegacji!");
    return chosen;
}
}  // namespace

TDelegacja* PickTrip(const QString& prompt)
{
    CurrentTrip() = nullptr;
    const QList<const TDelegacja*> trips = TripsOf(TripBase());
    QStringList lines;
    AddPickLines(trips, lines);
    CurrentTrip() = TripBase().EditableAs(trips[PickOf(lines, prompt)]);
    return CurrentTrip();
}

PickedTrip PickAnyTrip(const QString& prompt)
{
    CurrentTrip() = nullptr;
    const QList<const TDelegacja*> trips = TripsOf(TripBase());
    tZunList* foreignBase = ForeignTripBaseIfAny();
    const QList<const TDelegacjaZagraniczna*> foreign =
        foreignBase ? ForeignTripsOf(*foreignBase) : QList<const TDelegacjaZagraniczna*>();
    QStringList lines;
    AddPickLines(trips, lines);
    AddPickLines(foreign, lines);
    const int chosen = PickOf(lines, prompt);
    PickedTrip picked;
    if (chosen < trips.size())
        picked.domestic = CurrentTrip() = TripBase().EditableAs(trips[chosen]);
    else
        picked.foreign = foreignBase->EditableAs(foreign[chosen - trips.size()]);
    return picked;
}

int ListTrips(tZunList* base, QList<TripLine>* target, bool includeSettled, bool includeUnsettled,
              double fromDate, double toDate)
{
    if (!target)
        return 0;
    target->clear();
    const bool byState = includeSettled || includeUnsettled;
    const double fromDay = std::trunc(fromDate), toDay = std::trunc(toDate);
    for (const TDelegacja* trip : TripsOf(base ? *base : TripBase())) {
        if (byState && (trip->Rozliczona() ? !includeSettled : !includeUnsettled))
            continue;
        const double issued = std::trunc(trip->DataWystawienia());
        if ((fromDate != 0 && issued < fromDay) || (toDate != 0 && issued > toDay))
            continue;
        target->append({TripTitleFor(*trip), trip});
    }
    return int(target->size());
}
