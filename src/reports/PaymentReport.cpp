/*
 * Sums the amounts of the journal entries in the requested period by payment kind, per month or
 * year group and in total, and shows them as a table with a total column and a line chart.
 * ColumnOfKind maps each entry's kind to one of five money columns or drops it. PaymentSums holds
 * the five sums and appends their total when it builds a row.
 */
#include "reports/ReportBuilders.h"
#include "reports/ReportGroups.h"

#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TaxPayment.h"
#include "storage/ZunList.h"

#include <array>
#include <map>

namespace {
// The columns of the payments, in order.
enum PaymentColumn { Transfers, Kp, Kw, Zus, Tax, PaymentColumns };

// The tests run in this order, so a kind that is both a tax and a ZUS kind counts as tax; a kind
// that fits none returns -1 and is skipped.
int ColumnOfKind(int kind)
{
    if (IsTaxKind(kind))
        return Tax;
    if (IsZusKind(kind))
        return Zus;
    if (kind == kKindKP)
        return Kp;
    if (kind == kKindKW)
        return Kw;
    if (KindCategory(kind) == "przelew")
        return Transfers;
    return -1;
}

struct PaymentSums {
    std::array<Money, PaymentColumns> sums{};
    QList<SheetValue> Row(const QString& label) const
    {
        QList<SheetValue> row{label};
        Money all;
        for (Money sum : sums) {
            row << sum;
            all += sum;
        }
        return row << all;
    }
};
}  // namespace


// Every payment of the journal of documents by its kind: transfers (domestic and foreign), cash
// slips in and out, social-insurance and tax payments; the date of the document decides its period.
Report PaymentReport(const ReportRequest& request)
{
    std::map<GroupKey, PaymentSums> groups;
    PaymentSums total;
    tZunList& journal = JournalBase();
    for (int k = 0; k < journal.Count(); ++k) {
        const auto* entry = journal.ViewAs<TDziennikItem>(k);
        // An entry that ViewAs does not give (null) gets column -1 and is skipped before its
        // amount is read.
        const int column = entry ? ColumnOfKind(entry->Kind()) : -1;
        // A date of 0 or less becomes day 0, and InPeriod then decides on it like on any other
        // day.
        const int day = entry && entry->DocDate() > 0 ? int(entry->DocDate()) : 0;
        if (column < 0 || !InPeriod(request, day))
            continue;
        // Employee and destination are passed empty because only month and year groupings reach
        // this builder, as MakeReport sees to.
        groups[GroupOf(request.by, day, {}, {})].sums[size_t(column)] += entry->Amount();
        total.sums[size_t(column)] += entry->Amount();
    }
    Report report;
    SheetTable& table = report.table;
    using K = SheetColumnKind;
    table.columns = {{GroupColumnTitle(request.by), K::Text}, {"Przelewy", K::Money}, {"KP", K::Money},
                     {"KW", K::Money}, {"ZUS", K::Money}, {"Podatki", K::Money}, {"Razem", K::Money}};
    for (const auto& [key, sums] : groups)
        table.rows << sums.Row(key.label);
    table.total = total.Row("Razem");
    // Columns 1-5 are the five kinds; the Razem column at 6 stays out of the chart. Lines are
    // ordered, so they show every period.
    report.chart = ChartOfRows(table, {1, 2, 3, 4, 5}, ReportChart::Shape::Lines, true, "Płatności według rodzajów, zł");
    return report;
}
