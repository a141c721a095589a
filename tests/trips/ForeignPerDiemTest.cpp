#include "TripFixtures.h"

#include "trips/ForeignPerDiem.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// Euro cents and other currencies' hundredths, as the annex's amounts are kept.
Money Cents(qint64 whole, qint64 cents = 0) { return Zl(whole, cents); }

ForeignStage Stage(const QString& country, double from)
{
    ForeignStage stage;
    stage.country = country;
    stage.from = from;
    return stage;
}

ForeignTripRequest Abroad(const QString& country, double out, int hours, int minutes)
{
    ForeignTripRequest request;
    request.borderOut = out;
    request.borderBack = out + (hours * 60 + minutes) / 1440.0;
    request.stages.push_back(Stage(country, 0));
    return request;
}

double March2024() { return Moment(2024, 3, 12, 8, 0); }

struct DurationCase {
    const char* name;
    int hours;
    int minutes;
    Money diety;
};

// Germany from 29 November 2022: 49 EUR a day. Every full 24 hours the full diet; the last,
// incomplete day up to 8 hours a third (49 / 3 = 16,333 -> 16,33), over 8 up to 12 hours half
// (24,50), over 12 hours the full diet. A stay shorter than a day is such a last day.
const DurationCase kDurations[] = {
    {"8:00 a third", 8, 0, Cents(16, 33)},
    {"8:01 half", 8, 1, Cents(24, 50)},
    {"12:00 half", 12, 0, Cents(24, 50)},
    {"12:01 full", 12, 1, Cents(49)},
    {"24:00 one full day", 24, 0, Cents(49)},
    {"32:00 a day and a third", 32, 0, Cents(65, 33)},    // 49 + 16,33
    {"32:01 a day and a half", 32, 1, Cents(73, 50)},     // 49 + 24,50
    {"36:00 a day and a half", 36, 0, Cents(73, 50)},     // 49 + 24,50
    {"36:01 two days", 36, 1, Cents(98)},                 // 49 + 49
    {"60:00 two days and a half", 60, 0, Cents(122, 50)}, // 98 + 24,50
};

TEST(ForeignPerDiem, TheLastIncompleteDayByItsHours)
{
    for (const DurationCase& c : kDurations) {
        const ForeignTripResult r = CalculateForeignTrip(Abroad("DE", March2024(), c.hours, c.minutes));
        ASSERT_TRUE(r.Complete()) << c.name << ": " << r.error.toStdString();
        ASSERT_EQ(r.stages.size(), 1u);
        EXPECT_EQ(r.stages[0].currency, "EUR") << c.name;
        EXPECT_EQ(r.stages[0].diety, c.diety) << c.name;
    }
}

TEST(ForeignPerDiem, MealsReduceTheFullDietOfADayNeverBelowWhatTheDayGets)
{
    // Two full days in Germany (49 EUR), a breakfast, a lunch and a dinner: the first day loses
    // 15 + 30 + 30 = 75 % of 49 = 36,75 and keeps 12,25; the second keeps 49. Together 61,25.
    ForeignTripRequest twoDays = Abroad("DE", March2024(), 48, 0);
    twoDays.stages[0].breakfasts = twoDays.stages[0].lunches = twoDays.stages[0].dinners = 1;
    ForeignTripResult r = CalculateForeignTrip(twoDays);
    ASSERT_TRUE(r.Complete()) << r.error.toStdString();
    EXPECT_EQ(r.stages[0].days[0].reduction, Cents(36, 75));
    EXPECT_EQ(r.stages[0].diety, Cents(61, 25));

    // Six hours (a third, 16,33) with a lunch and a dinner (60 % of 49 = 29,40): the day gets nothing.
    ForeignTripRequest short6 = Abroad("DE", March2024(), 6, 0);
    short6.stages[0].lunches = short6.stages[0].dinners = 1;
    r = CalculateForeignTrip(short6);
    ASSERT_TRUE(r.Complete()) << r.error.toStdString();
    EXPECT_EQ(r.stages[0].days[0].reduction, Cents(16, 33));
    EXPECT_EQ(r.stages[0].diety, Money());

    // Two lunches in a stay of one day cannot be spread one a day.
    ForeignTripRequest tooMany = Abroad("DE", March2024(), 20, 0);
    tooMany.stages[0].lunches = 2;
    EXPECT_FALSE(CalculateForeignTrip(tooMany).Complete());
}

TEST(ForeignPerDiem, LodgingByBillsUpToTheLimitAndTheLumpSumWithout)
{
    // Germany from 29 November 2022: limit 170 EUR a night. Bills of 150 and 200 refund 150 + 170
    // = 320 without the employer's consent, 350 with it. Two nights without a bill: 25 % of 170 =
    // 42,50 each, 85,00.
    ForeignTripRequest request = Abroad("DE", March2024(), 60, 0);
    request.stages[0].hotelBills = {Cents(150), Cents(200)};
    ForeignTripResult r = CalculateForeignTrip(request);
    ASSERT_TRUE(r.Complete()) << r.error.toStdString();
    EXPECT_EQ(r.stages[0].hotelLimit, Cents(170));
    EXPECT_EQ(r.stages[0].noclegi, Cents(320));
    request.hotelAboveLimitAllowed = true;
    EXPECT_EQ(CalculateForeignTrip(request).stages[0].noclegi, Cents(350));

    request.stages[0].hotelBills.clear();
    request.stages[0].nightsWithoutBill = 2;
    r = CalculateForeignTrip(request);
    EXPECT_EQ(r.stages[0].noclegiRyczalt, Cents(85));
    // 98 + 24,50 diets + 85 lodging = 207,50.
    EXPECT_EQ(r.stages[0].Razem(), Cents(207, 50));

    // Four nights in a stay of three started days are refused.
    request.stages[0].nightsWithoutBill = 4;
    EXPECT_EQ(CalculateForeignTrip(request).error, QString::fromUtf8("Niemcy: podano 4 noclegi, a pobyt ma 3 rozpoczęte doby."));
}

TEST(ForeignPerDiem, LumpSumsForLocalTransportAndTheStation)
{
    // 2 days 3 hours in Germany: 3 started days, local transport 10 % of 49 = 4,90 each, 14,70.
    ForeignTripRequest request = Abroad("DE", March2024(), 51, 0);
    request.stages[0].localTransport = true;
    request.stages[0].stationTransfer = StationTransfer::BothWays;
    ForeignTripResult r = CalculateForeignTrip(request);
    ASSERT_TRUE(r.Complete()) << r.error.toStdString();
    EXPECT_EQ(r.stages[0].komunikacja, Cents(14, 70));
    // There and back from the station: one diet, 49; one way only: half, 24,50.
    EXPECT_EQ(r.stages[0].dojazdy, Cents(49));
    request.stages[0].stationTransfer = StationTransfer::OneWay;
    EXPECT_EQ(CalculateForeignTrip(request).stages[0].dojazdy, Cents(24, 50));
    request.stages[0].stationTransfer = StationTransfer::None;
    request.stages[0].localTransport = false;
    r = CalculateForeignTrip(request);
    EXPECT_EQ(r.stages[0].komunikacja, Money());
    EXPECT_EQ(r.stages[0].dojazdy, Money());
}

TEST(ForeignPerDiem, EachAnnexPaysTheTimeInForce)
{
    // Austria: 52 EUR and 130 EUR until 28 November 2022, 57 EUR and 150 EUR from 29 November
    // 2022 (Dz.U. 2022 poz. 2302; § 2 ust. 1: time before the day at the old amounts, after it at
    // the new ones).
    struct Case {
        const char* name;
        double out;
        int hours;
        Money diety;
        Money limit;
    } cases[] = {
        {"before: half of 52", Moment(2022, 11, 28, 8, 0), 12, Cents(26), Cents(130)},
        {"after: half of 57", Moment(2022, 11, 29, 8, 0), 12, Cents(28, 50), Cents(150)},
        // 12 hours at 52 and 12 hours at 57: (52 + 57) / 2 = 54,50; lodging at the first day's limit.
        {"across: a day weighted by time", Moment(2022, 11, 28, 12, 0), 24, Cents(54, 50), Cents(130)},
    };
    for (const Case& c : cases) {
        const ForeignTripResult r = CalculateForeignTrip(Abroad("AT", c.out, c.hours, 0));
        ASSERT_TRUE(r.Complete()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.stages[0].diety, c.diety) << c.name;
        EXPECT_EQ(r.stages[0].hotelLimit, c.limit) << c.name;
    }
}

TEST(ForeignPerDiem, SeveralCountriesEachAtItsOwnDietAndCurrency)
{
    // Germany from 6:00 on 12 March for 28 hours (a day and 4 hours: 49 + 16,33 = 65,33 EUR),
    // Austria for 14 hours (full 57 EUR), Denmark for 9 hours (half of 446 DKK = 223 DKK).
    ForeignTripRequest request;
    request.borderOut = Moment(2024, 3, 12, 6, 0);
    request.borderBack = Moment(2024, 3, 14, 9, 0);
    request.stages = {Stage("DE", 0), Stage("AT", Moment(2024, 3, 13, 10, 0)), Stage("DK", Moment(2024, 3, 14, 0, 0))};
    // The domestic parts: an hour before the border (under 8 hours: nothing) and 9 hours after
    // it (8 to 12 hours: half of 45 zł = 22,50 zł).
    request.departure = Moment(2024, 3, 12, 5, 0);
    request.arrival = Moment(2024, 3, 14, 18, 0);
    const ForeignTripResult r = CalculateForeignTrip(request);
    ASSERT_TRUE(r.Complete()) << r.error.toStdString();
    ASSERT_EQ(r.stages.size(), 3u);
    EXPECT_EQ(r.stages[0].diety, Cents(65, 33));
    EXPECT_EQ(r.stages[1].diety, Cents(57));
    EXPECT_EQ(r.stages[2].currency, "DKK");
    EXPECT_EQ(r.stages[2].diety, Cents(223));
    const auto totals = r.TotalsByCurrency();
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0], std::make_pair(QString("EUR"), Cents(122, 33)));
    EXPECT_EQ(totals[1], std::make_pair(QString("DKK"), Cents(223)));
    ASSERT_TRUE(r.domesticBefore && r.domesticAfter);
    EXPECT_EQ(r.domesticBefore->diety, Zl(0));
    EXPECT_EQ(r.domesticAfter->diety, Zl(22, 50));
}

TEST(ForeignPerDiem, RefusesWhatItCannotWorkOut)
{
    struct Case {
        const char* name;
        ForeignTripRequest request;
        const char* message;
    } cases[] = {
        {"unknown country", Abroad("XX", March2024(), 10, 0), "Nieznany kraj „XX”"},
        {"before the first row", Abroad("AT", Moment(2013, 2, 28, 8, 0), 10, 0), "najwcześniejsze obowiązują od 1-03-2013"},
        {"return before departure", Abroad("AT", March2024(), -2, 0), "nie jest późniejszy"},
        {"no time abroad", Abroad("AT", March2024(), 0, 0), "nie jest późniejszy"},
    };
    for (const Case& c : cases) {
        const ForeignTripResult r = CalculateForeignTrip(c.request);
        EXPECT_FALSE(r.Complete()) << c.name;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.message))) << c.name << ": " << r.error.toStdString();
        EXPECT_TRUE(r.stages.empty()) << c.name;
    }
}

TEST(ForeignRates, TheShippedTableReadsWholeWithASourceOnEveryRow)
{
    ASSERT_FALSE(ForeignRates::Shipped().Rows().empty());
    QFile file(":/dane/diety-zagraniczne.csv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList errors;
    const ForeignRates rates = ForeignRates::Parse(QString::fromUtf8(file.readAll()), &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    for (const ForeignRateRow& row : rates.Rows())
        EXPECT_TRUE(row.source.contains("Dz.U.")) << row.code.toStdString();
    // Each country has both annexes.
    for (const ForeignRateRow& row : rates.Rows()) {
        EXPECT_EQ(rates.FirstDay(row.code), QDate(2013, 3, 1)) << row.code.toStdString();
        EXPECT_EQ(rates.InForce(row.code, QDate(2022, 11, 29))->from, QDate(2022, 11, 29)) << row.code.toStdString();
    }
}

TEST(ForeignRates, ARowInForceFromItsDayAndBadRowsListed)
{
    QStringList errors;
    const ForeignRates rates = ForeignRates::Parse("AT;Austria;EUR;52;130;2013-03-01;a\n"
                                                   "AT;Austria;EUR;57;150;2022-11-29;b\n"
                                                   "A;Austria;EUR;57;150;2022-11-29;c\n"
                                                   "DE;Niemcy;EUR;0;150;2022-11-29;d\n"
                                                   "DE;Niemcy;EUR;49;170;2022-13-29;e\n",
                                                   &errors);
    EXPECT_EQ(errors.size(), 3);
    EXPECT_EQ(rates.InForce("at", QDate(2022, 11, 28))->diet, Cents(52));
    EXPECT_EQ(rates.InForce("AT", QDate(2022, 11, 29))->diet, Cents(57));
    EXPECT_FALSE(rates.InForce("AT", QDate(2013, 2, 28)));
    EXPECT_FALSE(rates.Knows("DE"));
}
}  // namespace
