/*
 * Chooses which rows of a report table its chart shows and reads the listed money columns into
 * series, one colour per series. It also supplies the title of the grouping column.
 */
#include "reports/ReportBuilders.h"

#include "reports/ReportColours.h"

#include <algorithm>
#include <numeric>

namespace {
// A cell past the row's end, or one not holding Money, reads as 0, so a text or count column would
// chart as zeros.
double ValueAt(const QList<SheetValue>& row, int column)
{
    const auto* amount = column < row.size() ? std::get_if<Money>(&row[column]) : nullptr;
    return amount ? amount->ToDouble() : 0.0;
}
}  // namespace

QString GroupColumnTitle(ReportGrouping by)
{
    switch (by) {
    case ReportGrouping::Employee: return "Pracownik";
    case ReportGrouping::Month: return "Miesiąc";
    case ReportGrouping::Destination: return "Miejsce delegowania";
    case ReportGrouping::Year: return "Rok";
    }
    return {};
}

ReportChart ChartOfRows(const SheetTable& table, const QList<int>& moneyColumns, ReportChart::Shape shape,
                        bool ordered, const QString& title)
{
    ReportChart chart;
    chart.shape = shape;
    chart.title = title;
    // Row indices 0..n-1; the trimming below picks from these before any values are read.
    QList<int> rows(table.rows.size());
    std::iota(rows.begin(), rows.end(), 0);
    if (shape == ReportChart::Shape::Bars && rows.size() > kChartBars) {
        const qsizetype all = rows.size();
        if (ordered) {  // the latest periods
            // With 30 monthly rows, rows 6-29 remain and the title adds "ostatnie 24 z 30".
            rows = rows.mid(all - kChartBars);
            chart.title += QString(" (ostatnie %1 z %2)").arg(kChartBars).arg(all);
        } else {  // the largest, in the table's order
            // A stable sort by the first listed column, largest first, keeps table order among
            // ties; the 24 kept rows are then put back in table order.
            std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
                return ValueAt(table.rows[a], moneyColumns.first()) > ValueAt(table.rows[b], moneyColumns.first());
            });
            rows = rows.mid(0, kChartBars);
            std::sort(rows.begin(), rows.end());
            chart.title += QString(" (%1 największych z %2)").arg(kChartBars).arg(all);
        }
    }
    for (int r : rows)
        chart.categories << std::get<QString>(table.rows[r][0]);
    for (int s = 0; s < moneyColumns.size(); ++s) {
        ChartSeries series;
        const int column = moneyColumns[s];
        series.name = table.columns[column].title;
        series.colour = ReportColour(s);
        for (int r : rows)
            series.values << ValueAt(table.rows[r], column);
        chart.series << series;
    }
    return chart;
}
