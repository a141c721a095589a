#include "text/DateEntry.h"

#include <QRegularExpression>

namespace {
// Day numbers count from 30 December 1899, which stands for "no date"; earlier years are typing errors.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;

TypedDate Checked(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid() || year < kFirstYear || year > kLastYear)
        return {TypedDate::State::Invalid, {}};
    return {TypedDate::State::Valid, date};
}
}  // namespace

TypedDate ParseTypedDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{1,2})\\s*[-./ ]\\s*(\\d{1,2})\\s*[-./ ]\\s*(\\d{2}|\\d{4})$"));
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})\\s*[-./]\\s*(\\d{1,2})\\s*[-./]\\s*(\\d{1,2})$"));
    if (const auto m = dayFirst.match(trimmed); m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            year += 2000;
        return Checked(year, m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (const auto m = yearFirst.match(trimmed); m.hasMatch())
        return Checked(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {TypedDate::State::Invalid, {}};
}

QString DateFieldText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("d-MM-yyyy")) : QString();
}
