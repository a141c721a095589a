#pragma once
#include "text/Money.h"
#include "text/ui/TzunDateEdit.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

// The field kinds of the trip windows.

// An amount in złoty shown as "1 234,50 zł"; typed values are read as numbers and kept to 1/10000 zł.
class TripAmountField : public QDoubleSpinBox {
public:
    explicit TripAmountField(QWidget* parent = nullptr);
    Money Amount() const { return Money::FromDouble(value()); }
    void SetAmount(Money amount) { setValue(amount.ToDouble()); }

protected:
    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override {}
    void focusOutEvent(QFocusEvent* event) override;
};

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
