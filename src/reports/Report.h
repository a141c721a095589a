#pragma once
#include "reports/SheetTable.h"

#include <QColor>
#include <QList>
#include <QString>

// The reports of the trips and the journal: what is asked (kind, grouping, period, filters) and what
// comes out (a table with its total row and the chart drawn beside it).

enum class ReportKind { TripCosts, Advances, Payments };
enum class ReportGrouping { Employee, Month, Destination, Year };

struct ReportRequest {
    ReportKind kind = ReportKind::TripCosts;
    ReportGrouping by = ReportGrouping::Employee;
    int from = 0;            // first day counted (day number); 0 = open
    int to = 0;              // last day counted; 0 = open
    QString employee;        // a part of the employee's name (letter case ignored); empty = everyone
    QString destination;     // a part of the destination; empty = everywhere
};

// The chart of a report: one value per category and series. Bars for employees, destinations and
// months, a line over the months of the payments and over years.
struct ChartSeries {
    QString name;
    QColor colour;
    QList<double> values;  // in złoty, one per category
};
struct ReportChart {
    enum class Shape { Bars, Lines };
    Shape shape = Shape::Bars;
    QString title;
    QStringList categories;
    QList<ChartSeries> series;
};

struct Report {
    QString title;        // "Koszty delegacji według pracowników, 1-01-2024 – 31-03-2024"
    SheetTable table;
    ReportChart chart;
};

// The kinds and groupings as the window and the command line name them.
QString ReportKindName(ReportKind kind);          // "Koszty delegacji", "Zaliczki", "Płatności"
QString ReportGroupingName(ReportGrouping by);    // "według pracowników", ...
QString ReportKindKeyword(ReportKind kind);       // "trips", "advances", "payments"
QString ReportGroupingKeyword(ReportGrouping by); // "employee", "month", "destination", "year"

// Payments are counted by month or by year only: a journal entry has no employee or destination.
bool GroupingFits(ReportKind kind, ReportGrouping by);
inline constexpr const char* kPaymentsGroupingError =
    "Płatności można zestawić tylko według miesięcy (month) albo lat (year).";

// The report over the bases: the trip costs of every trip source (TripCosts.h) and the journal of
// documents. today decides which advances are past their settlement deadline. A grouping that does
// not fit the kind is taken as by month.
Report MakeReport(const ReportRequest& request, int today);
