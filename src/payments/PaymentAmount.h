#pragma once
#include "text/Money.h"

#include <QString>

// The amount of a payment as forms and electronic files write it. The amount is rounded to whole
// grosze once, and figures, words and file fields all derive from that one value, so that no form
// shows "12,100" for 12,9960 zł.

// Whole grosze of the amount, halves upwards (also beyond the range RoundToGrosze leaves alone).
qint64 GroszeOf(Money amount);
// The rounded amount itself.
Money PaymentAmount(Money amount);

struct AmountSplit {
    QString zlote;   // "1234", "0", "-3"
    QString grosze;  // always two digits: "05"
};
AmountSplit SplitAmount(Money amount);

// "1234,56": the decimal comma whatever the machine's locale, no grouping.
QString AmountFigures(Money amount);
