#include "trips/ForeignPerDiem.h"

#include "platform/Plural.h"
#include "text/MoneyText.h"
#include "trips/TripClock.h"

#include <algorithm>

using namespace trip_clock;

namespace {
constexpr qint64 kThirdLimit = 8 * 60;  // the last incomplete day: up to 8 hours a third,
constexpr qint64 kHalfLimit = 12 * 60;  // over 8 up to 12 hours half, over 12 hours the full diet
constexpr double kBreakfastPercent = 15, kLunchPercent = 30, kDinnerPercent = 30;
constexpr double kNightLumpPercent = 25;       // of the hotel limit, a night without a bill
constexpr double kLocalTransportPercent = 10;  // of the diet, every started day

Money ShareOf(Money rate, DayShare share)
{
    switch (share) {
    case DayShare::Third: return RoundToGrosze(Money::FromUnits(RoundHalfUp(double(rate.Units()) / 3.0)));
    case DayShare::Half: return RoundToGrosze(Percent(rate, 50));
    case DayShare::Full: break;
    }
    return RoundToGrosze(rate);
}

QString ShareText(DayShare share)
{
    switch (share) {
    case DayShare::Third: return "1/3";
    case DayShare::Half: return "1/2";
    case DayShare::Full: break;
    }
    return "pełna";
}

QString CountryText(const ForeignStage& stage, const ForeignRates& rates)
{
    for (const ForeignRateRow& row : rates.Rows())
        if (row.code.compare(stage.country, Qt::CaseInsensitive) == 0)
            return row.name + " (" + row.code + ")";
    return stage.country;
}

// Works out one stage of the time abroad, [start, end) in wall minutes; an error text when the
// table or the request does not allow it.
QString CalculateStage(const ForeignStage& stage, qint64 start, qint64 end, const ForeignRates& rates,
                       bool aboveLimitAllowed, ForeignStageResult& out, QStringList& breakdown)
{
    const QDate firstDay = DateOfMinute(start);
    const auto first = rates.InForce(stage.country, firstDay);
    if (!rates.Knows(stage.country))
        return "Nieznany kraj „" + stage.country + "”: tabela diet zagranicznych go nie zawiera (polecenie countries je wymienia).";
    if (!first)
        return "Tabela diet zagranicznych nie ma stawek dla kraju " + CountryText(stage, rates) + " na dzień " +
               firstDay.toString("d-MM-yyyy") + " (najwcześniejsze obowiązują od " +
               rates.FirstDay(stage.country).toString("d-MM-yyyy") + ").";
    out.country = first->code;
    out.name = first->name;
    out.currency = first->currency;
    out.hotelLimit = first->hotelLimit;
    const qint64 realStart = RealMinute(start), realEnd = RealMinute(end);
    out.minutes = realEnd - realStart;

    QString wrongCurrency;
    auto dietOn = [&](const QDate& day) {
        const auto row = rates.InForce(stage.country, day);
        if (row->currency != out.currency && wrongCurrency.isEmpty())
            wrongCurrency = "Waluta diety kraju " + out.name + " zmienia się w czasie podróży (" + out.currency + ", od " +
                            row->from.toString("d-MM-yyyy") + " " + row->currency + "); takiej podróży nie umiem policzyć.";
        return row->diet;
    };
    auto rateText = [&](Money rate) { return MoneyTextIn(rate, out.currency); };

    const int started = StartedDays(out.minutes);
    std::vector<ProvidedMeals> meals;
    if (const QString wrong = SpreadMeals(started, stage.breakfasts, stage.lunches, stage.dinners, meals); !wrong.isEmpty())
        return out.name + ": " + wrong;
    const int nights = stage.nightsWithoutBill + int(stage.hotelBills.size());
    if (stage.nightsWithoutBill < 0 || nights > started)
        return QString("%1: podano %2 %3, a pobyt ma %4 %5.")
            .arg(out.name)
            .arg(nights)
            .arg(PluralNoun(nights, "nocleg", "noclegi", "noclegów"))
            .arg(started)
            .arg(PluralNoun(started, "rozpoczętą dobę", "rozpoczęte doby", "rozpoczętych dób"));

    breakdown << "Pobyt: " + CountryText(stage, rates) + ", " + Span(out.minutes) + " (od " + When(start) + " do " + When(end) + ")";
    for (qint64 dayStart = realStart, i = 0; dayStart < realEnd; ++i) {
        ForeignDay day;
        day.start = DateTimeOfMinute(WallMinute(dayStart));
        day.minutes = int(std::min<qint64>(kDay, realEnd - dayStart));
        day.share = ShareOfDay(day.minutes);
        QStringList parts;
        day.rate = RateWeightedByTime(dayStart, dayStart + day.minutes, dietOn, rateText, parts);
        day.allowance = ShareOf(day.rate, day.share);
        const ProvidedMeals& m = meals[size_t(i)];
        const double mealPercent = (m.breakfast ? kBreakfastPercent : 0) + (m.lunch ? kLunchPercent : 0) + (m.dinner ? kDinnerPercent : 0);
        day.reduction = std::min(RoundToGrosze(Percent(day.rate, mealPercent)), day.allowance);
        day.value = day.allowance - day.reduction;
        out.diety += day.value;
        if (stage.localTransport)
            out.komunikacja += RoundToGrosze(Percent(day.rate, kLocalTransportPercent));
        QString line = QString("Doba %1 (od %2, %3): %4 diety %5 = %6")
                           .arg(i + 1)
                           .arg(When(MinuteOf(day.start)), Span(day.minutes), ShareText(day.share), rateText(day.rate),
                                rateText(day.allowance));
        if (!parts.isEmpty())
            line += " (stawka według czasu w każdej stawce: " + parts.join(", ") + ")";
        if (mealPercent > 0)
            line += QString(", zapewnione posiłki (%1) − %2 = %3").arg(MealNames(m), rateText(day.reduction), rateText(day.value));
        breakdown << line;
        out.days.push_back(day);
        dayStart += day.minutes;
    }
    if (!wrongCurrency.isEmpty())
        return wrongCurrency;

    for (const Money bill : stage.hotelBills) {
        if (bill.IsNegative())
            return out.name + ": rachunek za nocleg nie może być ujemny.";
        out.noclegi += aboveLimitAllowed ? bill : std::min(bill, out.hotelLimit);
    }
    const Money nightLump = RoundToGrosze(Percent(out.hotelLimit, kNightLumpPercent));
    out.noclegiRyczalt = nightLump * stage.nightsWithoutBill;
    if (stage.stationTransfer != StationTransfer::None)
        out.dojazdy = RoundToGrosze(Percent(first->diet, stage.stationTransfer == StationTransfer::BothWays ? 100 : 50));

    breakdown << "Diety: " + rateText(out.diety);
    breakdown << QString("Noclegi wg rachunków: %1 (limit %2 za noc%3)")
                     .arg(rateText(out.noclegi), rateText(out.hotelLimit),
                          aboveLimitAllowed ? ", ponad limit za zgodą pracodawcy" : "");
    breakdown << QString("Noclegi - ryczałt: %1 × 25% limitu (%2) = %3")
                     .arg(stage.nightsWithoutBill)
                     .arg(rateText(nightLump), rateText(out.noclegiRyczalt));
    breakdown << QString("Komunikacja miejscowa - ryczałt: %1").arg(stage.localTransport ? rateText(out.komunikacja) : "nie przysługuje");
    breakdown << "Dojazdy z dworca i na dworzec - ryczałt: " + rateText(out.dojazdy);
    return {};
}

// A domestic part of the trip, [from, to); an error text when it cannot be worked out.
QString DomesticPart(double from, double to, const QString& name, const PerDiemRates& rates,
                     std::optional<PerDiemResult>& out, QStringList& breakdown)
{
    if (from == 0 || to == 0)
        return {};
    PerDiemRequest request;
    request.from = from;
    request.to = to;
    out = CalculatePerDiem(request, rates);
    if (!out->Complete())
        return name + ": " + out->missing;
    breakdown << name + " (dieta krajowa): " + MoneyText(out->diety);
    return {};
}
}  // namespace

DayShare ShareOfDay(qint64 minutes)
{
    if (minutes >= kDay)
        return DayShare::Full;
    return minutes <= kThirdLimit ? DayShare::Third : minutes <= kHalfLimit ? DayShare::Half : DayShare::Full;
}

std::vector<std::pair<QString, Money>> ForeignTripResult::TotalsByCurrency() const
{
    std::vector<std::pair<QString, Money>> totals;
    for (const ForeignStageResult& stage : stages) {
        auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == stage.currency; });
        if (it == totals.end())
            totals.push_back({stage.currency, stage.Razem()});
        else
            it->second += stage.Razem();
    }
    return totals;
}

ForeignTripResult CalculateForeignTrip(const ForeignTripRequest& request, const ForeignRates& rates, const PerDiemRates& domesticRates)
{
    ForeignTripResult r;
    auto fail = [&r](const QString& error) {
        r = ForeignTripResult{};
        r.error = error;
        return r;
    };
    if (request.borderOut == 0 || request.borderBack == 0)
        return fail("Brakuje daty i godziny przekroczenia granicy w drodze za granicę lub w drodze powrotnej.");
    if (request.stages.empty())
        return fail("Brakuje kraju docelowego podróży.");
    const qint64 out = MinuteOf(request.borderOut), back = MinuteOf(request.borderBack);
    if (RealMinute(back) <= RealMinute(out))
        return fail("Powrót do kraju (" + When(back) + ") nie jest późniejszy niż wyjazd za granicę (" + When(out) + ").");
    if (request.departure != 0 && RealMinute(MinuteOf(request.departure)) > RealMinute(out))
        return fail("Wyjazd (" + When(MinuteOf(request.departure)) + ") jest późniejszy niż przekroczenie granicy (" + When(out) + ").");
    if (request.arrival != 0 && RealMinute(MinuteOf(request.arrival)) < RealMinute(back))
        return fail("Przyjazd (" + When(MinuteOf(request.arrival)) + ") jest wcześniejszy niż powrót przez granicę (" + When(back) + ").");

    if (const QString e = DomesticPart(request.departure, request.borderOut, "Część krajowa przed granicą", domesticRates,
                                       r.domesticBefore, r.breakdown);
        !e.isEmpty())
        return fail(e);
    for (size_t i = 0; i < request.stages.size(); ++i) {
        const qint64 start = i == 0 || request.stages[i].from == 0 ? out : MinuteOf(request.stages[i].from);
        const qint64 end = i + 1 < request.stages.size() ? MinuteOf(request.stages[i + 1].from) : back;
        if (i == 0 && request.stages[0].from != 0 && MinuteOf(request.stages[0].from) != out)
            return fail("Pierwszy pobyt za granicą zaczyna się z przekroczeniem granicy (" + When(out) + ").");
        if (RealMinute(end) <= RealMinute(start) || RealMinute(end) > RealMinute(back))
            return fail(QString("Pobyt %1 (%2) musi zaczynać się po poprzednim i kończyć przed powrotem do kraju.")
                            .arg(i + 1)
                            .arg(request.stages[i].country));
        ForeignStageResult stage;
        if (const QString e = CalculateStage(request.stages[i], start, end, rates, request.hotelAboveLimitAllowed, stage, r.breakdown);
            !e.isEmpty())
            return fail(e);
        r.stages.push_back(stage);
    }
    if (const QString e = DomesticPart(request.borderBack, request.arrival, "Część krajowa po powrocie", domesticRates,
                                       r.domesticAfter, r.breakdown);
        !e.isEmpty())
        return fail(e);
    for (const auto& [currency, total] : r.TotalsByCurrency())
        r.breakdown << "Razem: " + MoneyTextIn(total, currency);
    return r;
}
