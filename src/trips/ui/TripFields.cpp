#include "trips/ui/TripFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <cstdlib>

TzunAmountEdit* TripAmount(const QString& name, const QString& caption)
{
    auto* field = new TzunAmountEdit(caption);
    field->setObjectName(name);
    return field;
}

TzunAmountEdit* TripAdvance(const QString& name, const QString& caption)
{
    TzunAmountEdit* field = TripAmount(name, caption);
    field->SetNegativeAllowed(false);
    return field;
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
