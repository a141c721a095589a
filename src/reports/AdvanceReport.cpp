/*
 * Sums the trip advances paid in the requested period that match the employee and destination
 * filters, both per group and in total, and turns the sums into a table with a chart of the
 * outstanding and overdue amounts. Each accepted advance goes through AdvanceSums::Add twice, once
 * for its group and once for the total, with the same today. Rows follow the GroupKey order of the
 * map, and a row is marked when any advance in it is overdue.
 */
#include "reports/ReportBuilders.h"
#include "reports/ReportGroups.h"
#include "reports/TripCosts.h"

#include <map>

namespace {
// Counts and money of one group; Row lays them out in the order of the columns set in
// AdvanceReport.
struct AdvanceSums {
    qint64 count = 0, overdueCount = 0;
    Money paid, settled, outstanding, overdue;
    void Add(const TripCost& cost, int today)
    {
        ++count;
        paid += cost.advance;
        if (cost.settled) {
            settled += cost.advance;
        } else {
            outstanding += cost.advance;
            // A deadline of 0 or below counts as none, so such an advance is never overdue; one
            // whose deadline is today is not yet overdue.
            if (cost.deadline > 0 && cost.deadline < today) {
                overdue += cost.advance;
                ++overdueCount;
            }
        }
    }
    QList<SheetValue> Row(const QString& label) const
    {
        return {label, count, paid, settled, outstanding, overdue, overdueCount};
    }
};
}  // namespace

// An advance is settled with its trip; one of an unsettled trip whose settlement deadline is over
// (the day after the deadline at the latest) is past its deadline.
Report AdvanceReport(const ReportRequest& request, int today)
{
    std::map<GroupKey, AdvanceSums> groups;
    AdvanceSums total;
    for (const TripCost& cost : AllTripCosts()) {
        // Trips without a positive advance are left out, so count is the number of advances rather
        // than trips.
        if (cost.advance <= Money() || !InPeriod(request, cost.advanceDay) ||
            !ContainsPart(cost.employee, request.employee) || !ContainsPart(cost.destination, request.destination))
            continue;
        groups[GroupOf(request.by, cost.advanceDay, cost.employee, cost.destination)].Add(cost, today);
        total.Add(cost, today);
    }
    Report report;
    SheetTable& table = report.table;
    using K = SheetColumnKind;
    table.columns = {{GroupColumnTitle(request.by), K::Text}, {"Liczba zaliczek", K::Count},
                     {"Wypłacono", K::Money},  {"Rozliczono", K::Money},
                     {"Do rozliczenia", K::Money}, {"Po terminie", K::Money},
                     {"Po terminie: liczba", K::Count}};
    for (const auto& [key, sums] : groups) {
        table.rows << sums.Row(key.label);
        table.marked << (sums.overdueCount > 0);
    }
    table.total = total.Row("Razem");
    const bool overTime = request.by == ReportGrouping::Month || request.by == ReportGrouping::Year;
    // Columns 4 and 5 are "Do rozliczenia" and "Po terminie". Monthly bars are cut to the latest
    // months; employee and destination bars are cut to the largest by outstanding amount.
    report.chart = ChartOfRows(table, {4, 5}, request.by == ReportGrouping::Year ? ReportChart::Shape::Lines : ReportChart::Shape::Bars,
                               overTime, "Zaliczki do rozliczenia i po terminie, zł");
    return report;
}
