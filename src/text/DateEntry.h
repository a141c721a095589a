#pragma once
#include <QDate>
#include <QString>

// A date typed into a date field. The user types day, month and year in this order, separated by
// "-", ".", "/" or blanks ("15-03-2024", "7.11.2024"); a two-digit year means 20yy. A year-first
// date ("2024-03-15") is taken as well. Empty text means "no date"; anything else is not a date and
// is never turned into some other date.
struct TypedDate {
    enum class State { Empty, Valid, Invalid };
    State state = State::Empty;
    QDate date;  // set when Valid
};

TypedDate ParseTypedDate(const QString& text);

// The text a date field shows for a date: "7-11-2024"; empty for no date.
QString DateFieldText(const QDate& date);
