/*
 * Maps report kinds and groupings to their display names and command-line keywords. It also sends
 * a request to the builder of its kind and then sets the report's titles.
 */
#include "reports/Report.h"

#include "reports/ReportBuilders.h"
#include "reports/ReportGroups.h"

QString ReportKindName(ReportKind kind)
{
    switch (kind) {
    case ReportKind::TripCosts: return "Koszty delegacji";
    case ReportKind::Advances: return "Zaliczki";
    case ReportKind::Payments: return "Płatności";
    }
    // Reached only for a value outside the enum, giving an empty name.
    return {};
}

QString ReportGroupingName(ReportGrouping by)
{
    switch (by) {
    case ReportGrouping::Employee: return "według pracowników";
    case ReportGrouping::Month: return "według miesięcy";
    case ReportGrouping::Destination: return "według miejsc delegowania";
    case ReportGrouping::Year: return "według lat";
    }
    return {};
}

QString ReportKindKeyword(ReportKind kind)
{
    switch (kind) {
    case ReportKind::TripCosts: return "trips";
    case ReportKind::Advances: return "advances";
    case ReportKind::Payments: return "payments";
    }
    return {};
}

QString ReportGroupingKeyword(ReportGrouping by)
{
    switch (by) {
    case ReportGrouping::Employee: return "employee";
    case ReportGrouping::Month: return "month";
    case ReportGrouping::Destination: return "destination";
    case ReportGrouping::Year: return "year";
    }
    return {};
}

bool GroupingFits(ReportKind kind, ReportGrouping by)
{
    // Trip costs and advances take any grouping; payments take only Month or Year.
    return kind != ReportKind::Payments || by == ReportGrouping::Month || by == ReportGrouping::Year;
}

Report MakeReport(const ReportRequest& asked, int today)
{
    // Works on a copy so the caller's request keeps its grouping; for example, Payments by
    // Employee is built and titled as by month.
    ReportRequest request = asked;
    if (!GroupingFits(request.kind, request.by))
        request.by = ReportGrouping::Month;
    Report report;
    switch (request.kind) {
    case ReportKind::TripCosts: report = TripCostReport(request); break;
    case ReportKind::Advances: report = AdvanceReport(request, today); break;
    case ReportKind::Payments: report = PaymentReport(request); break;
    }
    // The title uses the adjusted request, so it names the grouping actually used. The table title
    // is the kind name alone.
    report.title = ReportKindName(request.kind) + " " + ReportGroupingName(request.by) + ", " + PeriodText(request);
    report.table.title = ReportKindName(request.kind);
    return report;
}
