#pragma once
#include "reports/Report.h"

#include <QList>

// The three reports, each in its own file; MakeReport picks one. The request's grouping fits the kind.
Report TripCostReport(const ReportRequest& request);
Report AdvanceReport(const ReportRequest& request, int today);
Report PaymentReport(const ReportRequest& request);

// The title of the grouping column: "Pracownik", "Miesiąc", "Miejsce delegowania", "Rok".
QString GroupColumnTitle(ReportGrouping by);

// The chart of a table's rows: one series per money column listed, categories the first column.
// Bars (months, employees, destinations) show at most kChartBars categories: the last months, or
// the largest by the first series (in the table's order), the title saying so; a bar of all the
// others would dwarf them. Lines show every category.
inline constexpr int kChartBars = 24;
ReportChart ChartOfRows(const SheetTable& table, const QList<int>& moneyColumns, ReportChart::Shape shape,
                        bool ordered, const QString& title);
