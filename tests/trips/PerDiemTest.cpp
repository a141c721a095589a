#include "RunCli.h"
#include "TripFixtures.h"

#include "platform/Clock.h"
#include "text/MoneyText.h"
#include "trips/PerDiem.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {
// A trip from a moment lasting hours:minutes.
PerDiemRequest Trip(double from, int hours, int minutes)
{
    PerDiemRequest request;
    request.from = from;
    request.to = from + (hours * 60 + minutes) / 1440.0;
    return request;
}

double March2024() { return Moment(2024, 3, 12, 8, 0); }

struct DurationCase {
    const char* name;
    int hours;
    int minutes;
    Money diety;
    int days;  // started days
};

// The time rules of the regulation at the 45 zł rate: up to a day under 8 hours nothing, 8 to 12
// hours half, over 12 hours full; longer trips the full rate a day and the remainder half up to
// 8 hours, full over 8 hours.
const DurationCase kDurations[] = {
    {"7:59 nothing", 7, 59, Zl(0), 1},
    {"8:00 half", 8, 0, Zl(22, 50), 1},
    {"12:00 half", 12, 0, Zl(22, 50), 1},
    {"12:01 full", 12, 1, Zl(45), 1},
    {"24:00 full", 24, 0, Zl(45), 1},
    {"24:01 full and half", 24, 1, Zl(67, 50), 2},
    {"32:00 remainder 8:00 half", 32, 0, Zl(67, 50), 2},
    {"32:01 remainder 8:01 full", 32, 1, Zl(90), 2},
    {"48:00 two full days", 48, 0, Zl(90), 2},
    {"58:30 remainder 10:30 full", 58, 30, Zl(135), 3},
};

void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }

class PerDiemDurations : public testing::TestWithParam<DurationCase> {};

TEST_P(PerDiemDurations, FollowTheTimeRules)
{
    const DurationCase& c = GetParam();
    const PerDiemResult r = CalculatePerDiem(Trip(March2024(), c.hours, c.minutes));
    ASSERT_TRUE(r.Complete()) << r.missing.toStdString();
    EXPECT_EQ(r.diety, c.diety) << MoneyText(r.diety).toStdString();
    EXPECT_EQ(r.startedDays, c.days);
}

INSTANTIATE_TEST_SUITE_P(Regulation, PerDiemDurations, testing::ValuesIn(kDurations),
                         [](const testing::TestParamInfo<DurationCase>& tested) {
                             std::string name = tested.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
}  // namespace

TEST(PerDiem, ProvidedMealsReduceADayNeverBelowZero)
{
    struct Case {
        int hours;
        ProvidedMeals firstDay;
        ProvidedMeals secondDay;
        Money diety;
    };
    const Case cases[] = {
        {24, {true, false, false}, {}, Zl(33, 75)},           // breakfast 25 %
        {24, {false, true, false}, {}, Zl(22, 50)},           // lunch 50 %
        {24, {true, true, true}, {}, Zl(0)},                  // every meal: nothing
        {10, {false, true, false}, {}, Zl(0)},                // half a day less lunch: zero
        {10, {true, true, false}, {}, Zl(0)},                 // would be −11,25 zł: zero
        {10, {true, false, false}, {}, Zl(11, 25)},           // half less a quarter of the full rate
        {30, {}, {true, true, true}, Zl(45)},                 // the second day falls to zero, the first stays
        {30, {false, false, true}, {true, false, false}, Zl(45)},  // 45 − 11,25 + 22,50 − 11,25
    };
    for (const Case& c : cases) {
        PerDiemRequest request = Trip(March2024(), c.hours, 0);
        request.meals = {c.firstDay, c.secondDay};
        const PerDiemResult r = CalculatePerDiem(request);
        EXPECT_EQ(r.diety, c.diety) << c.hours << "h: " << MoneyText(r.diety).toStdString();
        for (const PerDiemDay& day : r.days)
            EXPECT_GE(day.value, Money());
    }
}

// Trips whose days meet a change of rate or of the clock, each with the rule it follows. Rates:
// 38 zł until 31 December 2022, 45 zł from 1 January 2023 (Dz.U. 2022 poz. 2302; its § 2 ust. 2:
// for the time of a trip before 1 January 2023 the old rules, from that day the new ones). Clock:
// Polish summer time from the last Sunday of March 2:00 to the last Sunday of October 3:00
// (directive 2000/84/EC, art. 2 and 3); the times typed are Polish time and the trip lasts the
// real time between them.
struct CalendarCase {
    const char* name;
    const char* from;
    const char* to;
    qint64 minutes;  // real length
    Money diety;
};
const CalendarCase kCalendarCases[] = {
    // 12 h at 38 zł and 12 h at 45 zł in one day: (12 x 38 + 12 x 45) / 24
    {"day across 1 January 2023", "2022-12-31 12:00", "2023-01-01 12:00", 24 * 60, Zl(41, 50)},
    // day 1: 16 h at 38 zł, 8 h at 45 zł = 40.33; day 2: 45; remainder 2 h: half of 45
    {"two days and a remainder across it", "2022-12-31 08:00", "2023-01-02 10:00", 50 * 60, Zl(107, 83)},
    // 8 h before midnight only: half of 38 zł
    {"ends at the change", "2022-12-31 16:00", "2023-01-01 00:00", 8 * 60, Zl(19)},
    // 12 h: half of (8 x 38 + 4 x 45) / 12 = 20.17
    {"half a day across it", "2022-12-31 16:00", "2023-01-01 04:00", 12 * 60, Zl(20, 17)},
    // 14 h: full (4 x 38 + 10 x 45) / 14 = 43
    {"short trip across it", "2022-12-31 20:00", "2023-01-01 10:00", 14 * 60, Zl(43)},
    {"starts at the change", "2023-01-01 00:00", "2023-01-01 12:01", 12 * 60 + 1, Zl(45)},
    // 31 March 2024, 2:00 becomes 3:00: 12 h 30 min on the clock are 11 h 30 min: half of 45 zł
    {"spring night 11:30", "2024-03-30 19:30", "2024-03-31 08:00", 11 * 60 + 30, Zl(22, 50)},
    {"spring night 12:00", "2024-03-30 20:00", "2024-03-31 09:00", 12 * 60, Zl(22, 50)},
    {"spring night 12:01", "2024-03-30 20:00", "2024-03-31 09:01", 12 * 60 + 1, Zl(45)},
    // 27 October 2024, 3:00 becomes 2:00: 11 h 30 min on the clock are 12 h 30 min: full
    {"autumn night 12:00", "2024-10-26 20:00", "2024-10-27 07:00", 12 * 60, Zl(22, 50)},
    {"autumn night 12:01", "2024-10-26 20:00", "2024-10-27 07:01", 12 * 60 + 1, Zl(45)},
    {"autumn night 12:30", "2024-10-26 20:00", "2024-10-27 07:30", 12 * 60 + 30, Zl(45)},
};

double Typed(const char* text)
{
    const QDateTime t = QDateTime::fromString(text, "yyyy-MM-dd HH:mm");
    return DayNumber(t.date()) + (t.time().hour() * 60 + t.time().minute()) / 1440.0;
}

TEST(PerDiem, CalendarTimeAcrossRateAndClockChanges)
{
    // The computer's own zone must not matter.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    for (const CalendarCase& c : kCalendarCases) {
        PerDiemRequest request;
        request.from = Typed(c.from);
        request.to = Typed(c.to);
        const PerDiemResult r = CalculatePerDiem(request);
        ASSERT_TRUE(r.Complete()) << c.name << ": " << r.missing.toStdString();
        EXPECT_EQ(r.minutes, c.minutes) << c.name;
        EXPECT_EQ(TripMinutes(request.from, request.to), c.minutes) << c.name;
        EXPECT_EQ(r.diety, c.diety) << c.name << ": " << MoneyText(r.diety).toStdString();
    }
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
}

TEST(PerDiem, ATripAcrossARateChangePaysEachPartAtItsOwnRate)
{
    PerDiemRequest request;
    request.from = Moment(2022, 12, 31, 8, 0);
    request.to = Moment(2023, 1, 2, 10, 0);
    request.localTransport = true;
    const PerDiemResult r = CalculatePerDiem(request);
    ASSERT_EQ(r.days.size(), 3u);
    EXPECT_EQ(RoundToGrosze(r.days[0].rate), Zl(40, 33));
    EXPECT_EQ(r.days[1].rate, Zl(45));
    EXPECT_EQ(r.dojazdyRyczalt, Zl(8, 7) + Zl(9) + Zl(9));  // 20 % of each day's rate
    EXPECT_TRUE(r.breakdown.join('\n').contains("38,00 zł × 16 godz. 0 min., 45,00 zł × 8 godz. 0 min."))
        << r.breakdown.join('\n').toStdString();

    // The older rates: 30 zł until 27 July 2022.
    EXPECT_EQ(CalculatePerDiem(Trip(Moment(2022, 7, 27, 6, 0), 13, 0)).diety, Zl(30));
    EXPECT_EQ(CalculatePerDiem(Trip(Moment(2022, 7, 28, 6, 0), 13, 0)).diety, Zl(38));
}

TEST(PerDiem, ALumpSumNightNeedsSixHoursBetweenNineAndSeven)
{
    struct Case {
        double from;
        double to;
        int asked;
        int eligible;
        Money lumpSum;
    };
    const Case cases[] = {
        {Moment(2024, 3, 12, 20, 0), Moment(2024, 3, 13, 2, 59), 1, 0, Zl(0)},    // 5:59 in the window
        {Moment(2024, 3, 12, 20, 0), Moment(2024, 3, 13, 3, 0), 1, 1, Zl(67, 50)},  // 6:00
        {Moment(2024, 3, 13, 1, 0), Moment(2024, 3, 13, 12, 0), 1, 1, Zl(67, 50)},  // 1:00 to 7:00
        {Moment(2024, 3, 13, 1, 1), Moment(2024, 3, 13, 12, 0), 1, 0, Zl(0)},       // 5:59 after midnight
        {Moment(2024, 3, 12, 8, 0), Moment(2024, 3, 15, 18, 0), 2, 3, Zl(135)},     // 3 nights, 2 without a bill
        {Moment(2024, 3, 12, 8, 0), Moment(2024, 3, 13, 18, 0), 4, 1, Zl(67, 50)},  // more asked than slept
    };
    for (const Case& c : cases) {
        PerDiemRequest request;
        request.from = c.from;
        request.to = c.to;
        request.nightsWithoutBill = c.asked;
        const PerDiemResult r = CalculatePerDiem(request);
        EXPECT_EQ(r.eligibleNights, c.eligible) << r.breakdown.join('\n').toStdString();
        EXPECT_EQ(r.noclegiRyczalt, c.lumpSum);
    }
    // A lodging bill is refunded up to twenty times the rate a night.
    PerDiemRequest billed = Trip(March2024(), 54, 0);
    billed.nightsWithBill = 2;
    const PerDiemResult withBills = CalculatePerDiem(billed);
    EXPECT_EQ(withBills.lodgingCap, Zl(900));
    EXPECT_EQ(withBills.lodgingBillLimit, Zl(1800));
    EXPECT_TRUE(withBills.breakdown.contains("Noclegi wg rachunków: zwrot najwyżej 900,00 zł za dobę hotelową, "
                                             "za 2 z rachunkiem razem najwyżej 1 800,00 zł"));
    EXPECT_EQ(CalculatePerDiem(Trip(Moment(2022, 8, 1, 8, 0), 30, 0)).lodgingCap, Zl(760));
}

TEST(PerDiem, MileageByVehicleAndDate)
{
    struct Case {
        Vehicle vehicle;
        double from;
        Money refund;  // for 100 km
    };
    const Case cases[] = {
        {Vehicle::CarOver900, Moment(2023, 1, 17, 8, 0), Zl(115)},
        {Vehicle::CarUpTo900, Moment(2024, 3, 12, 8, 0), Zl(89)},
        {Vehicle::Motorcycle, Moment(2024, 3, 12, 8, 0), Zl(69)},
        {Vehicle::Moped, Moment(2024, 3, 12, 8, 0), Zl(42)},
        {Vehicle::CarOver900, Moment(2023, 1, 16, 8, 0), Zl(83, 58)},  // the 2007 rates until 16 January 2023
        {Vehicle::CarUpTo900, Moment(2023, 1, 16, 8, 0), Zl(52, 14)},
    };
    for (const Case& c : cases) {
        PerDiemRequest request = Trip(c.from, 10, 0);
        request.km = 100;
        request.vehicle = c.vehicle;
        const PerDiemResult r = CalculatePerDiem(request);
        EXPECT_EQ(r.kilometrowka, c.refund) << VehicleText(c.vehicle).toStdString();
        EXPECT_EQ(r.Razem(), r.diety + c.refund);
    }
    // A fraction of a kilometre is paid to the grosz: 12.5 km × 0,8358 zł = 10,4475 zł -> 10,45 zł.
    PerDiemRequest request = Trip(Moment(2022, 5, 5, 8, 0), 3, 0);
    request.km = 12.5;
    request.vehicle = Vehicle::CarOver900;
    EXPECT_EQ(CalculatePerDiem(request).kilometrowka, Zl(10, 45));
}

TEST(PerDiem, IncompleteDatesSayWhatIsMissing)
{
    PerDiemRequest request;
    EXPECT_EQ(CalculatePerDiem(request).missing, "Brakuje daty i godziny wyjazdu i daty i godziny powrotu.");
    request.from = March2024();
    EXPECT_EQ(CalculatePerDiem(request).missing, "Brakuje daty i godziny powrotu.");
    request.to = March2024();
    EXPECT_TRUE(CalculatePerDiem(request).missing.startsWith("Powrót (12-03-2024 8:00) nie jest późniejszy"));
    request = Trip(March2024(), 5, 0);
    request.km = 10;
    EXPECT_EQ(CalculatePerDiem(request).missing, "Brakuje rodzaju pojazdu do kilometrówki.");
    // A trip before the table's first per-diem rate names the rate it lacks.
    const PerDiemResult old = CalculatePerDiem(Trip(Moment(2012, 5, 5, 8, 0), 10, 0));
    EXPECT_FALSE(old.Complete());
    EXPECT_TRUE(old.missing.contains("dieta")) << old.missing.toStdString();
}

TEST(PerDiem, BreakdownShowsDaysRatesAndReductions)
{
    PerDiemRequest request = Trip(March2024(), 32, 1);
    request.meals = {{true, false, false}};
    const QStringList lines = CalculatePerDiem(request).breakdown;
    EXPECT_EQ(lines.value(0), "Czas podróży: 1 doba 8 godz. 1 min. (od 12-03-2024 8:00 do 13-03-2024 16:01)");
    EXPECT_EQ(lines.value(1), "Doba 1 (od 12-03-2024 8:00, 1 doba 0 godz. 0 min.): 100% diety 45,00 zł = 45,00 zł, "
                              "zapewnione posiłki (śniadanie) − 11,25 zł = 33,75 zł");
    EXPECT_EQ(lines.value(2), "Doba 2 (od 13-03-2024 8:00, 8 godz. 1 min.): 100% diety 45,00 zł = 45,00 zł");
    EXPECT_EQ(lines.value(3), "Diety: 78,75 zł");
    EXPECT_EQ(lines.last(), "Razem: 78,75 zł");
}

TEST(PerDiemRates, TableRowsAreDatedAndSourced)
{
    QStringList errors;
    const PerDiemRates rates = PerDiemRates::Parse("# comment\n"
                                                   "dieta;2013-03-01;30.00;source A\n"
                                                   "dieta;2023-01-01;45.00;source B; part\n"
                                                   "dieta;2023-13-01;50;bad date\n"
                                                   "km;2023-01-17;abc;bad value\n",
                                                   &errors);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_FALSE(rates.InForce("dieta", QDate(2013, 2, 28)));
    EXPECT_EQ(rates.InForce("dieta", QDate(2022, 12, 31))->value, 30);
    EXPECT_EQ(rates.InForce("dieta", QDate(2023, 1, 1))->source, "source B; part");

    // The shipped table names a source for every row and has every kind the calculator asks for.
    const PerDiemRates& shipped = PerDiemRates::Shipped();
    for (const RateRow& row : shipped.Rows())
        EXPECT_FALSE(row.source.isEmpty()) << row.kind.toStdString();
    for (const char* kind : {"dieta", "sniadanie-procent", "obiad-procent", "kolacja-procent", "nocleg-ryczalt-procent",
                             "nocleg-limit-procent", "dojazdy-ryczalt-procent", "km-samochod-do-900",
                             "km-samochod-ponad-900", "km-motocykl", "km-motorower"})
        EXPECT_TRUE(shipped.InForce(kind, QDate(2024, 1, 1))) << kind;
}

TEST(PerDiemCli, PrintsOneLabelAndAmountLineEach)
{
    QString out, err;
    ASSERT_EQ(RunCli({"per-diem", "--from", "2024-03-12 08:00", "--to", "2024-03-13 16:01", "--breakfasts", "1",
                      "--nights-no-bill", "1", "--local-transport", "--km", "100", "--vehicle", "car-large"},
                     &out, &err),
              0)
        << err.toStdString();
    EXPECT_EQ(out, "Diety:\t78,75 zł\nNoclegi - ryczałt:\t67,50 zł\nDojazdy - ryczałt:\t18,00 zł\n"
                   "Kilometrówka:\t115,00 zł\nRazem:\t279,25 zł\n");

    ASSERT_EQ(RunCli({"per-diem", "--from", "2024-03-12 08:00", "--to", "2024-03-12 15:59"}, &out, &err), 0);
    EXPECT_EQ(out, "Diety:\t0,00 zł\nNoclegi - ryczałt:\t0,00 zł\nDojazdy - ryczałt:\t0,00 zł\n"
                   "Kilometrówka:\t0,00 zł\nRazem:\t0,00 zł\n");
}

TEST(PerDiemCli, CountsRealTimeAcrossTheClockChange)
{
    QString out, err;
    ASSERT_EQ(RunCli({"per-diem", "--from", "2024-03-30 19:30", "--to", "2024-03-31 08:00"}, &out, &err), 0)
        << err.toStdString();
    EXPECT_TRUE(out.startsWith(QString::fromUtf8("Diety:\t22,50 zł\n"))) << out.toStdString();
}

TEST(PerDiemCli, RefusesWrongArguments)
{
    QString out, err;
    EXPECT_EQ(RunCli({"per-diem", "--from", "2024-03-12 08:00"}, &out, &err), 2);
    EXPECT_EQ(RunCli({"per-diem", "--from", "2024-03-12", "--to", "2024-03-13 08:00"}, &out, &err), 2);
    EXPECT_EQ(RunCli({"per-diem", "--from", "2024-03-12 08:00", "--to", "2024-03-13 08:00", "--km", "10"}, &out, &err), 2);
    EXPECT_EQ(RunCli({"per-diem", "--from", "2024-03-12 08:00", "--to", "2024-03-13 08:00", "--km", "10", "--vehicle",
                      "bus"},
                     &out, &err),
              2);
    EXPECT_EQ(RunCli({"per-diem", "--from", "2024-03-12 08:00", "--to", "2024-03-12 20:00", "--lunches", "2"}, &out, &err), 1);
    EXPECT_TRUE(err.contains("1 dobę")) << err.toStdString();
    EXPECT_EQ(RunCli({"per-diem", "--from", "2024-03-12 08:00", "--to", "2024-03-12 07:00"}, &out, &err), 1);
    EXPECT_TRUE(err.contains("nie jest późniejszy")) << err.toStdString();
    EXPECT_TRUE(out.isEmpty());
}

TEST(PerDiem, TripSpanComesFromTheUsedLegs)
{
    const double a = Moment(2024, 3, 12, 7, 5), b = Moment(2024, 3, 12, 11, 0), c = Moment(2024, 3, 13, 16, 0),
                 d = Moment(2024, 3, 13, 20, 30);
    EXPECT_EQ(TripSpanOfLegs({{true, a, b}, {false, 0, 0}, {true, c, d}}).from, a);
    EXPECT_EQ(TripSpanOfLegs({{true, a, b}, {false, 0, 0}, {true, c, d}}).to, d);
    EXPECT_EQ(TripSpanOfLegs({{false, a, b}, {true, c, d}, {false, 1, 2}}).from, c);
    // The last used leg without an arrival leaves the last arrival known; no used leg gives nothing.
    EXPECT_EQ(TripSpanOfLegs({{true, a, b}, {true, c, 0}}).to, b);
    EXPECT_EQ(TripSpanOfLegs({{false, a, b}}).from, 0);
    EXPECT_EQ(TripSpanOfLegs({{true, 0, 0}}).to, 0);
}
