#include "trips/ForeignSettlement.h"

#include "platform/Clock.h"
#include "text/DateText.h"
#include "text/MoneyText.h"
#include "trips/TripClock.h"
#include "trips/TripRateSource.h"
#include "trips/TripSettlement.h"

#include <QRegularExpression>

namespace {
bool IsCurrencyCode(const QString& code)
{
    static const QRegularExpression pattern("^[A-Z]{3}$");
    return pattern.match(code).hasMatch();
}

bool IsZloty(const QString& code) { return code.compare(kZlotyCode, Qt::CaseInsensitive) == 0; }

// The currency of a stay's country on the stay's first day; empty when the table has none.
QString StayCurrency(const ForeignStay& stay, double from, const ForeignRates& rates)
{
    const auto row = rates.InForce(stay.country, DateOfValue(from));
    return row ? row->currency : QString();
}

double StayStart(const TDelegacjaZagraniczna& trip, size_t i)
{
    return i == 0 || trip.Pobyty[i].from == 0 ? trip.GranicaWyjazd : trip.Pobyty[i].from;
}

void AddOnce(QStringList& list, const QString& code)
{
    if (!code.isEmpty() && !IsZloty(code) && !list.contains(code.toUpper()))
        list << code.toUpper();
}

QString RateText(const UsedRate& rate)
{
    if (rate.ByHand())
        return QString("%1 = %2 zł (wpisany ręcznie, z dnia %3)")
            .arg(rate.currency, QString::number(rate.mid, 'f', 4).replace('.', ','), ShortDate(rate.effectiveDate));
    return QString("%1 = %2 zł (tabela %3 z dnia %4)")
        .arg(rate.currency, QString::number(rate.mid, 'f', 4).replace('.', ','), rate.number, ShortDate(rate.effectiveDate));
}
}  // namespace

ForeignTripRequest RequestOf(const TDelegacjaZagraniczna& trip)
{
    ForeignTripRequest request;
    request.departure = trip.Wyjazd;
    request.borderOut = trip.GranicaWyjazd;
    request.borderBack = trip.GranicaPowrot;
    request.arrival = trip.Przyjazd;
    request.hotelAboveLimitAllowed = trip.ZgodaPonadLimit;
    for (size_t i = 0; i < trip.Pobyty.size(); ++i) {
        const ForeignStay& stay = trip.Pobyty[i];
        ForeignStage stage;
        stage.country = stay.country;
        stage.from = i == 0 ? 0 : stay.from;
        stage.breakfasts = stay.breakfasts;
        stage.lunches = stay.lunches;
        stage.dinners = stay.dinners;
        stage.nightsWithoutBill = stay.nightsWithoutBill;
        for (const HotelBill& bill : stay.bills)
            stage.hotelBills.push_back(bill.amount);
        stage.localTransport = stay.localTransport;
        stage.stationTransfer = stay.stationTransfer;
        request.stages.push_back(stage);
    }
    return request;
}

QString ForeignTripProblem(const TDelegacjaZagraniczna& trip, const ForeignRates& rates, const PerDiemRates& domesticRates)
{
    if (trip.Przyjazd != 0 && trip.Wyjazd != 0 && trip.Przyjazd <= trip.Wyjazd)
        return "Powrót (" + trip_clock::When(trip_clock::MinuteOf(trip.Przyjazd)) + ") nie jest późniejszy niż wyjazd (" +
               trip_clock::When(trip_clock::MinuteOf(trip.Wyjazd)) + ").";
    const ForeignTripResult result = CalculateForeignTrip(RequestOf(trip), rates, domesticRates);
    if (!result.Complete())
        return result.error;
    for (size_t i = 0; i < trip.Pobyty.size(); ++i) {
        const ForeignStay& stay = trip.Pobyty[i];
        const QString currency = StayCurrency(stay, StayStart(trip, i), rates);
        for (const HotelBill& bill : stay.bills)
            if (bill.currency.toUpper() != currency)
                return QString("Rachunek za nocleg (%1) jest w walucie „%2”, a limit noclegu w kraju %3 podaje się w %4: "
                               "wpisz rachunek w %4.")
                    .arg(MoneyTextIn(bill.amount, bill.currency.toUpper()), bill.currency, stay.country.toUpper(), currency);
    }
    for (const ForeignAdvance& advance : trip.Zaliczki) {
        if (!IsCurrencyCode(advance.currency.toUpper()))
            return "„" + advance.currency + "” nie jest kodem waluty zaliczki (trzy litery, np. EUR albo PLN).";
        if (advance.amount.IsNegative())
            return "Zaliczka nie może być ujemna.";
    }
    for (const ForeignExpense& expense : trip.Wydatki) {
        if (!IsCurrencyCode(expense.currency.toUpper()))
            return "„" + expense.currency + "” nie jest kodem waluty wydatku „" + expense.description + "” (trzy litery, np. EUR).";
        if (expense.amount.IsNegative())
            return "Wydatek „" + expense.description + "” nie może być ujemny.";
    }
    for (const UsedRate& rate : trip.Kursy)
        if (!(rate.mid > 0))
            return "Kurs " + rate.currency + " musi być większy od zera.";
    return {};
}

QStringList CurrenciesOf(const TDelegacjaZagraniczna& trip, const ForeignRates& rates)
{
    QStringList currencies;
    for (size_t i = 0; i < trip.Pobyty.size(); ++i) {
        AddOnce(currencies, StayCurrency(trip.Pobyty[i], StayStart(trip, i), rates));
        for (const HotelBill& bill : trip.Pobyty[i].bills)
            AddOnce(currencies, bill.currency);
    }
    for (const ForeignExpense& expense : trip.Wydatki)
        AddOnce(currencies, expense.currency);
    for (const ForeignAdvance& advance : trip.Zaliczki)
        AddOnce(currencies, advance.currency);
    return currencies;
}

QDate RateRequestDay(const TDelegacjaZagraniczna& trip)
{
    if (trip.DataKursow != 0)
        return DateOfValue(trip.DataKursow).addDays(1);  // that day's own table, when it had one
    return trip.DataRozliczenia != 0 ? DateOfValue(trip.DataRozliczenia) : QDate();
}

bool FetchTripRates(TDelegacjaZagraniczna& trip, QString& error, bool refetch)
{
    const QDate day = RateRequestDay(trip);
    if (!day.isValid()) {
        error = "Podaj datę rozliczenia albo dzień kursu: kurs NBP bierze się z ostatniego dnia roboczego przed nią.";
        return false;
    }
    const TripRateSource& source = CurrentTripRateSource();
    for (const QString& currency : CurrenciesOf(trip)) {
        if (trip.KursWaluty(currency) && !refetch)
            continue;
        if (!source.fetch) {
            error = "Program nie ma połączenia z serwisem kursów NBP; kurs " + currency + " można wpisać ręcznie.";
            return false;
        }
        const auto rate = source.fetch(currency, day, error);
        if (!rate)
            return false;
        trip.UstawKurs(*rate);
    }
    return true;
}

bool EnterTripRateByHand(TDelegacjaZagraniczna& trip, const QString& currencyIn, double mid, const QDate& effectiveDate,
                         QString& error)
{
    const QString currency = currencyIn.toUpper();
    if (!IsCurrencyCode(currency) || IsZloty(currency)) {
        error = "„" + currencyIn + "” nie jest kodem waluty obcej (trzy litery, np. EUR).";
        return false;
    }
    if (!(mid > 0)) {
        error = "Kurs " + currency + " musi być większy od zera.";
        return false;
    }
    const QDate day = RateRequestDay(trip);
    if (!day.isValid()) {
        error = "Podaj datę rozliczenia albo dzień kursu, zanim wpiszesz kurs.";
        return false;
    }
    const TripRateSource& source = CurrentTripRateSource();
    if (source.enterByHand && !source.enterByHand(currency, day, mid, effectiveDate, error))
        return false;
    if (!source.enterByHand && (!effectiveDate.isValid() || effectiveDate >= day)) {
        error = "Kurs do przeliczenia na dzień " + day.toString("d-MM-yyyy") + " musi pochodzić z dnia wcześniejszego.";
        return false;
    }
    trip.UstawKurs(UsedRate{currency, mid, "ręcznie", "ręcznie", double(DayNumber(effectiveDate))});
    return true;
}

Money ToZloty(Money amount, double mid)
{
    return RoundToGrosze(Money::FromUnits(RoundHalfUp(double(amount.Units()) * mid)));
}

ForeignSettlement SettleForeignTrip(const TDelegacjaZagraniczna& trip, const ForeignRates& rates,
                                    const PerDiemRates& domesticRates)
{
    ForeignSettlement s;
    auto fail = [&s](const QString& error) {
        s = ForeignSettlement{};
        s.error = error;
        return s;
    };
    if (const QString problem = ForeignTripProblem(trip, rates, domesticRates); !problem.isEmpty())
        return fail(problem);
    s.allowances = CalculateForeignTrip(RequestOf(trip), rates, domesticRates);
    for (const auto& part : {s.allowances.domesticBefore, s.allowances.domesticAfter})
        if (part)
            s.domesticDiety += part->diety;

    auto lineOf = [&s](const QString& currency) -> ForeignCurrencyLine& {
        for (ForeignCurrencyLine& line : s.currencies)
            if (line.currency == currency)
                return line;
        s.currencies.push_back(ForeignCurrencyLine{currency});
        return s.currencies.back();
    };
    for (const QString& currency : CurrenciesOf(trip, rates))
        lineOf(currency);
    for (const ForeignStageResult& stage : s.allowances.stages)
        lineOf(stage.currency).allowances += stage.Razem();
    for (const ForeignExpense& expense : trip.Wydatki) {
        if (IsZloty(expense.currency))
            s.expensesPln += expense.amount;
        else
            lineOf(expense.currency.toUpper()).expenses += expense.amount;
    }
    for (const ForeignAdvance& advance : trip.Zaliczki) {
        if (IsZloty(advance.currency))
            s.advancesPln += advance.amount;
        else
            lineOf(advance.currency.toUpper()).advances += advance.amount;
    }
    for (ForeignCurrencyLine& line : s.currencies) {
        const UsedRate* rate = trip.KursWaluty(line.currency);
        if (!rate)
            return fail("Brak kursu " + line.currency + ": pobierz kurs NBP albo wpisz go ręcznie.");
        line.rate = *rate;
        line.duePln = ToZloty(line.Due(), rate->mid);
        line.advancesPln = ToZloty(line.advances, rate->mid);
    }
    SettlementEntries entries;
    entries.diety = s.domesticDiety;
    entries.inneWydatki = s.expensesPln;
    entries.zaliczkaUdzielona = s.advancesPln;
    for (const ForeignCurrencyLine& line : s.currencies) {
        entries.diety += line.duePln;
        entries.zaliczkaUdzielona += line.advancesPln;
    }
    const SettlementResult balance = RecalculateSettlement(entries);
    s.razem = balance.razem;
    s.zaliczki = entries.zaliczkaUdzielona;
    s.doWyplaty = balance.doWyplaty;
    s.doZwrotu = balance.doZwrotu;
    return s;
}

QStringList ForeignSettlement::Breakdown() const
{
    if (!Complete())
        return {error};
    QStringList lines = allowances.breakdown;
    for (const ForeignCurrencyLine& line : currencies) {
        lines << "Kurs: " + RateText(line.rate);
        lines << QString("Należność w %1: %2 = %3").arg(line.currency, MoneyTextIn(line.Due(), line.currency), MoneyText(line.duePln));
        if (!line.advances.IsZero())
            lines << QString("Zaliczka w %1: %2 = %3")
                         .arg(line.currency, MoneyTextIn(line.advances, line.currency), MoneyText(line.advancesPln));
    }
    if (!domesticDiety.IsZero())
        lines << "Diety krajowe: " + MoneyText(domesticDiety);
    if (!expensesPln.IsZero())
        lines << "Wydatki w złotych: " + MoneyText(expensesPln);
    if (!advancesPln.IsZero())
        lines << "Zaliczka w złotych: " + MoneyText(advancesPln);
    lines << "Razem: " + MoneyText(razem) << "Zaliczki: " + MoneyText(zaliczki);
    lines << (doZwrotu.IsZero() ? "Do wypłaty: " + MoneyText(doWyplaty) : "Do zwrotu: " + MoneyText(doZwrotu));
    return lines;
}

void ApplySettlement(TDelegacjaZagraniczna& trip, const ForeignSettlement& settlement)
{
    trip.RazemZl = settlement.razem;
    trip.ZaliczkiZl = settlement.zaliczki;
    trip.DoWyplaty = settlement.doWyplaty;
    trip.DoZwrotu = settlement.doZwrotu;
    trip.Rozliczona = true;
}
