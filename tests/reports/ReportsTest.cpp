// The reports over a few trips and journal entries made for each case: grouping, period and filter
// edges, advances past their deadline, the payment kinds, the chart, a second trip source.
#include "ReportFixtures.h"
#include "TestRoot.h"

#include "storage/StartupBases.h"

#include "payments/Journal.h"
#include "reports/Report.h"
#include "reports/TripCosts.h"
#include "storage/ZunList.h"
#include "trips/ForeignSettlement.h"
#include "trips/ForeignTripBase.h"
#include "trips/TDelegacjaZagraniczna.h"
#include "trips/TripBase.h"

#include <gtest/gtest.h>

namespace {
// Fixture for every report test: each test starts from freshly opened empty bases and closes them
// all afterwards, so trips and entries added by one test never reach the next.
class Reports : public testing::Test {
protected:
    void SetUp() override
    {
        OpenEmptyBases();
    }
    void TearDown() override { CloseAllBases(); }
};

// Builds an amount from złoty, so expected values read like the test's figures; the result is
// compared exactly with the Money the report holds.
Money Zl(double value) { return Money::FromDouble(value); }

// Finds the row whose first cell equals label by a linear scan and returns a pointer into table,
// valid only while table lives, or null when no row matches; every row's first cell must hold a
// QString or std::get throws.
const QList<SheetValue>* RowOf(const SheetTable& table, const QString& label)
{
    for (const auto& row : table.rows)
        if (std::get<QString>(row[0]) == label)
            return &row;
    return nullptr;
}

// Builds a report request; from and to are day numbers, and 0 leaves that end of the period open,
// as the period test shows.
ReportRequest Ask(ReportKind kind, ReportGrouping by, int from = 0, int to = 0)
{
    ReportRequest request;
    request.kind = kind;
    request.by = by;
    request.from = from;
    request.to = to;
    return request;
}
}  // namespace

TEST_F(Reports, TripCostsByEmployeeAddUpEveryColumn)
{
    AddTrip({"Anna Nowak", "Kraków", QDate(2024, 1, 10), QDate(2024, 1, 12), 135, 80.5, 300, 20, 0, 12.25});
    AddTrip({"Anna Nowak", "Gdańsk", QDate(2024, 2, 1), QDate(2024, 2, 1), 45, 0, 0, 0, 67.5, 0});
    AddTrip({"Jan Kowalski", "Kraków", QDate(2024, 2, 3), QDate(2024, 2, 4), 90, 10, 0, 0, 0, 0});
    // Employee grouping gives one row per name, so three trips become two rows.
    const Report report = MakeReport(Ask(ReportKind::TripCosts, ReportGrouping::Employee), TodayNumber());
    const SheetTable& t = report.table;
    ASSERT_EQ(t.rows.size(), 2);
    const auto* anna = RowOf(t, "Anna Nowak");
    ASSERT_TRUE(anna);
    EXPECT_EQ(std::get<qint64>((*anna)[1]), 2);  // trips
    EXPECT_EQ(std::get<qint64>((*anna)[2]), 4);  // 3 days and 1 day
    // Column 3 adds Anna's 135 and 45.
    EXPECT_EQ(std::get<Money>((*anna)[3]), Zl(180));
    EXPECT_EQ(std::get<Money>((*anna)[4]), Zl(80.5));
    EXPECT_EQ(std::get<Money>((*anna)[5]), Zl(300));
    EXPECT_EQ(std::get<Money>((*anna)[6]), Zl(87.5));  // both lump sums
    EXPECT_EQ(std::get<Money>((*anna)[7]), Zl(12.25));
    // Column 8 is the row total: 180 + 80.5 + 300 + 87.5 + 12.25 = 660.25.
    EXPECT_EQ(std::get<Money>((*anna)[8]), Zl(660.25));
    EXPECT_EQ(std::get<QString>(t.total[0]), "Razem");
    EXPECT_EQ(std::get<qint64>(t.total[1]), 3);
    // Jan's trip adds 90 + 10 = 100, so the grand total is 660.25 + 100 = 760.25.
    EXPECT_EQ(std::get<Money>(t.total[8]), Zl(760.25));
    // The chart shows the same totals, one bar per employee.
    EXPECT_EQ(report.chart.shape, ReportChart::Shape::Bars);
    // Categories come in the rows' name order and the first series carries each row's total.
    EXPECT_EQ(report.chart.categories, (QStringList{"Anna Nowak", "Jan Kowalski"}));
    EXPECT_DOUBLE_EQ(report.chart.series[0].values[0], 660.25);
}

TEST_F(Reports, PeriodCountsItsFirstAndLastDayAndNothingOutside)
{
    // Trips sit on both edges of February 2024, a leap year so 29 February exists, and one day
    // outside each edge.
    for (const QDate& day : {QDate(2024, 1, 31), QDate(2024, 2, 1), QDate(2024, 2, 29), QDate(2024, 3, 1)})
        AddTrip({"Anna Nowak", "Kraków", day, day, 10});
    // An undated trip, to show which periods count it.
    AddTrip({"Bez dat", "Kraków", {}, {}, 7});
    struct Case {
        int from, to;
        qint64 trips;
    };
    // Both bounds are inclusive: 1–29 February holds 2 trips, 2–28 February none. With only one
    // bound the undated trip is left out (4 from 31 January on, 1 up to it); with no bounds at all
    // it counts, giving 5.
    for (const Case& c : {Case{Day(2024, 2, 1), Day(2024, 2, 29), 2}, Case{Day(2024, 2, 2), Day(2024, 2, 28), 0},
                          Case{Day(2024, 1, 31), 0, 4}, Case{0, Day(2024, 1, 31), 1}, Case{0, 0, 5}}) {
        const Report report = MakeReport(Ask(ReportKind::TripCosts, ReportGrouping::Month, c.from, c.to), TodayNumber());
        EXPECT_EQ(std::get<qint64>(report.table.total[1]), c.trips) << c.from << " " << c.to;
    }
    // By month: each month its own row, a trip without dates last as "(brak)".
    const Report all = MakeReport(Ask(ReportKind::TripCosts, ReportGrouping::Month), TodayNumber());
    QStringList labels;
    for (const auto& row : all.table.rows)
        labels << std::get<QString>(row[0]);
    // Month labels follow in year-month order and the undated group comes after them.
    EXPECT_EQ(labels, (QStringList{"2024-01", "2024-02", "2024-03", "(brak)"}));
}

TEST_F(Reports, EmployeeAndDestinationFiltersTakeAPartOfTheNameInAnyCase)
{
    AddTrip({"Anna Nowak", "Kraków", QDate(2024, 1, 10), QDate(2024, 1, 10), 10});
    AddTrip({"Jan Nowakowski", "Kraków Płaszów", QDate(2024, 1, 11), QDate(2024, 1, 11), 20});
    AddTrip({"Jan Kowalski", "Łódź", QDate(2024, 1, 12), QDate(2024, 1, 12), 40});
    struct Case {
        QString employee, destination;
        double total;
    };
    // Each filter matches part of the name regardless of letter case, Polish letters included, and
    // both must match: "nowak" takes Anna Nowak and Jan Nowakowski (10 + 20), "KRAKÓW" both Kraków
    // destinations (10 + 20), "jan" with "łódź" only Jan Kowalski (40); empty filters take all 70
    // and an unknown name none.
    for (const Case& c : {Case{"nowak", "", 30}, Case{"", "KRAKÓW", 30}, Case{"jan", "łódź", 40}, Case{"", "", 70},
                          Case{"Zenon", "", 0}}) {
        ReportRequest request = Ask(ReportKind::TripCosts, ReportGrouping::Destination);
        request.employee = c.employee;
        request.destination = c.destination;
        // Column 8 of the total line is the cost total, as in the grouping test.
        EXPECT_EQ(std::get<Money>(MakeReport(request, TodayNumber()).table.total[8]), Zl(c.total))
            << c.employee.toStdString() << "/" << c.destination.toStdString();
    }
}

TEST_F(Reports, AdvancePastItsDeadlineOnlyFromTheDayAfterWhileUnsettled)
{
    const QDate today = Today();
    // After the cost figures come the advance and its deadline; C adds true, and the totals below
    // show its 400 as settled.
    AddTrip({"A", "X", QDate(2024, 1, 1), QDate(2024, 1, 2), 0, 0, 0, 0, 0, 0, 100, today.addDays(-1)});  // overdue
    AddTrip({"B", "X", QDate(2024, 1, 1), QDate(2024, 1, 2), 0, 0, 0, 0, 0, 0, 200, today});  // due today
    // C's deadline passed long ago, but being settled keeps it unmarked and out of the overdue
    // sum.
    AddTrip({"C", "X", QDate(2024, 1, 1), QDate(2024, 1, 2), 0, 0, 0, 0, 0, 0, 400, today.addDays(-30), true});
    AddTrip({"D", "X", QDate(2024, 1, 1), QDate(2024, 1, 2), 0, 0, 0, 0, 0, 0, 800, {}});  // no deadline
    AddTrip({"E", "X", QDate(2024, 1, 1), QDate(2024, 1, 2), 50});  // no advance: not listed
    const Report report = MakeReport(Ask(ReportKind::Advances, ReportGrouping::Employee), TodayNumber());
    const SheetTable& t = report.table;
    // Only trips with an advance get a row: E has none, so four remain.
    ASSERT_EQ(t.rows.size(), 4);
    // Marks follow the row order; only A, due yesterday, is marked, while B, due today, is not yet
    // past its deadline.
    EXPECT_EQ(t.marked, (QList<bool>{true, false, false, false}));
    // Paid is 100 + 200 + 400 + 800 = 1500, of which C's 400 is settled, leaving 1100 outstanding.
    EXPECT_EQ(std::get<qint64>(t.total[1]), 4);
    EXPECT_EQ(std::get<Money>(t.total[2]), Zl(1500));  // paid
    EXPECT_EQ(std::get<Money>(t.total[3]), Zl(400));   // settled
    EXPECT_EQ(std::get<Money>(t.total[4]), Zl(1100));  // outstanding
    EXPECT_EQ(std::get<Money>(t.total[5]), Zl(100));   // past the deadline
    // Column 6 counts the advances past their deadline, here only A's.
    EXPECT_EQ(std::get<qint64>(t.total[6]), 1);
}

TEST_F(Reports, PaymentsByKindAndMonthLeaveOtherDocumentsOut)
{
    struct Case {
        int kind;
        int column;  // 1 transfers, 2 KP, 3 KW, 4 ZUS, 5 tax, 0 not a payment
    };
    // Each case pairs a journal document kind with the total column its amount must land in; kinds
    // paired with 0 must appear in no column.
    const QList<Case> cases{{0, 1}, {1, 1}, {22, 1}, {26, 1}, {29, 1}, {30, 1}, {31, 1}, {7, 2}, {8, 3},
                            {3, 4}, {9, 4}, {13, 4}, {25, 4}, {36, 5}, {37, 5}, {40, 5},
                            {10, 0}, {18, 0}, {6, 0}, {45, 0}, {53, 0}, {4, 0}, {2, 0}};
    for (const Case& c : cases) {
        // The amount 1000 + kind makes a misplaced value show which kind it came from.
        AddEntry(c.kind, 1000 + c.kind, QDate(2024, 2, 10));
        const Report report = MakeReport(Ask(ReportKind::Payments, ReportGrouping::Month), TodayNumber());
        // All five columns are checked each time, so a kind counted twice or in the wrong column
        // fails too.
        for (int column = 1; column <= 5; ++column)
            EXPECT_EQ(std::get<Money>(report.table.total[column]), column == c.column ? Zl(1000 + c.kind) : Money())
                << "kind " << c.kind << " column " << column;
        // Empties the journal so the next kind is checked alone.
        JournalBase().FreeAll();
    }
}

TEST_F(Reports, PaymentsGroupByTheirDocumentMonthAndTheYearGivesALine)
{
    // Entries on both sides of the new year show that grouping follows the document date: 31
    // December 2023 and the two January days fall into different months.
    AddEntry(0, 100, QDate(2023, 12, 31));
    AddEntry(7, 50, QDate(2024, 1, 1));
    AddEntry(8, 20, QDate(2024, 1, 31));
    const Report byMonth = MakeReport(Ask(ReportKind::Payments, ReportGrouping::Month), TodayNumber());
    // Two month rows: 2023-12 and 2024-01.
    ASSERT_EQ(byMonth.table.rows.size(), 2);
    // Column 6 of January adds 50 + 20 = 70.
    EXPECT_EQ(std::get<Money>((*RowOf(byMonth.table, "2024-01"))[6]), Zl(70));
    EXPECT_EQ(byMonth.chart.shape, ReportChart::Shape::Lines);
    EXPECT_EQ(byMonth.chart.series.size(), 5);
    // Employees do not apply to the journal: the grouping falls back to months.
    EXPECT_FALSE(GroupingFits(ReportKind::Payments, ReportGrouping::Employee));
    // Asked anyway, the employee grouping still yields a report whose first column is the month.
    const Report byEmployee = MakeReport(Ask(ReportKind::Payments, ReportGrouping::Employee), TodayNumber());
    EXPECT_EQ(byEmployee.table.columns[0].title, "Miesiąc");
    // From 1 January 2024 on the December entry drops out, leaving one year row that holds 70.
    const Report byYear = MakeReport(Ask(ReportKind::Payments, ReportGrouping::Year, Day(2024, 1, 1), 0), TodayNumber());
    ASSERT_EQ(byYear.table.rows.size(), 1);
    EXPECT_EQ(std::get<Money>(byYear.table.total[6]), Zl(70));
}

TEST_F(Reports, ManyEmployeesChartTheLargestAndManyMonthsTheLatest)
{
    // 30 employees, one trip each, in 30 months; employee i costs 10 × (i + 1) zł.
    for (int i = 0; i < 30; ++i)
        AddTrip({QString("Pracownik %1").arg(i, 2, 10, QChar('0')), "X", QDate(2022, 1, 1).addMonths(i),
                 QDate(2022, 1, 1).addMonths(i), 10.0 * (i + 1)});
    const Report byEmployee = MakeReport(Ask(ReportKind::TripCosts, ReportGrouping::Employee), TodayNumber());
    // Employee charts keep at most 24 bars, the largest by value: the six cheapest, 10 to 60 zł,
    // drop out.
    ASSERT_EQ(byEmployee.chart.categories.size(), 24);
    // The first kept bar is employee 06 at 10 × 7 = 70 zł, the smallest left.
    EXPECT_EQ(byEmployee.chart.categories.first(), "Pracownik 06");  // 0 to 5 are the smallest
    EXPECT_EQ(byEmployee.chart.categories.last(), "Pracownik 29");
    EXPECT_DOUBLE_EQ(byEmployee.chart.series[0].values.first(), 70);
    EXPECT_TRUE(byEmployee.chart.title.endsWith("(24 największych z 30)"));
    const Report byMonth = MakeReport(Ask(ReportKind::TripCosts, ReportGrouping::Month), TodayNumber());
    ASSERT_EQ(byMonth.chart.categories.size(), 24);
    // Months run from January 2022 to June 2024; the latest 24 start at July 2022.
    EXPECT_EQ(byMonth.chart.categories.first(), "2022-07");
    EXPECT_EQ(byMonth.chart.categories.last(), "2024-06");
    EXPECT_TRUE(byMonth.chart.title.endsWith("(ostatnie 24 z 30)"));
    // 24 bars: all of them.
    const Report year = MakeReport(Ask(ReportKind::TripCosts, ReportGrouping::Month, Day(2022, 1, 1), Day(2023, 12, 31)),
                                   TodayNumber());
    // Exactly 24 months, 2022 and 2023, fit, so none is dropped and the title carries no suffix.
    EXPECT_EQ(year.chart.categories.size(), 24);
    EXPECT_EQ(year.chart.title, "Koszty delegacji razem, zł");
}

TEST_F(Reports, ASecondTripSourceIsCountedWithTheDomesticTrips)
{
    AddTrip({"Anna Nowak", "Kraków", QDate(2024, 1, 10), QDate(2024, 1, 10), 10});
    TripCost abroad;
    abroad.employee = "Anna Nowak";
    abroad.destination = "Berlin";
    abroad.day = Day(2024, 1, 20);
    abroad.days = 2;
    abroad.perDiem = Zl(400);
    // Registers a named source whose function returns another base's trip costs; the lambda
    // captures a copy of abroad.
    AddTripCostSource("inna baza", [abroad] { return QList<TripCost>{abroad}; });
    const Report report = MakeReport(Ask(ReportKind::TripCosts, ReportGrouping::Employee), TodayNumber());
    // Removed before the assertions, because a failing ASSERT ends the test early and would leave
    // the source registered for later tests.
    RemoveTripCostSource("inna baza");
    // Both trips are Anna Nowak's, so they share one row.
    ASSERT_EQ(report.table.rows.size(), 1);
    EXPECT_EQ(std::get<qint64>(report.table.total[1]), 2);
    // 10 zł at home plus 400 zł per diem abroad.
    EXPECT_EQ(std::get<Money>(report.table.total[8]), Zl(410));
    EXPECT_EQ(AllTripCosts().size(), 1);  // removed again
}

// A trip abroad settled in złoty counts in the trip costs with its columns adding up to the settled
// total: Vienna, 10–12 June 2024 by air (Austria: 57 EUR a day, 150 EUR a night), a hotel bill of
// 140 EUR and a night without one, a flight of 1 200 zł, EUR typed at 4,3130.
TEST_F(Reports, ASettledTripAbroadCountsInZlotyAtItsRates)
{
    // The trip abroad gets its settlement inputs, is settled, and only then goes to the foreign
    // trip base.
    auto trip = std::make_unique<TDelegacjaZagraniczna>();
    trip->Numer = "DEL/4/2024";
    trip->DataWystawienia = Day(2024, 6, 3);
    trip->MiejsceDelegowania = "Wiedeń";
    trip->Pracownik.ImieNazwisko = "Anna Nowak";
    // Border crossings are day numbers with the hour as a fraction of a day: 8/24 is 08:00 on 10
    // June, and 14/24 below is 14:00 on 12 June, 54 hours in all.
    trip->GranicaWyjazd = Day(2024, 6, 10) + 8 / 24.0;
    trip->GranicaPowrot = Day(2024, 6, 12) + 14 / 24.0;
    trip->RodzajWyjazdu = trip->RodzajPowrotu = BorderMode::Air;
    ForeignStay stay;
    stay.country = "AT";
    stay.nightsWithoutBill = 1;
    stay.bills = {HotelBill{Money::FromDouble(140), "EUR"}};
    trip->Pobyty = {stay};
    trip->Zaliczki = {ForeignAdvance{"PLN", Zl(300), Day(2024, 6, 5)}};
    trip->Wydatki = {ForeignExpense{"bilet lotniczy", "PLN", Zl(1200)}};
    trip->DataRozliczenia = Day(2024, 7, 1);
    // The EUR rate for the settlement: each złoty figure below is an EUR amount times 4.3130
    // rounded to the grosz, for example 133 × 4.3130 = 573.629, giving 573.63.
    trip->UstawKurs(UsedRate{"EUR", 4.3130, "A", "125/A/NBP/2024", Day(2024, 6, 28)});
    // A settlement that is not Complete() carries its reason in error, printed on failure;
    // ApplySettlement then writes the result into the trip before it joins the base.
    const ForeignSettlement settlement = SettleForeignTrip(*trip);
    ASSERT_TRUE(settlement.Complete()) << settlement.error.toStdString();
    ApplySettlement(*trip, settlement);
    // The base takes ownership; trip is null after the move and must not be used again.
    ForeignTripBase().Add(std::move(trip));

    // No domestic trip was added, so the only cost is the one from the foreign base.
    const QList<TripCost> costs = AllTripCosts();
    ASSERT_EQ(costs.size(), 1);
    const TripCost& abroad = costs[0];
    EXPECT_EQ(abroad.base, "zagraniczne");
    EXPECT_EQ(abroad.employee, "Anna Nowak");
    // The trip's day is its outbound border crossing, not the issue date of 3 June.
    EXPECT_EQ(abroad.day, Day(2024, 6, 10));
    // 10 to 12 June counts three calendar days.
    EXPECT_EQ(abroad.days, 3);
    // Diets: 2 days and 6 h (a third of the last day) = 2 × 57 + 19 = 133 EUR = 573,63 zł.
    EXPECT_EQ(abroad.perDiem, Zl(573.63));
    // Lodging by bill: 140 EUR = 603,82 zł; a night without a bill: 25 % of 150 = 37,50 EUR = 161,74 zł.
    EXPECT_EQ(abroad.lodging, Zl(603.82));
    EXPECT_EQ(abroad.lumpSums, Zl(161.74));
    // The columns must add to the settlement's own total, so EUR parts converted one by one still
    // match it.
    EXPECT_EQ(abroad.Total(), settlement.razem);
    EXPECT_EQ(abroad.other, Zl(1200)) << "the flight, and no grosz lost to rounding";
    EXPECT_EQ(abroad.advance, Zl(300));
    EXPECT_TRUE(abroad.settled);

    const Report report = MakeReport(Ask(ReportKind::TripCosts, ReportGrouping::Employee), TodayNumber());
    // With this single trip, the report's grand total equals the settled total.
    EXPECT_EQ(std::get<Money>(report.table.total[8]), settlement.razem);
}
