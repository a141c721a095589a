#include "trips/PerDiem.h"

#include "platform/Clock.h"
#include "trips/TripClock.h"
#include "text/DateText.h"
#include "text/MoneyText.h"
#include "text/NumberWords.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

using namespace trip_clock;

namespace {
constexpr qint64 kHalfDayLimit = 8 * 60;   // a remainder up to 8 hours: half the rate
constexpr qint64 kShortTripNone = 8 * 60;  // a trip up to a day: under 8 hours nothing,
constexpr qint64 kShortTripHalf = 12 * 60; // up to 12 hours half, over 12 hours the full rate
constexpr qint64 kNightFrom = 21 * 60;     // the night window runs from 21:00 to 7:00 next day
constexpr qint64 kNightTo = kDay + 7 * 60;
constexpr qint64 kNightMinimum = 6 * 60;   // a night counts with at least 6 hours in the window

QString Number(double value, int decimals) { return QString::number(value, 'f', decimals).replace('.', ','); }

QString KindOfVehicle(Vehicle vehicle)
{
    switch (vehicle) {
    case Vehicle::CarUpTo900: return "km-samochod-do-900";
    case Vehicle::CarOver900: return "km-samochod-ponad-900";
    case Vehicle::Motorcycle: return "km-motocykl";
    case Vehicle::Moped: return "km-motorower";
    case Vehicle::None: break;
    }
    return {};
}

// Looks rates up for the calculation and notes the first one the table lacks.
struct Lookup {
    const PerDiemRates& rates;
    QString& missing;
    double Value(const QString& kind, const QDate& day)
    {
        const auto row = rates.InForce(kind, day);
        if (!row && missing.isEmpty())
            missing = "stawki „" + kind + "” na dzień " + day.toString("d-MM-yyyy") + " (tabela stawek jej nie zawiera)";
        return row ? row->value : 0;
    }
    Money Rate(const QDate& day) { return Money::FromDouble(Value("dieta", day)); }

    // The per-diem rate of the real minutes [start, end), weighted by time across a change of rate.
    Money RateOver(qint64 start, qint64 end, QStringList& parts)
    {
        return RateWeightedByTime(start, end, [this](const QDate& day) { return Rate(day); }, MoneyText, parts);
    }
};

void SplitIntoDays(qint64 from, qint64 minutes, PerDiemResult& result)
{
    auto add = [&](qint64 start, qint64 length, int percent) {
        PerDiemDay day;
        day.start = DateTimeOfMinute(WallMinute(start));
        day.minutes = int(length);
        day.percent = percent;
        result.days.push_back(day);
    };
    if (minutes <= kDay) {
        add(from, minutes, minutes < kShortTripNone ? 0 : minutes <= kShortTripHalf ? 50 : 100);
        return;
    }
    const qint64 whole = minutes / kDay, rest = minutes % kDay;
    for (qint64 i = 0; i < whole; ++i)
        add(from + i * kDay, kDay, 100);
    if (rest > 0)
        add(from + whole * kDay, rest, rest <= kHalfDayLimit ? 50 : 100);
}
}  // namespace

QString MealNames(const ProvidedMeals& meals)
{
    QStringList names;
    if (meals.breakfast)
        names << "śniadanie";
    if (meals.lunch)
        names << "obiad";
    if (meals.dinner)
        names << "kolacja";
    return names.join(", ");
}

TripSpan TripSpanOfLegs(const std::vector<LegMoments>& legs)
{
    TripSpan span;
    for (const LegMoments& leg : legs) {
        if (!leg.used)
            continue;
        if (span.from == 0)
            span.from = leg.departure;
        if (leg.arrival != 0)
            span.to = leg.arrival;
    }
    return span;
}

qint64 TripMinutes(double from, double to) { return RealMinute(MinuteOf(to)) - RealMinute(MinuteOf(from)); }

int StartedDays(qint64 minutes) { return minutes <= 0 ? 0 : int((minutes + kDay - 1) / kDay); }

PerDiemResult CalculatePerDiem(const PerDiemRequest& request, const PerDiemRates& rates)
{
    PerDiemResult r;
    QStringList missing;
    if (request.from == 0)
        missing << "daty i godziny wyjazdu";
    if (request.to == 0)
        missing << "daty i godziny powrotu";
    if (request.km > 0 && request.vehicle == Vehicle::None)
        missing << "rodzaju pojazdu do kilometrówki";
    if (!missing.isEmpty()) {
        r.missing = "Brakuje " + missing.join(" i ") + ".";
        return r;
    }
    const qint64 from = MinuteOf(request.from), to = MinuteOf(request.to);
    const qint64 realFrom = RealMinute(from), realTo = RealMinute(to);
    if (realTo <= realFrom) {
        r.missing = "Powrót (" + When(to) + ") nie jest późniejszy niż wyjazd (" + When(from) + ").";
        return r;
    }
    r.minutes = realTo - realFrom;
    QString lacking;
    Lookup look{rates, lacking};

    // Per-diem allowances, day by day.
    SplitIntoDays(realFrom, r.minutes, r);
    r.startedDays = StartedDays(r.minutes);
    r.breakdown << "Czas podróży: " + Span(r.minutes) + " (od " + When(from) + " do " + When(to) + ")";
    qint64 dayStart = realFrom;
    for (size_t i = 0; i < r.days.size(); ++i) {
        PerDiemDay& day = r.days[i];
        const QDate date = DateOfMinute(MinuteOf(day.start));
        QStringList parts;
        day.rate = look.RateOver(dayStart, dayStart + day.minutes, parts);
        dayStart += day.minutes;
        day.allowance = RoundToGrosze(Percent(day.rate, day.percent));
        const ProvidedMeals meals = i < request.meals.size() ? request.meals[i] : ProvidedMeals{};
        const double mealPercent = (meals.breakfast ? look.Value("sniadanie-procent", date) : 0)
                                   + (meals.lunch ? look.Value("obiad-procent", date) : 0)
                                   + (meals.dinner ? look.Value("kolacja-procent", date) : 0);
        // Meals reduce the full rate; the day's allowance never goes below zero.
        day.reduction = std::min(RoundToGrosze(Percent(day.rate, mealPercent)), day.allowance);
        day.value = day.allowance - day.reduction;
        r.diety += day.value;
        QString line = QString("Doba %1 (od %2, %3): %4% diety %5 = %6")
                           .arg(i + 1)
                           .arg(When(MinuteOf(day.start)), Span(day.minutes))
                           .arg(day.percent)
                           .arg(MoneyText(day.rate), MoneyText(day.allowance));
        if (!parts.isEmpty())
            line += " (stawka według czasu w każdej stawce: " + parts.join(", ") + ")";
        if (mealPercent > 0)
            line += QString(", zapewnione posiłki (%1) − %2 = %3")
                        .arg(MealNames(meals), MoneyText(day.reduction), MoneyText(day.value));
        r.breakdown << line;
    }
    r.breakdown << "Diety: " + MoneyText(r.diety);

    // Nights: each night window the trip covers for at least 6 hours.
    std::vector<QDate> nights;
    for (qint64 d = FloorDiv(from, kDay) - 1; d <= FloorDiv(to, kDay); ++d) {
        const qint64 start = RealMinute(d * kDay + kNightFrom), end = RealMinute(d * kDay + kNightTo);
        if (std::min(realTo, end) - std::max(realFrom, start) >= kNightMinimum)
            nights.push_back(DateOfMinute(d * kDay));
    }
    r.eligibleNights = int(nights.size());
    r.paidNights = std::clamp(request.nightsWithoutBill, 0, r.eligibleNights);
    for (int i = 0; i < r.paidNights; ++i)
        r.noclegiRyczalt += Percent(look.Rate(nights[i]), look.Value("nocleg-ryczalt-procent", nights[i]));
    r.breakdown << QString("Noclegi - ryczałt: %1 z %2 nocy (co najmniej 6 godz. między 21:00 a 7:00) po %3% diety = %4")
                       .arg(r.paidNights)
                       .arg(r.eligibleNights)
                       .arg(Number(look.Value("nocleg-ryczalt-procent", DateOfMinute(from)), 0), MoneyText(r.noclegiRyczalt));
    if (request.nightsWithoutBill > r.eligibleNights)
        r.breakdown << QString("Uwaga: podano %1 nocy bez rachunku, a ryczałt przysługuje najwyżej za %2.")
                           .arg(request.nightsWithoutBill)
                           .arg(r.eligibleNights);
    r.lodgingCap = Percent(look.Rate(DateOfMinute(from)), look.Value("nocleg-limit-procent", DateOfMinute(from)));
    r.lodgingBillLimit = r.lodgingCap * std::max(request.nightsWithBill, 0);
    QString bills = "Noclegi wg rachunków: zwrot najwyżej " + MoneyText(r.lodgingCap) + " za dobę hotelową";
    if (request.nightsWithBill > 0)
        bills += QString(", za %1 z rachunkiem razem najwyżej %2")
                     .arg(request.nightsWithBill)
                     .arg(MoneyText(r.lodgingBillLimit));
    r.breakdown << bills;

    // Local transport: a share of the rate for every started day.
    if (request.localTransport) {
        for (const PerDiemDay& day : r.days) {
            const QDate date = DateOfMinute(MinuteOf(day.start));
            r.dojazdyRyczalt += RoundToGrosze(Percent(day.rate, look.Value("dojazdy-ryczalt-procent", date)));
        }
        r.breakdown << QString("Dojazdy - ryczałt: %1 %2 po %3% diety = %4")
                           .arg(r.startedDays)
                           .arg(PluralNoun(r.startedDays, "rozpoczęta doba", "rozpoczęte doby", "rozpoczętych dób"),
                                Number(look.Value("dojazdy-ryczalt-procent", DateOfMinute(from)), 0),
                                MoneyText(r.dojazdyRyczalt));
    } else {
        r.breakdown << "Dojazdy - ryczałt: nie przysługuje (komunikacja miejscowa nie na koszt pracownika)";
    }

    // Mileage with the employee's own vehicle, at the rate in force on the day of departure.
    if (request.km > 0) {
        const double perKm = look.Value(KindOfVehicle(request.vehicle), DateOfMinute(from));
        r.kilometrowka = RoundToGrosze(Money::FromDouble(request.km * perKm));
        r.breakdown << QString("Kilometrówka: %1 km × %2 zł (%3) = %4")
                           .arg(Number(request.km, request.km == std::floor(request.km) ? 0 : 1),
                                Number(perKm, 4), VehicleText(request.vehicle), MoneyText(r.kilometrowka));
    }
    r.breakdown << "Razem: " + MoneyText(r.Razem());
    if (!lacking.isEmpty())
        r.missing = "Brakuje " + lacking + ".";
    return r;
}

QString SpreadMeals(int days, int breakfasts, int lunches, int dinners, std::vector<ProvidedMeals>& meals)
{
    if (breakfasts < 0 || lunches < 0 || dinners < 0)
        return "Liczba posiłków nie może być ujemna.";
    if (std::max({breakfasts, lunches, dinners}) > days)
        return QString("Podróż ma %1 %2, a posiłków jednego rodzaju podano więcej.")
            .arg(days)
            .arg(PluralNoun(days, "dobę", "doby", "dób"));
    meals.assign(size_t(days), {});
    for (int i = 0; i < days; ++i)
        meals[size_t(i)] = {i < breakfasts, i < lunches, i < dinners};
    return {};
}

bool VehicleOfName(const QString& name, Vehicle& vehicle)
{
    static const std::pair<const char*, Vehicle> names[] = {{"car-small", Vehicle::CarUpTo900},
                                                            {"car-large", Vehicle::CarOver900},
                                                            {"motorcycle", Vehicle::Motorcycle},
                                                            {"moped", Vehicle::Moped}};
    for (const auto& [text, kind] : names)
        if (name == text) {
            vehicle = kind;
            return true;
        }
    return false;
}

QString VehicleText(Vehicle vehicle)
{
    switch (vehicle) {
    case Vehicle::CarUpTo900: return "samochód osobowy o pojemności silnika do 900 cm³";
    case Vehicle::CarOver900: return "samochód osobowy o pojemności silnika powyżej 900 cm³";
    case Vehicle::Motorcycle: return "motocykl";
    case Vehicle::Moped: return "motorower";
    case Vehicle::None: break;
    }
    return "brak";
}
