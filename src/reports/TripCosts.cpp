#include "reports/TripCosts.h"

#include "trips/TDelegacja.h"
#include "trips/TripBase.h"
#include "trips/TripSettlement.h"
#include "trips/TripTitles.h"

#include <algorithm>
#include <utility>

namespace {
constexpr const char* kDomestic = "krajowe";

int WholeDay(double value) { return value > 0 ? int(value) : 0; }

TripCost CostOf(const TDelegacja& trip)
{
    TripCost cost;
    cost.base = kDomestic;
    cost.title = PlainTripTitle(trip);
    cost.employee = trip.Pracownik.ImieNazwisko.trimmed().isEmpty() ? trip.Pracownik.Nazwa.trimmed()
                                                                     : trip.Pracownik.ImieNazwisko.trimmed();
    cost.destination = trip.MiejsceDelegowania().trimmed();
    cost.day = WholeDay(trip.TerminOd()) ? WholeDay(trip.TerminOd()) : WholeDay(trip.DataWystawienia());
    cost.days = trip.TerminOd() > 0 && trip.TerminDo() > 0 ? std::max(0, TripDayCount(trip.TerminOd(), trip.TerminDo())) : 0;
    cost.perDiem = trip.Diety();
    cost.fares = trip.Przejazdy();
    cost.lodging = trip.Noclegi();
    cost.lumpSums = trip.DojazdyRyczalt() + trip.NoclegiRyczalt();
    cost.other = trip.InneWydatki();
    cost.advance = trip.ZaliczkaUdzielona();
    cost.advanceDay = WholeDay(trip.DataWyplatyZaliczki()) ? WholeDay(trip.DataWyplatyZaliczki())
                                                           : WholeDay(trip.DataWystawienia());
    cost.deadline = WholeDay(trip.TerminRozliczenia());
    cost.settled = trip.Rozliczona();
    return cost;
}

QList<TripCost> DomesticTripCosts()
{
    QList<TripCost> costs;
    const QList<const TDelegacja*> trips = TripsOf(TripBase());
    costs.reserve(trips.size());
    for (const TDelegacja* trip : trips)
        costs << CostOf(*trip);
    return costs;
}

QList<std::pair<QString, TripCostSource>>& Sources()
{
    static QList<std::pair<QString, TripCostSource>> sources{{kDomestic, DomesticTripCosts}};
    return sources;
}
}  // namespace

void AddTripCostSource(const QString& name, TripCostSource source)
{
    for (auto& [known, run] : Sources())
        if (known == name) {
            run = std::move(source);
            return;
        }
    Sources().append({name, std::move(source)});
}

void RemoveTripCostSource(const QString& name)
{
    Sources().removeIf([&](const auto& entry) { return entry.first == name; });
}

QList<TripCost> AllTripCosts()
{
    QList<TripCost> all;
    for (const auto& [name, run] : Sources())
        all += run();
    return all;
}
