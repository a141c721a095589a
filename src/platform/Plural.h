#pragma once
#include <QString>

// The one rule for counts in the program's texts ("1 pozycja", "3 pozycje", "5 pozycji", "22 pozycje",
// "112 pozycji"): the noun form that agrees with a count: one for 1; many for 10 to 20 and for
// numbers ending in 12, 13 or 14; few for the other numbers ending in 2, 3 or 4; many for the rest
// (and for 0).
QString PluralNoun(qint64 count, const QString& one, const QString& few, const QString& many);

// The count followed by the agreeing noun: CountText(3, "pozycja", "pozycje", "pozycji") is "3 pozycje".
QString CountText(qint64 count, const QString& one, const QString& few, const QString& many);

// "1 pozycja", "3 pozycje", "5 pozycji", "22 pozycje", "112 pozycji".
QString ItemCountText(qint64 count);
// The same as the object of a sentence ("baza zawiera 1 pozycję").
QString ItemCountObjectText(qint64 count);
