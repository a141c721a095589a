/*
 * Groups and filters report rows by a ReportRequest. GroupOf gives each row a key whose sortKey
 * orders the groups in a std::map and whose label is shown. InPeriod and ContainsPart test a row's
 * date and texts against the request, and PeriodText words the chosen period. Rows without a name
 * or a date share one key that sorts after all others.
 */
#include "reports/ReportGroups.h"

#include "platform/Clock.h"

#include <QDate>

namespace {
const QString kNone = QStringLiteral("(brak)");
// As a sortKey, the single code unit U+FFFF compares above any key whose first unit is lower, so
// the "(brak)" group comes last.
const QString kLast = QStringLiteral("\uffff");

GroupKey NameKey(const QString& name)
{
    // Case folding puts "Kowalski" and "kowalski" in one group. The label keeps the writing of
    // whichever row made the key first.
    return name.isEmpty() ? GroupKey{kLast, kNone} : GroupKey{name.toCaseFolded(), name};
}

QString DayText(int day) { return DateOfDayNumber(day).toString("d-MM-yyyy"); }
}  // namespace

GroupKey GroupOf(ReportGrouping by, int day, const QString& employee, const QString& destination)
{
    switch (by) {
    case ReportGrouping::Employee: return NameKey(employee);
    case ReportGrouping::Destination: return NameKey(destination);
    case ReportGrouping::Month:
    // A month key such as "2024-03" sorts in time order as plain text, so the same string serves
    // as both key and label.
    case ReportGrouping::Year: {
        if (day <= 0)
            return {kLast, kNone};
        const QDate date = DateOfDayNumber(day);
        const QString text = by == ReportGrouping::Month ? date.toString("yyyy-MM") : date.toString("yyyy");
        return {text, text};
    }
    }
    return {kLast, kNone};
}

bool InPeriod(const ReportRequest& request, int day)
{
    // With neither bound set, even rows with day 0 pass. Once either bound is set, a row without a
    // date is left out. Example: from=100, to=0 keeps day 150 and drops days 0 and 99.
    if (request.from == 0 && request.to == 0)
        return true;
    return day > 0 && (request.from == 0 || day >= request.from) && (request.to == 0 || day <= request.to);
}

bool ContainsPart(const QString& text, const QString& part)
{
    return part.trimmed().isEmpty() || text.contains(part.trimmed(), Qt::CaseInsensitive);
}

QString PeriodText(const ReportRequest& request)
{
    if (request.from && request.to)
        return DayText(request.from) + " – " + DayText(request.to);
    if (request.from)
        return "od " + DayText(request.from);
    if (request.to)
        return "do " + DayText(request.to);
    return "wszystkie daty";
}
