#pragma once
#include "text/Money.h"
#include "text/ui/TzunDateEdit.h"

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
    // Shows the amount between equals signs, "= 1 234,50 zł =" (the transfer's amount); typed text
    // is read with or without them.
    void SetFramed(bool framed);

private:
    void Check();
    bool framed_ = false;
};

// The entry's date: the program's date field, keeping the time of day of the stored value.
class JournalDateField : public TzunDateEdit {
public:
    using TzunDateEdit::TzunDateEdit;
    void SetDate(double date);
    std::optional<double> Date() const;  // 0 for an empty field; none for text that is not a date

private:
    double timeOfDay_ = 0;
};
