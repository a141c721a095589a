#include "text/ui/TzunAmountEdit.h"

#include "platform/Messages.h"
#include "text/MoneyText.h"
#include "text/ui/FieldFocus.h"


namespace {
const char* kHint = "Wpisz kwotę, np. 1234,56 albo 1 234,56 zł; 45 gr to 0,45 zł.";
}

TzunAmountEdit::TzunAmountEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    setToolTip(QString::fromUtf8(kHint));
    connect(this, &QLineEdit::textChanged, this, [this] {
        ShowState();
        if (const Money value = Value(); value != lastValue_) {
            lastValue_ = value;
            Q_EMIT amountChanged(value);
        }
    });
    // An amount typed in a short form is shown in the field's form once the user leaves it.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (const auto amount = Amount(); amount && text() != setText_)
            SetAmount(*amount);
    });
}

TzunAmountEdit::TzunAmountEdit(const QString& caption, QWidget* parent) : TzunAmountEdit(parent) { caption_ = caption; }

void TzunAmountEdit::SetRules(const AmountRules& rules)
{
    rules_ = rules;
    ShowState();
}

void TzunAmountEdit::SetNegativeAllowed(bool allowed)
{
    rules_.negativeAllowed = allowed;
    ShowState();
}

void TzunAmountEdit::SetFramed(bool framed)
{
    const auto amount = Amount();
    framed_ = framed;
    if (amount)
        SetAmount(*amount);
}

void TzunAmountEdit::SetPlain(bool plain)
{
    const auto amount = Amount();
    plain_ = plain;
    if (amount)
        SetAmount(*amount);
}

QString TzunAmountEdit::TextOf(Money amount) const
{
    const QString shown = plain_ ? PlainTwoDecimals(amount) : MoneyText(amount);
    return framed_ ? "= " + shown + " =" : shown;
}

void TzunAmountEdit::SetAmount(Money amount)
{
    set_ = amount;
    setText_ = TextOf(amount);
    setText(setText_);
}

std::optional<Money> TzunAmountEdit::Amount() const
{
    if (!setText_.isNull() && text() == setText_)
        return set_;
    const TypedAmount typed = Typed();
    if (typed.state != TypedAmount::State::Valid)
        return std::nullopt;
    return typed.amount;
}

QString TzunAmountEdit::Refusal() const
{
    if (HoldsAmount())
        return {};
    return AmountRefusal(Typed(), text(), caption_, rules_);
}

void TzunAmountEdit::ShowState()
{
    const bool accepted = HoldsAmount();
    ShowFieldState(this, accepted, accepted ? QString::fromUtf8(kHint) : Refusal());
}

TzunAmountEdit* TzunAmountEdit::FirstInvalid(QWidget* window)
{
    for (TzunAmountEdit* field : window->findChildren<TzunAmountEdit*>())
        if (!field->HoldsAmount())
            return field;
    return nullptr;
}

bool TzunAmountEdit::RefuseInvalid(QWidget* window)
{
    TzunAmountEdit* field = FirstInvalid(window);
    if (!field)
        return false;
    Warn("!" + field->Refusal());
    FocusRefusedField(window, field);
    return true;
}
