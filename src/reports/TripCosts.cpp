/*
 * Turns domestic and foreign trip records into TripCost rows in złoty and keeps a named, ordered
 * list of sources that AllTripCosts runs. The two built-in readers are registered first in a
 * function-local static. AddTripCostSource replaces a source of the same name in place or appends
 * a new one, and RemoveTripCostSource drops it. Each source builds its list anew on every call.
 */
#include "reports/TripCosts.h"

#include "trips/ForeignSettlement.h"
#include "trips/ForeignTripBase.h"
#include "trips/TDelegacja.h"
#include "trips/TDelegacjaZagraniczna.h"
#include "trips/TripBase.h"
#include "trips/TripSettlement.h"
#include "trips/TripTitles.h"

#include <algorithm>
#include <utility>

namespace {
constexpr const char* kDomestic = "krajowe";
constexpr const char* kForeign = "zagraniczne";

int WholeDay(double value) { return value > 0 ? int(value) : 0; }

QString EmployeeOf(const TDane& employee)
{
    // The full name when it is set, otherwise the name field, both trimmed.
    return employee.ImieNazwisko.trimmed().isEmpty() ? employee.Nazwa.trimmed() : employee.ImieNazwisko.trimmed();
}

TripCost CostOf(const TDelegacja& trip)
{
    TripCost cost;
    cost.base = kDomestic;
    cost.title = PlainTripTitle(trip);
    cost.employee = EmployeeOf(trip.Pracownik);
    cost.destination = trip.MiejsceDelegowania().trimmed();
    cost.day = WholeDay(trip.TerminOd()) ? WholeDay(trip.TerminOd()) : WholeDay(trip.DataWystawienia());
    // Days are counted only when both ends are set. A negative count from TripDayCount is raised
    // to 0.
    cost.days = trip.TerminOd() > 0 && trip.TerminDo() > 0 ? std::max(0, TripDayCount(trip.TerminOd(), trip.TerminDo())) : 0;
    cost.perDiem = trip.Diety();
    cost.fares = trip.Przejazdy();
    cost.lodging = trip.Noclegi();
    // Both lump sums share one column.
    cost.lumpSums = trip.DojazdyRyczalt() + trip.NoclegiRyczalt();
    cost.other = trip.InneWydatki();
    cost.advance = trip.ZaliczkaUdzielona();
    cost.advanceDay = WholeDay(trip.DataWyplatyZaliczki()) ? WholeDay(trip.DataWyplatyZaliczki())
                                                           : WholeDay(trip.DataWystawienia());
    cost.deadline = WholeDay(trip.TerminRozliczenia());
    cost.settled = trip.Rozliczona();
    return cost;
}

// A trip abroad in złoty: its allowances at the rates the settlement used, the domestic diet of the
// parts in Poland as per-diem, and what is left of the settled whole (the expenses, and the grosze
// of rounding each currency once) as other, so that the columns add up to the settled total.
TripCost CostOf(const TDelegacjaZagraniczna& trip)
{
    TripCost cost;
    cost.base = kForeign;
    cost.title = QString("Delegacja zagraniczna nr %1").arg(trip.Numer);
    cost.employee = EmployeeOf(trip.Pracownik);
    cost.destination = trip.MiejsceDelegowania.trimmed().isEmpty() ? trip.Kraje() : trip.MiejsceDelegowania.trimmed();
    // The departure from home when set, otherwise the border crossing; the end is chosen the same
    // way.
    const double start = trip.Wyjazd > 0 ? trip.Wyjazd : trip.GranicaWyjazd;
    const double end = trip.Przyjazd > 0 ? trip.Przyjazd : trip.GranicaPowrot;
    cost.day = WholeDay(start) ? WholeDay(start) : WholeDay(trip.DataWystawienia);
    cost.days = start > 0 && end > 0 ? std::max(0, TripDayCount(start, end)) : 0;
    cost.settled = trip.Rozliczona;
    if (trip.Rozliczona) {
        const ForeignSettlement settlement = SettleForeignTrip(trip);
        // With an incomplete settlement, per-diem, lodging and lump sums stay zero, and the whole
        // settled total in złoty goes to other below.
        if (settlement.Complete()) {
            cost.perDiem = settlement.domesticDiety;
            for (const ForeignStageResult& stage : settlement.allowances.stages) {
                const UsedRate* rate = trip.KursWaluty(stage.currency);
                const double mid = rate ? rate->mid : 1.0;  // a stage in złoty needs no rate
                cost.perDiem += ToZloty(stage.diety, mid);
                cost.lodging += ToZloty(stage.noclegi, mid);
                cost.lumpSums += ToZloty(stage.noclegiRyczalt + stage.komunikacja + stage.dojazdy, mid);
            }
        }
        cost.other = trip.RazemZl - cost.perDiem - cost.lodging - cost.lumpSums;
        cost.advance = trip.ZaliczkiZl;
    } else {
        // Before settlement only advances in PLN are counted; those in other currencies are left
        // out.
        for (const ForeignAdvance& advance : trip.Zaliczki)
            if (advance.currency == "PLN")
                cost.advance += advance.amount;
    }
    // Keeps the earliest positive payout date, and a zero date never replaces a set one. Example:
    // payout dates 0, 45370, 45365, 0 give 45365.
    double paid = 0;
    for (const ForeignAdvance& advance : trip.Zaliczki)
        paid = paid > 0 && advance.paid > 0 ? std::min(paid, advance.paid) : std::max(paid, advance.paid);
    cost.advanceDay = WholeDay(paid) ? WholeDay(paid) : WholeDay(trip.DataWystawienia);
    cost.deadline = WholeDay(trip.TerminRozliczenia);
    return cost;
}

QList<TripCost> ForeignTripCosts()
{
    QList<TripCost> costs;
    // An office that never had a trip abroad has no such base, and it is not made for a report.
    if (tZunList* base = ForeignTripBaseIfAny())
        for (const TDelegacjaZagraniczna* trip : ForeignTripsOf(*base))
            costs << CostOf(*trip);
    return costs;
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
    // Built on first use, with the domestic source ahead of the foreign one.
    static QList<std::pair<QString, TripCostSource>> sources{{kDomestic, DomesticTripCosts},
                                                             {kForeign, ForeignTripCosts}};
    return sources;
}
}  // namespace

void AddTripCostSource(const QString& name, TripCostSource source)
{
    // A replaced source keeps its place in the order.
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
    // Every source runs on each call, and its rows are appended in source order.
    for (const auto& [name, run] : Sources())
        all += run();
    return all;
}
