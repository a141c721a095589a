#pragma once
#include "text/Money.h"
#include "text/ui/TzunAmountEdit.h"
#include "text/ui/TzunDateEdit.h"

#include <optional>

// The entry dialog's typed fields. A text that is not a value is marked in red and kept as typed,
// never silently turned into another value; Value() is none until it is corrected.

// The entry's date: the program's date field, keeping the time of day of the stored value.
class JournalDateField : public TzunDateEdit {
public:
    using TzunDateEdit::TzunDateEdit;
    void SetDate(double date);
    std::optional<double> Date() const;  // 0 for an empty field; none for text that is not a date

private:
    double timeOfDay_ = 0;
};
