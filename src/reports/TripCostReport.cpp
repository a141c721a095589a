/*
 * Builds the trip-costs report. Each TripCost from AllTripCosts that passes the period, employee
 * and destination filters goes into its group's sums and into the overall sums. The groups, in
 * sortKey order, become the table rows, and the overall sums become the "Razem" total row. The
 * chart is drawn from the last column.
 */
#include "reports/ReportBuilders.h"
#include "reports/ReportGroups.h"
#include "reports/TripCosts.h"

#include <map>

namespace {
// Running counts and money for one group. Row lays them out in the order of the columns set below,
// with the last cell the sum of the five money fields.
struct CostSums {
    qint64 trips = 0, days = 0;
    Money perDiem, fares, lodging, lumpSums, other;
    void Add(const TripCost& cost)
    {
        ++trips;
        days += cost.days;
        perDiem += cost.perDiem;
        fares += cost.fares;
        lodging += cost.lodging;
        lumpSums += cost.lumpSums;
        other += cost.other;
    }
    QList<SheetValue> Row(const QString& label) const
    {
        return {label, trips, days, perDiem, fares, lodging, lumpSums, other,
                perDiem + fares + lodging + lumpSums + other};
    }
};
}  // namespace

Report TripCostReport(const ReportRequest& request)
{
    std::map<GroupKey, CostSums> groups;
    CostSums total;
    for (const TripCost& cost : AllTripCosts()) {
        if (!InPeriod(request, cost.day) || !ContainsPart(cost.employee, request.employee) ||
            !ContainsPart(cost.destination, request.destination))
            continue;
        // operator[] starts an empty CostSums for a new key. A later row with the same sortKey but
        // another spelling joins that group under the first label.
        groups[GroupOf(request.by, cost.day, cost.employee, cost.destination)].Add(cost);
        total.Add(cost);
    }
    Report report;
    SheetTable& table = report.table;
    using K = SheetColumnKind;
    table.columns = {{GroupColumnTitle(request.by), K::Text}, {"Liczba delegacji", K::Count}, {"Dni", K::Count},
                     {"Diety", K::Money}, {"Przejazdy", K::Money}, {"Noclegi", K::Money}, {"Ryczałty", K::Money},
                     {"Inne", K::Money}, {"Razem", K::Money}};
    for (const auto& [key, sums] : groups)
        table.rows << sums.Row(key.label);
    table.total = total.Row("Razem");
    const bool overTime = request.by == ReportGrouping::Month || request.by == ReportGrouping::Year;
    // Column 8 is "Razem", each row's total. Year groupings chart as lines and the others as bars.
    // Only month and year groupings are passed as running over time.
    report.chart = ChartOfRows(table, {8}, request.by == ReportGrouping::Year ? ReportChart::Shape::Lines : ReportChart::Shape::Bars,
                               overTime, "Koszty delegacji razem, zł");
    return report;
}
