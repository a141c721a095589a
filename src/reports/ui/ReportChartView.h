#pragma once

class QChart;
struct ReportChart;

// The report's chart as Qt Charts draws it on screen: bars side by side per category or lines with
// points, the value axis in złoty, the series in the program's colours. The caller owns the chart.
QChart* MakeReportQChart(const ReportChart& chart);
