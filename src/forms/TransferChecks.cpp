#include "forms/TransferChecks.h"

#include "forms/FormTexts.h"
#include "forms/PaymentPrintData.h"
#include "payments/PaymentAmount.h"
#include "persons/AccountNumber.h"
#include "persons/NumberChecks.h"
#include "platform/Messages.h"

bool IsUsableAccount(const QString& account)
{
    if (!IsValidAccountNumber(account))
        return false;
    const TBankSkladnikiNumeruKonta parts = SplitAccountNumber(account);
    return !parts.NumerBanku.isEmpty() && parts.NumerBanku != "?";
}

void CheckAccountOf(const QString& whose, const QString& account)
{
    if (!account.trimmed().isEmpty() && !IsUsableAccount(account))
        RaiseUserError("Numer konta " + whose + " nie jest prawidłowy!\r\n" + account +
                       "\r\nSprawdź go: takie zlecenie płatnicze zostałoby odrzucone.");
}

void CheckRecipientAccount(const QString& account)
{
    if (account.trimmed().isEmpty())
        RaiseUserError("Musisz podać numer konta i bank wierzyciela!");
    CheckAccountOf("wierzyciela", account);
}

void CheckFormTitle(const QString& title)
{
    if (title.size() > kFormTitleLength)
        RaiseUserError(NewFormsLimitMessage("TYTUŁEM") + QString("\r\nTytuł ma %1 znaków: skróć go.").arg(title.size()));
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
    if (!payment.cash)
        CheckAccountOf("dłużnika", payment.issuer.Konto);
}
