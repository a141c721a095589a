#pragma once
#include "text/Money.h"

#include <QLineEdit>
#include <optional>

// The entry dialog's typed fields. A text that is not a value is marked in red and kept as typed,
// never silently turned into another value; Value() is none until it is corrected.

// An amount shown as "1 234,50 zł"; up to 2147483647 zł either way.
class JournalAmountField : public QLineEdit {
public:
    explicit JournalAmountField(QWidget* parent = nullptr);
    void SetAmount(Money amount);
    std::optional<Money> Amount() const;  // an empty field is zero

private:
    void Check();
};

// A date typed as day-month-year ("15-03-2024", "7.11.2024", "7/11/2024"); empty for no date.
class JournalDateField : public QLineEdit {
public:
    explicit JournalDateField(QWidget* parent = nullptr);
    void SetDate(double date);
    std::optional<double> Date() const;  // 0 for an empty field; the time of day of the old value is kept

private:
    void Check();
    double timeOfDay_ = 0;
};

// Reads "15-03-2024" and the like; none for anything that is not a real date.
std::optional<double> ParseJournalDate(const QString& text);
