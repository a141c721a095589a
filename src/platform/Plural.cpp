#include "platform/Plural.h"

QString PluralNoun(qint64 count, const QString& one, const QString& few, const QString& many)
{
    const quint64 c = count < 0 ? 0 - quint64(count) : quint64(count);
    if (c == 1)
        return one;
    const quint64 lastTwo = c % 100;
    if ((c >= 10 && c <= 20) || (lastTwo >= 12 && lastTwo <= 14))
        return many;
    const quint64 last = c % 10;
    return last >= 2 && last <= 4 ? few : many;
}

QString CountText(qint64 count, const QString& one, const QString& few, const QString& many)
{
    return QString::number(count) + ' ' + PluralNoun(count, one, few, many);
}

QString ItemCountText(qint64 count) { return CountText(count, "pozycja", "pozycje", "pozycji"); }
QString ItemCountObjectText(qint64 count) { return CountText(count, "pozycję", "pozycje", "pozycji"); }
