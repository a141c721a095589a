#include "persons/ui/OptionalDateField.h"

#include "platform/Clock.h"

#include <QKeyEvent>
#include <cmath>

namespace {
const QDate kNoDate(1900, 1, 1);
}  // namespace

OptionalDateField::OptionalDateField(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat("d-MM-yyyy");
    setMinimumDate(kNoDate);
    setSpecialValueText(" ");
    setDate(kNoDate);
    setToolTip("Klawisz Delete usuwa datę.");
}

double OptionalDateField::Value() const { return date() == kNoDate ? 0 : DayNumber(date()); }

void OptionalDateField::SetValue(double dateTime)
{
    setDate(std::trunc(dateTime) == 0 ? kNoDate : DateOfDayNumber(int(std::trunc(dateTime))));
}

void OptionalDateField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        setDate(kNoDate);
        return;
    }
    QDateEdit::keyPressEvent(event);
}
