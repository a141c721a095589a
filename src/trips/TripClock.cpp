#include "trips/TripClock.h"

#include "platform/Clock.h"
#include "platform/Plural.h"
#include "text/DateText.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace trip_clock {
namespace {
const QTimeZone& PolishTime()
{
    static const QTimeZone zone = QTimeZone("Europe/Warsaw").isValid() ? QTimeZone("Europe/Warsaw") : QTimeZone::utc();
    return zone;
}
}  // namespace

qint64 FloorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
qint64 MinuteOf(double dateTime) { return std::llround(dateTime * kDay); }
double DateTimeOfMinute(qint64 wallMinute) { return double(wallMinute) / kDay; }
QDate DateOfMinute(qint64 wallMinute) { return DateOfDayNumber(int(FloorDiv(wallMinute, kDay))); }

qint64 RealMinute(qint64 wall)
{
    const qint64 inDay = wall - FloorDiv(wall, kDay) * kDay;
    const QDateTime t(DateOfMinute(wall), QTime(int(inDay / 60), int(inDay % 60)), PolishTime());
    return t.toSecsSinceEpoch() / 60;
}

qint64 WallMinute(qint64 real)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(real * 60, PolishTime());
    return qint64(DayNumber(t.date())) * kDay + t.time().hour() * 60 + t.time().minute();
}

QString When(qint64 wallMinute)
{
    const qint64 inDay = wallMinute - FloorDiv(wallMinute, kDay) * kDay;
    return ShortDate(DateTimeOfMinute(wallMinute)) + QString(" %1:%2").arg(inDay / 60).arg(inDay % 60, 2, 10, QChar('0'));
}

QString Span(qint64 minutes)
{
    QStringList parts;
    if (const qint64 days = minutes / kDay)
        parts << QString::number(days) + " " + PluralNoun(days, "doba", "doby", "dób");
    parts << QString("%1 godz. %2 min.").arg(minutes % kDay / 60).arg(minutes % 60);
    return parts.join(' ');
}

Money Percent(Money base, double percent) { return Money::FromUnits(std::llround(double(base.Units()) * percent / 100.0)); }

Money RateWeightedByTime(qint64 start, qint64 end, const std::function<Money(const QDate&)>& rateOn,
                         const std::function<QString(Money)>& rateText, QStringList& parts)
{
    __int128 weighted = 0;
    QList<std::pair<Money, qint64>> pieces;
    for (qint64 s = start; s < end;) {
        const qint64 wallDay = FloorDiv(WallMinute(s), kDay);
        const qint64 e = std::min(end, RealMinute((wallDay + 1) * kDay));
        const Money rate = rateOn(DateOfMinute(wallDay * kDay));
        weighted += __int128(rate.Units()) * (e - s);
        if (!pieces.isEmpty() && pieces.back().first == rate)
            pieces.back().second += e - s;
        else
            pieces.append({rate, e - s});
        s = e;
    }
    if (pieces.size() > 1)
        for (const auto& [rate, minutes] : pieces)
            parts << rateText(rate) + " × " + Span(minutes);
    const qint64 length = std::max<qint64>(end - start, 1);
    return Money::FromUnits(qint64((weighted * 2 + length) / (length * 2)));
}
}  // namespace trip_clock
