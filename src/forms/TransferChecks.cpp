#include "forms/TransferChecks.h"

#include "forms/FormTexts.h"
#include "forms/PaymentPrintData.h"
#include "payments/PaymentAmount.h"
#include "persons/AccountNumber.h"
#include "platform/Messages.h"

bool IsUsableAccount(const QString& account)
{
    const TBankSkladnikiNumeruKonta parts = SplitAccountNumber(account);
    return !parts.NumerBanku.isEmpty() && parts.NumerBanku != "?";
}

void CheckRecipientAccount(const QString& account)
{
    if (account.trimmed().isEmpty())
        RaiseUserError("Musisz podać numer konta i bank wierzyciela!");
    if (!IsUsableAccount(account))
        RaiseUserError("Numer konta wierzyciela nie jest prawidłowy!\r\n" + account +
                       "\r\nSprawdź go: takie zlecenie płatnicze zostałoby odrzucone.");
}

void CheckFormTitle(const QString& title)
{
    if (title.size() > kFormTitleLength)
        RaiseUserError("Treść pola TYTUŁEM została obcięta do 100 znaków - taki jest limit długości pola na tzw. "
                       "nowych drukach.\r\n" +
                       QString("Tytuł ma %1 znaków; skróć go. Więcej o nowych drukach: %2")
                           .arg(title.size())
                           .arg(MakerWebSite()));
}

void CheckFormAmount(const PaymentPrintData& payment)
{
    if (GroszeOf(payment.amount) < 0)
        RaiseUserError("Kwota płatności nie może być ujemna!\r\n" + AmountFigures(payment.amount));
    const QString figures = AmountFigures(payment.amount);
    if (payment.printAmount && figures.size() > kFormAmountBoxes)
        RaiseUserError(QString("Kwota %1 nie mieści się na formularzu!\r\nPole kwoty ma %2 kratek.")
                           .arg(figures)
                           .arg(kFormAmountBoxes));
}

void CheckTransferForPrint(const PaymentPrintData& payment)
{
    CheckRecipientAccount(payment.recipient.Konto);
    CheckFormTitle(payment.title);
    CheckFormAmount(payment);
    if (!payment.cash && !payment.issuer.Konto.trimmed().isEmpty() && !IsUsableAccount(payment.issuer.Konto))
        RaiseUserError("Numer konta dłużnika nie jest prawidłowy!\r\n" + payment.issuer.Konto);
}
