#include "forms/FormTexts.h"

#include "forms/BoxField.h"
#include "payments/PaymentAmount.h"
#include "persons/AccountNumber.h"
#include "persons/NumberChecks.h"
#include "persons/TDane.h"
#include "printing/PrintSettings.h"
#include "text/MoneyText.h"
#include "text/NumberWords.h"

namespace {
bool IsTransferFormKind(int kind) { return kind == 0 || kind == 22 || (kind >= 26 && kind <= 29); }

QString GroupsOfFour(const QString& digits)
{
    QString out;
    for (int i = 0; i < digits.size(); i += 4)
        out += (i ? QStringLiteral(" ") : QString()) + digits.mid(i, 4);
    return out;
}
}  // namespace

QString FiguresForKind(int kind, Money amount)
{
    const QString figures = AmountFigures(amount);
    switch (kind) {
    case 0: case 22: case 26: case 27: case 28: case 29: return figures;
    case 1: case 2: case 4: case 5: return '=' + figures + '=';
    case 6: return "PLN =" + figures + '=';
    case 7: case 8: case 11: case 12: return QString::fromUtf8("zł = ") + figures + " =";
    case 30: case 31: case 32: return "PLN " + figures;
    default: return MoneyText(PaymentAmount(amount));
    }
}

QString WordsForKind(int kind, Money amount)
{
    const Money rounded = PaymentAmount(amount);
    return IsTransferFormKind(kind) ? AmountInDigitWords(rounded, false) : AmountInWords(rounded);
}

QString DepositWords(Money amount, bool groszeAsFraction)
{
    return AmountInDigitWords(PaymentAmount(amount), groszeAsFraction);
}

TitleLines SplitFormTitle(const QString& title)
{
    if (title.size() <= 50)
        return {title, {}};
    if (title.size() <= 100) {
        const qsizetype blank = title.left(51).lastIndexOf(' ');
        if (blank > 0) {
            QString rest = title.mid(blank + 1);
            while (rest.startsWith(' '))
                rest.remove(0, 1);
            if (rest.size() <= 50)
                return {title.left(blank), rest};
        }
    }
    return {title.left(50), title.mid(50, 50)};
}

QString FormAddressLine(const TDane& d)
{
    if (d.Adres.isEmpty() && d.Kod.isEmpty() && d.Miasto.isEmpty())
        return {};
    return QString("%1, %2 %3").arg(d.Adres, d.Kod, d.Miasto);
}

FormAccount LayoutFormAccount(const QString& account, const PrintSettings& o)
{
    FormAccount a;
    const TBankSkladnikiNumeruKonta parts = SplitAccountNumber(account);
    a.checkDigits = parts.KontrolneCyfry;
    a.sortCode = parts.NumerBanku;
    const QString partDigits = DigitsOf(parts.Konto);
    a.accountPart = parts.KontrolneCyfry.isEmpty() ? parts.Konto : partDigits;
    if (o.accountOldSplit) {
        a.oldSplit = true;
        return a;
    }
    if (parts.KontrolneCyfry.isEmpty()) {
        a.olderForm = true;
        a.text = account;
        return a;
    }
    if (o.ibanGroupsOf4)
        a.text = a.checkDigits + ' ' + GroupsOfFour(a.sortCode) + ' ' + GroupsOfFour(partDigits);
    else if (o.ibanContinuous)
        a.text = a.checkDigits + a.sortCode + partDigits;
    else
        a.text = a.checkDigits + ' ' + a.sortCode + ' ' + GroupsOfFour(partDigits);
    return a;
}

QString ConfirmationAccountText(const QString& account)
{
    QString t = account;
    t.replace(QChar(0x2014), QChar(0x2013));
    t.replace('-', QString(QChar(0x2013)) + ' ');
    while (t.contains("  "))
        t.replace("  ", " ");
    return t;
}

QString FormCase(const QString& text, const PrintSettings& o)
{
    return o.redCapitals ? UpperCaseForBoxes(text) : text;
}

QString FormIdentifier(QChar typeLetter, const QString& identifier)
{
    switch (typeLetter.toUpper().unicode()) {
    case 'N': case 'R': case 'P': return DigitsOf(identifier);
    case '1': case '2': {
        QString kept;
        for (QChar c : identifier)
            if (c.isLetterOrNumber())
                kept += c.toUpper();
        return kept;
    }
    default: return identifier.trimmed();
    }
}
