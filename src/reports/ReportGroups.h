#pragma once
#include "reports/Report.h"

#include <QMap>
#include <QString>

// Rows of a report by their grouping: the key that orders them and the label shown.
struct GroupKey {
    QString sortKey;
    QString label;
    bool operator<(const GroupKey& other) const { return sortKey < other.sortKey; }
};

// Months as "2024-03", years as "2024", names as written (ordered without regard to letter case);
// no date and no name are "(brak)", listed last.
GroupKey GroupOf(ReportGrouping by, int day, const QString& employee, const QString& destination);
bool InPeriod(const ReportRequest& request, int day);
// Whether the text holds the part, letter case ignored; an empty part fits every text.
bool ContainsPart(const QString& text, const QString& part);
// "1-01-2024 – 31-03-2024", "od 1-01-2024", "do 31-03-2024" or "wszystkie daty".
QString PeriodText(const ReportRequest& request);
