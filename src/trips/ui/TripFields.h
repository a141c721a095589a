#pragma once
#include "text/Money.h"
#include "text/ui/TzunAmountEdit.h"
#include "text/ui/TzunDateEdit.h"

#include <QSpinBox>

// The field kinds of the trip windows.

// The trip windows' amounts: the program's amount field, named for the window and captioned as
// its label reads (without the colon). Expenses may be negative (a correction); an advance never is.
TzunAmountEdit* TripAmount(const QString& name, const QString& caption);
TzunAmountEdit* TripAdvance(const QString& name, const QString& caption);

// The trip windows use the program's date field.
using TripDateField = TzunDateEdit;

// A time of day typed as the number hhmm and shown as "07:30".
class TripHourField : public QSpinBox {
public:
    explicit TripHourField(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
};

// A day field and an hour field side by side, captioned "dzień:" and "godzina:".
QWidget* DayAndHourRow(TripDateField* day, TripHourField* hour);
