#include "trips/ui/TripFields.h"

#include "text/MoneyText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
constexpr double kAmountLimit = 2147483647;

// A field left empty (or holding only the currency) means no amount: 0 zł.
bool EmptyAmount(QString text)
{
    text.remove(QStringLiteral("zł")).remove(' ').remove(QChar(0x00A0));
    return text.isEmpty();
}
}

TripAmountField::TripAmountField(QWidget* parent) : QDoubleSpinBox(parent)
{
    setDecimals(4);
    setRange(-kAmountLimit, kAmountLimit);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
}

QString TripAmountField::textFromValue(double value) const
{
    // Shown to the grosz; the value behind keeps its ten-thousandths.
    return MoneyText(Money::FromDouble(value));
}

double TripAmountField::valueFromText(const QString& text) const
{
    // The text of the current value reads back as the value itself, so leaving the field does not
    // round away what lies beyond the grosz.
    if (text == textFromValue(value()))
        return value();
    if (EmptyAmount(text))
        return 0;
    return ParseMoney(text, Money::FromDouble(value())).ToDouble();
}

QValidator::State TripAmountField::validate(QString& text, int& pos) const
{
    static const QRegularExpression allowed(QStringLiteral("^[-+0-9 \\x{00A0},.złgr]*$"));
    if (!allowed.match(text).hasMatch())
        return QValidator::Invalid;
    if (EmptyAmount(text))
        return QValidator::Acceptable;
    const Money parsed = ParseMoney(text, Money::FromUnits(std::numeric_limits<qint64>::min()));
    if (parsed == Money::FromUnits(std::numeric_limits<qint64>::min()))
        return QValidator::Intermediate;
    return std::fabs(parsed.ToDouble()) <= kAmountLimit ? QValidator::Acceptable : QValidator::Invalid;
}

void TripAmountField::focusOutEvent(QFocusEvent* event)
{
    const bool emptied = EmptyAmount(lineEdit()->text());
    QDoubleSpinBox::focusOutEvent(event);
    // An emptied field shows the 0 it now holds.
    if (emptied)
        lineEdit()->setText(textFromValue(value()));
}

TripHourField::TripHourField(QWidget* parent) : QSpinBox(parent)
{
    setRange(-9999, 9999);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString TripHourField::textFromValue(int value) const
{
    const QString digits = QString::number(std::abs(value)).rightJustified(4, '0');
    return (value < 0 ? "-" : "") + digits.left(digits.size() - 2) + ":" + digits.right(2);
}

int TripHourField::valueFromText(const QString& text) const
{
    QString digits = text;
    digits.remove(':').remove(' ');
    return digits.toInt();
}

QValidator::State TripHourField::validate(QString& text, int& pos) const
{
    static const QRegularExpression allowed(QStringLiteral("^-?[0-9]{0,4}:?[0-9]{0,2}$"));
    if (!allowed.match(text).hasMatch())
        return QValidator::Invalid;
    QString digits = text;
    digits.remove(':').remove('-');
    return digits.isEmpty() || digits.size() > 4 ? QValidator::Intermediate : QValidator::Acceptable;
}

QWidget* DayAndHourRow(TripDateField* day, TripHourField* hour)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("dzień:"));
    layout->addWidget(day, 1);
    layout->addWidget(new QLabel("godzina:"));
    layout->addWidget(hour);
    hour->setMaximumWidth(70);
    return row;
}
