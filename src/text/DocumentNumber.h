#pragma once
#include <QString>

// A document number: prefix + counter + suffix, where the prefix and the suffix are date patterns
// filled with the document's date ("d", "m" and "y" sequences become day, month and year, "/" the
// separator "/", text in double quotes stays as it is). The letters c, h, t, n, s, a and p, in either
// case, always stay letters, even outside quotes. With the prefix "DEL/" in double quotes and the
// suffix "/yyyy": DEL/12/2002.
QString ComposeDocumentNumber(const QString& prefix, const QString& counter, const QString& suffix, double date);
// The counter of number when it was composed from these patterns for that date; 0 when it was not.
int CounterOfDocumentNumber(const QString& number, const QString& prefix, const QString& suffix, double date);
