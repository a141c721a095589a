#pragma once
#include "text/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The clock of business trips, shared by the domestic and the foreign calculator. Times typed are
// Polish wall-clock time (Europe/Warsaw, whatever the computer's zone); a trip lasts the real time
// between them, so the night of a clock change counts 23 or 25 hours. "Wall" minutes are counted
// from the day-number origin (30 December 1899), "real" minutes since the Unix epoch.
namespace trip_clock {
inline constexpr qint64 kDay = 24 * 60;

qint64 FloorDiv(qint64 a, qint64 b);
qint64 MinuteOf(double dateTime);  // a day number with the time in the fraction, in wall minutes
double DateTimeOfMinute(qint64 wallMinute);
QDate DateOfMinute(qint64 wallMinute);
qint64 RealMinute(qint64 wallMinute);
qint64 WallMinute(qint64 realMinute);

// "12-03-2024 8:05" of a wall minute; "2 doby 3 godz. 5 min." of a length.
QString When(qint64 wallMinute);
QString Span(qint64 minutes);

// percent of an amount, to the ten-thousandth (the rates have whole cents, the percents are whole).
Money Percent(Money base, double percent);

// The rate over the real minutes [start, end): each part at the rate in force on its Polish
// calendar day (a new rate takes effect at midnight), weighted by its length. parts gets
// "rate × time" of each part when the rate changes inside (text made by rateText).
Money RateWeightedByTime(qint64 start, qint64 end, const std::function<Money(const QDate&)>& rateOn,
                         const std::function<QString(Money)>& rateText, QStringList& parts);
}  // namespace trip_clock
