#include "payments/ui/JournalFields.h"

#include "platform/Clock.h"
#include "text/MoneyText.h"

#include <cmath>

namespace {
constexpr qint64 kLargestAmount = 2147483647;

void Mark(QLineEdit& field, bool valid, const QString& hint)
{
    field.setStyleSheet(valid ? QString() : QString("QLineEdit { background: #ffd6d6; color: #a00000; }"));
    field.setToolTip(valid ? QString() : hint);
}
}  // namespace

JournalAmountField::JournalAmountField(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::textEdited, this, [this] { Check(); });
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (const auto amount = Amount())
            SetAmount(*amount);
    });
}

void JournalAmountField::SetAmount(Money amount)
{
    setText(framed_ ? "= " + MoneyText(amount) + " =" : MoneyText(amount));
    Check();
}

std::optional<Money> JournalAmountField::Amount() const
{
    try {
        QString typed = text().trimmed();
        if (typed.startsWith('='))
            typed.remove(0, 1);
        if (typed.endsWith('='))
            typed.chop(1);
        const Money amount = ParseMoneyStrict(typed.trimmed());
        if (std::llabs(amount.WholeZlote()) > kLargestAmount)
            return std::nullopt;
        return amount;
    } catch (...) {
        return std::nullopt;
    }
}

void JournalAmountField::SetFramed(bool framed)
{
    framed_ = framed;
    if (const auto amount = Amount())
        SetAmount(*amount);
}

void JournalAmountField::Check() { Mark(*this, Amount().has_value(), "To nie jest kwota."); }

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
