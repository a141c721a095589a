// The reports over the large sample office agree with sums taken straight from the records: every
// grouping, a period and a filter, each total against the records and against its own rows.
#include "TestRoot.h"

#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonsModule.h"
#include "platform/Clock.h"
#include "reports/Report.h"
#include "sample/LargeOffice.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "trips/TDelegacja.h"
#include "trips/TripBase.h"

#include <gtest/gtest.h>
#include <set>

namespace {
// Starts with no bases open and registers the record classes and the three modules before the
// bases are opened. It then fills them with the generated office at its default size, and a failed
// generation shows the storage's error text.
void OpenLargeOffice()
{
    CloseAllBases();
    RegisterStorageRecordClasses();
    RegisterPersonsModule();
    RegisterTripsModule();
    RegisterPaymentsModule();
    OpenStartupBases();
    ASSERT_TRUE(GenerateOffice(OfficeSize{})) << LastStorageError().toStdString();
}

// The sums of one report's column taken over its rows, for money and counts.
template <class T>
T ColumnOverRows(const SheetTable& table, int column)
{
    // T{} starts money and counts at zero, so a report with no rows sums to zero.
    T sum{};
    for (const auto& row : table.rows)
        sum += std::get<T>(row[column]);
    return sum;
}

// Column 0 holds the group's name and is skipped. Only money and count columns are summed, and
// columns of any other kind go unchecked.
void ExpectRowsAddUpToTotal(const SheetTable& table, const std::string& what)
{
    for (int c = 1; c < table.columns.size(); ++c) {
        if (table.columns[c].kind == SheetColumnKind::Money) {
            EXPECT_EQ(ColumnOverRows<Money>(table, c), std::get<Money>(table.total[c])) << what << " column " << c;
        } else if (table.columns[c].kind == SheetColumnKind::Count) {
            EXPECT_EQ(ColumnOverRows<qint64>(table, c), std::get<qint64>(table.total[c])) << what << " column " << c;
        }
    }
}

// Truncates a stored day to its whole number. Zero, negative and missing days all become 0, which
// the period tests treat as no day.
int WholeDay(double value) { return value > 0 ? int(value) : 0; }

// The hand-made sums that the totals of the trip-cost and advance reports are checked against.
struct TripSums {
    qint64 trips = 0, advances = 0;
    Money perDiem, fares, lodging, lumps, other, razem, advance, outstanding, overdue;
};

// Straight from the trip records, with the report's rules written out again: the trip's first day
// (its issue day without one) decides its period, the payout day of the advance that of the advance.
TripSums SumTrips(int from, int to, const QString& employee, int today)
{
    // With neither bound set, every record counts, even one with no day. With either bound set, a
    // day of 0 is out and a bound of 0 is open, so a start alone keeps every day from it on.
    const auto inPeriod = [&](int day) { return (from == 0 && to == 0) || (day > 0 && (!from || day >= from) && (!to || day <= to)); };
    TripSums s;
    tZunList& base = TripBase();
    for (int i = 0; i < base.Count(); ++i) {
        const auto* t = base.ViewAs<TDelegacja>(i);
        if (!t || !t->Pracownik.ImieNazwisko.contains(employee, Qt::CaseInsensitive))
            continue;
        // A trip with a first day is placed by it. One without falls back to its issue day.
        const int day = WholeDay(t->TerminOd()) ? WholeDay(t->TerminOd()) : WholeDay(t->DataWystawienia());
        if (inPeriod(day)) {
            ++s.trips;
            s.perDiem += t->Diety();
            s.fares += t->Przejazdy();
            s.lodging += t->Noclegi();
            s.lumps += t->DojazdyRyczalt() + t->NoclegiRyczalt();
            s.other += t->InneWydatki();
            s.razem += t->Razem();
        }
        // The advance is placed by its payout day, else by the issue day, apart from where the
        // trip's costs fall. A trip can therefore count in one sum and not in the other.
        const int paid = WholeDay(t->DataWyplatyZaliczki()) ? WholeDay(t->DataWyplatyZaliczki()) : WholeDay(t->DataWystawienia());
        if (t->ZaliczkaUdzielona() > Money() && inPeriod(paid)) {
            ++s.advances;
            s.advance += t->ZaliczkaUdzielona();
            // Only unsettled advances are outstanding. Of those, only the ones with a set deadline
            // whose whole day is before today are overdue, so a deadline falling today is not yet
            // overdue.
            if (!t->Rozliczona()) {
                s.outstanding += t->ZaliczkaUdzielona();
                if (t->TerminRozliczenia() > 0 && WholeDay(t->TerminRozliczenia()) < today)
                    s.overdue += t->ZaliczkaUdzielona();
            }
        }
    }
    return s;
}

// The journal's payments by the kinds' numbers.
std::array<Money, 5> SumPayments(int from, int to)
{
    // Each kind number maps to at most one of five columns. Kinds in none of the sets stay out of
    // every sum.
    const std::set<int> transfers{0, 1, 22, 26, 27, 28, 29, 30, 31}, zus{3, 9, 13, 25}, tax{36, 37, 40};
    std::array<Money, 5> sums{};
    tZunList& journal = JournalBase();
    for (int k = 0; k < journal.Count(); ++k) {
        const auto* e = journal.ViewAs<TDziennikItem>(k);
        const int day = e ? WholeDay(e->DocDate()) : 0;
        // Entries without a day are kept only when no period is set, the same rule as for trips.
        if (!e || ((from || to) && (day == 0 || (from && day < from) || (to && day > to))))
            continue;
        const int kind = e->Kind();
        // The columns follow the payments report's money columns after the name. Kind 7 alone
        // fills the second and kind 8 alone the third.
        const int column = transfers.count(kind) ? 0 : kind == 7 ? 1 : kind == 8 ? 2 : zus.count(kind) ? 3 : tax.count(kind) ? 4 : -1;
        if (column >= 0)
            sums[size_t(column)] += e->Amount();
    }
    return sums;
}
}  // namespace

TEST(LargeOfficeReports, TotalsAgreeWithTheRecordsForEveryGroupingPeriodAndFilter)
{
    OpenLargeOffice();
    // One today serves both the hand sums and the reports, so overdue is judged on the same day by
    // both.
    const int today = TodayNumber();
    struct Period {
        int from, to;
        QString employee;
    };
    // No period; one calendar year; a start with no end; and no period with an employee filter of
    // "a", matched case-insensitively anywhere in the name.
    const QList<Period> periods{{0, 0, {}},
                                {DayNumber(QDate(2023, 1, 1)), DayNumber(QDate(2023, 12, 31)), {}},
                                {DayNumber(QDate(2022, 7, 1)), 0, {}},
                                {0, 0, "a"}};
    bool sawOverdue = false;
    for (const Period& p : periods) {
        const TripSums trips = SumTrips(p.from, p.to, p.employee, today);
        const std::array<Money, 5> payments = SumPayments(p.from, p.to);
        // Every period must hold trips, or the comparisons below would pass on zeros.
        ASSERT_GT(trips.trips, 0);
        for (ReportGrouping by : {ReportGrouping::Employee, ReportGrouping::Month, ReportGrouping::Destination, ReportGrouping::Year}) {
            // Labels each failure with both bounds, the employee filter and the grouping's
            // keyword.
            const std::string what = QString("%1-%2 %3 %4").arg(p.from).arg(p.to).arg(p.employee, ReportGroupingKeyword(by)).toStdString();
            ReportRequest request;
            request.by = by;
            request.from = p.from;
            request.to = p.to;
            request.employee = p.employee;

            request.kind = ReportKind::TripCosts;
            const SheetTable costs = MakeReport(request, today).table;
            ExpectRowsAddUpToTotal(costs, what);
            // Column 1 counts trips and columns 3 to 8 hold money. Column 2 is checked only by the
            // row sums.
            EXPECT_EQ(std::get<qint64>(costs.total[1]), trips.trips) << what;
            EXPECT_EQ(std::get<Money>(costs.total[3]), trips.perDiem) << what;
            EXPECT_EQ(std::get<Money>(costs.total[4]), trips.fares) << what;
            EXPECT_EQ(std::get<Money>(costs.total[5]), trips.lodging) << what;
            EXPECT_EQ(std::get<Money>(costs.total[6]), trips.lumps) << what;
            EXPECT_EQ(std::get<Money>(costs.total[7]), trips.other) << what;
            EXPECT_EQ(std::get<Money>(costs.total[8]), trips.razem) << what << ": the stored totals of the trips";

            // The same request, switched to advances, must give the hand sums under every
            // grouping.
            request.kind = ReportKind::Advances;
            const SheetTable advances = MakeReport(request, today).table;
            ExpectRowsAddUpToTotal(advances, what);
            EXPECT_EQ(std::get<qint64>(advances.total[1]), trips.advances) << what;
            EXPECT_EQ(std::get<Money>(advances.total[2]), trips.advance) << what;
            EXPECT_EQ(std::get<Money>(advances.total[4]), trips.outstanding) << what;
            EXPECT_EQ(std::get<Money>(advances.total[5]), trips.overdue) << what;
            sawOverdue = sawOverdue || trips.overdue > Money();

            // The hand sums of payments ignore the employee, and payments fit only some groupings,
            // so those cases are not asked for.
            if (!GroupingFits(ReportKind::Payments, by) || !p.employee.isEmpty())
                continue;
            request.kind = ReportKind::Payments;
            const SheetTable paid = MakeReport(request, today).table;
            ExpectRowsAddUpToTotal(paid, what);
            Money all;
            for (int c = 0; c < 5; ++c) {
                EXPECT_EQ(std::get<Money>(paid.total[c + 1]), payments[size_t(c)]) << what << " kind column " << c;
                all += payments[size_t(c)];
            }
            // Column 6 is the sum of the five kind columns.
            EXPECT_EQ(std::get<Money>(paid.total[6]), all) << what;
            // Every period must have paid something, or equal zeros would prove nothing.
            EXPECT_GT(all, Money()) << what;
        }
    }
    EXPECT_TRUE(sawOverdue) << "the office should hold advances past their deadline";
    // Closes the bases so the next test opens its own.
    CloseAllBases();
}
