#include "text/ui/TzunDateEdit.h"

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "text/DateEntry.h"
#include "text/ui/FieldFocus.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
const char* kHint = "Wpisz datę jako dzień-miesiąc-rok, np. 15-03-2024. Klawisz Delete usuwa datę.";
}

TzunDateEdit::TzunDateEdit(QWidget* parent) : QLineEdit(parent)
{
    setToolTip(QString::fromUtf8(kHint));
    setPlaceholderText("dd-mm-rrrr");
    QAction* calendar = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    calendar->setObjectName("aKalendarz");
    calendar->setToolTip("Kalendarz");
    connect(calendar, &QAction::triggered, this, [this] { OpenCalendar(); });
    connect(this, &QLineEdit::textChanged, this, [this] {
        ShowState();
        if (const double value = Value(); value != lastValue_) {
            lastValue_ = value;
            Q_EMIT valueChanged(value);
        }
    });
}

double TzunDateEdit::Value() const
{
    const TypedDate typed = ParseTypedDate(text());
    return typed.state == TypedDate::State::Valid ? DayNumber(typed.date) : 0;
}

void TzunDateEdit::SetValue(double dateTime)
{
    const int day = int(std::trunc(dateTime));
    setText(day == 0 ? QString() : DateFieldText(DateOfDayNumber(day)));
}

QSize TzunDateEdit::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    const int button = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 8;
    const int text = fontMetrics().horizontalAdvance("00-00-0000") + textMargins().left() + textMargins().right();
    size.setWidth(std::max(size.width(), text + button + 12));
    return size;
}

bool TzunDateEdit::HoldsDate() const { return ParseTypedDate(text()).state != TypedDate::State::Invalid; }

void TzunDateEdit::ShowState()
{
    const bool accepted = HoldsDate();
    ShowFieldState(this, accepted, (accepted ? QString() : QString("To nie jest data. ")) + QString::fromUtf8(kHint));
}

void TzunDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        clear();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TzunDateEdit::focusOutEvent(QFocusEvent* event)
{
    // A date typed in a short form is shown in the program's form once the user leaves the field.
    const TypedDate typed = ParseTypedDate(text());
    if (typed.state == TypedDate::State::Valid && DateFieldText(typed.date) != text())
        setText(DateFieldText(typed.date));
    QLineEdit::focusOutEvent(event);
}

void TzunDateEdit::OpenCalendar()
{
    auto* popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName("kalendarz");
    calendar->setFirstDayOfWeek(Qt::Monday);
    const TypedDate typed = ParseTypedDate(text());
    calendar->setSelectedDate(typed.state == TypedDate::State::Valid ? typed.date : Today());
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar);
    connect(calendar, &QCalendarWidget::activated, this, [this, popup](QDate date) {
        setText(DateFieldText(date));
        popup->close();
    });
    connect(calendar, &QCalendarWidget::clicked, this, [this, popup](QDate date) {
        setText(DateFieldText(date));
        popup->close();
    });
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus();
}

TzunDateEdit* TzunDateEdit::FirstInvalid(QWidget* window)
{
    for (TzunDateEdit* field : window->findChildren<TzunDateEdit*>())
        if (!field->HoldsDate())
            return field;
    return nullptr;
}

bool TzunDateEdit::RefuseInvalid(QWidget* window)
{
    TzunDateEdit* field = FirstInvalid(window);
    if (!field)
        return false;
    Warn("!Wpisany tekst nie jest datą: " + field->text() + ". " + QString::fromUtf8(kHint));
    FocusRefusedField(window, field);
    return true;
}
