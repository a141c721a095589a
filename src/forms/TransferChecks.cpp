#include "forms/TransferChecks.h"

#include "forms/FormTexts.h"
#include "forms/PaymentPrintData.h"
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
        RaiseUserError(QString("Tytuł płatności jest za długi!\r\nNa formularzu mieści się %1 znaków, a tytuł ma %2.")
                           .arg(kFormTitleLength)
                           .arg(title.size()));
}

void CheckTransferForPrint(const PaymentPrintData& payment)
{
    CheckRecipientAccount(payment.recipient.Konto);
    CheckFormTitle(payment.title);
    if (!payment.cash && !payment.issuer.Konto.trimmed().isEmpty() && !IsUsableAccount(payment.issuer.Konto))
        RaiseUserError("Numer konta dłużnika nie jest prawidłowy!\r\n" + payment.issuer.Konto);
}
