#include "text/AmountEntry.h"

#include "text/MoneyText.h"
#include "text/Separators.h"

#include <QRegularExpression>

namespace {
// The text without the equals signs around it, the currency or grosze after it and the spaces
// that group thousands; empty when what is left cannot be an amount.
QString NumberPart(QString text, bool& inGrosze)
{
    text = text.trimmed();
    if (text.startsWith(u'='))
        text.remove(0, 1);
    if (text.endsWith(u'='))
        text.chop(1);
    text = text.trimmed();
    inGrosze = false;
    if (text.endsWith(kCurrencyText, Qt::CaseInsensitive))
        text.chop(kCurrencyText.size());
    else if (text.endsWith(QStringLiteral("gr"), Qt::CaseInsensitive)) {
        text.chop(2);
        inGrosze = true;
    }
    text.remove(kThousandsSeparator).remove(QChar(0x00A0));
    return text;
}

Money GroszeToMoney(Money hundredths)
{
    // Hundredths of the number read, halves away from zero like every rounding to grosze.
    const qint64 units = hundredths.Units();
    const qint64 whole = units / 100;
    const qint64 rest = units % 100;
    return Money::FromUnits(whole + (rest >= 50 ? 1 : rest <= -50 ? -1 : 0));
}
}  // namespace

TypedAmount ParseTypedAmount(const QString& text, const AmountRules& rules)
{
    bool inGrosze = false;
    const QString number = NumberPart(text, inGrosze);
    if (number.isEmpty())
        return text.trimmed().isEmpty() ? TypedAmount{} : TypedAmount{TypedAmount::State::NotAmount, {}};
    const std::optional<Money> read = ParseDecimalMoney(number);
    if (!read) {
        // A number too long for any amount is past the limit, not some other text.
        static const QRegularExpression digits(QStringLiteral("^-?[0-9]+([.,][0-9]*)?$"));
        return {digits.match(number).hasMatch() ? TypedAmount::State::TooLarge : TypedAmount::State::NotAmount, {}};
    }
    const Money amount = inGrosze ? GroszeToMoney(*read) : *read;
    if (amount.IsNegative() && !rules.negativeAllowed)
        return {TypedAmount::State::Negative, {}};
    const qint64 whole = amount.WholeZlote();
    if (whole > rules.largestZlote || whole < -rules.largestZlote)
        return {TypedAmount::State::TooLarge, {}};
    return {TypedAmount::State::Valid, amount};
}

QString AmountRefusal(const TypedAmount& typed, const QString& text, const QString& caption, const AmountRules& rules)
{
    const QString field = QString::fromUtf8("Pole „") + caption + QString::fromUtf8("”: ");
    switch (typed.state) {
    case TypedAmount::State::Valid:
        return {};
    case TypedAmount::State::NotAmount:
        return field + QString::fromUtf8("wpisany tekst nie jest kwotą: ") + text.trimmed()
               + ".\nWpisz kwotę na przykład tak: 1234,56";
    case TypedAmount::State::TooLarge:
        return field + QString::fromUtf8("kwota ") + text.trimmed() + QString::fromUtf8(" jest za duża.\nNajwiększa kwota to ")
               + MoneyText(Money::FromZlote(rules.largestZlote) + Money::FromGrosze(99)) + ".";
    case TypedAmount::State::Negative:
        return field + QString::fromUtf8("kwota nie może być ujemna: ") + text.trimmed() + ".";
    }
    return {};
}
