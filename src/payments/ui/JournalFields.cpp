#include "payments/ui/JournalFields.h"

#include "platform/Clock.h"

#include <cmath>

void JournalDateField::SetDate(double date)
{
    timeOfDay_ = date - std::floor(date);
    SetValue(date);
}

std::optional<double> JournalDateField::Date() const
{
    if (!HoldsDate())
        return std::nullopt;
    const double day = Value();
    return day == 0 ? 0.0 : day + timeOfDay_;
}
