#pragma once
#include "text/Money.h"

#include <QString>

// An amount typed into an amount field. The whole text must be an amount: digits with a decimal
// comma or point, spaces between thousands, an optional sign, an optional "zł" after it, or "gr"
// for grosze ("45 gr" = 0,45 zł), optionally between equals signs ("= 1 234,50 zł =", as the
// transfer shows it). An empty field is zero. Anything else is not an amount and never stands for
// some other amount: "12abc" is not 12 zł, and an amount past the field's limit is not clamped.
struct AmountRules {
    qint64 largestZlote = 2147483647;  // the largest whole złote either way; grosze above it still fit
    bool negativeAllowed = true;
};

struct TypedAmount {
    enum class State { Valid, NotAmount, TooLarge, Negative };
    State state = State::Valid;
    Money amount;  // set when Valid
};

TypedAmount ParseTypedAmount(const QString& text, const AmountRules& rules);

// Why the text of a field captioned so is refused, in Polish, naming the field; empty when valid.
QString AmountRefusal(const TypedAmount& typed, const QString& text, const QString& caption, const AmountRules& rules);
