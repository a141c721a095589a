#include "payments/ui/JournalFields.h"

#include "platform/Clock.h"
#include "text/MoneyText.h"

#include <QRegularExpression>
#include <cmath>

namespace {
constexpr qint64 kLargestAmount = 2147483647;

void Mark(QLineEdit& field, bool valid, const QString& hint)
{
    field.setStyleSheet(valid ? QString() : QString("QLineEdit { background: #ffd6d6; color: #a00000; }"));
    field.setToolTip(valid ? QString() : hint);
}
}  // namespace

std::optional<double> ParseJournalDate(const QString& text)
{
    static const QRegularExpression dayFirst("^\\s*(\\d{1,2})[-./ ](\\d{1,2})[-./ ](\\d{4})\\s*$");
    static const QRegularExpression yearFirst("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$");
    QDate date;
    if (const auto m = dayFirst.match(text); m.hasMatch())
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    else if (const auto y = yearFirst.match(text); y.hasMatch())
        date = QDate(y.captured(1).toInt(), y.captured(2).toInt(), y.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return DayNumber(date);
}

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
    setText(MoneyText(amount));
    Check();
}

std::optional<Money> JournalAmountField::Amount() const
{
    try {
        const Money amount = ParseMoneyStrict(text().trimmed());
        if (std::llabs(amount.WholeZlote()) > kLargestAmount)
            return std::nullopt;
        return amount;
    } catch (...) {
        return std::nullopt;
    }
}

void JournalAmountField::Check() { Mark(*this, Amount().has_value(), "To nie jest kwota."); }

JournalDateField::JournalDateField(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText("dd-mm-rrrr");
    connect(this, &QLineEdit::textEdited, this, [this] { Check(); });
}

void JournalDateField::SetDate(double date)
{
    timeOfDay_ = date - std::floor(date);
    setText(date == 0 ? QString() : DateOfValue(date).toString("dd-MM-yyyy"));
    Check();
}

std::optional<double> JournalDateField::Date() const
{
    if (text().trimmed().isEmpty())
        return 0.0;
    const auto day = ParseJournalDate(text());
    if (!day)
        return std::nullopt;
    return *day + timeOfDay_;
}

void JournalDateField::Check() { Mark(*this, Date().has_value(), "To nie jest data (dzień-miesiąc-rok)."); }
