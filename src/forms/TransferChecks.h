#pragma once
#include <QString>

struct PaymentPrintData;

// Checks of a transfer before anything is printed, so that nothing has to be asked half way
// through a print. Each raises a user error with the reason.

// A non-empty account that IsUsableAccount refuses: "Numer konta <whose> nie jest prawidłowy!"
// with the number, whose naming the field ("dłużnika", "płatnika", "na przelewie").
void CheckAccountOf(const QString& whose, const QString& account);
// The recipient's account: present and usable (a valid 26-digit number or the older form).
void CheckRecipientAccount(const QString& account);
// A title the form's two lines of 50 characters can hold.
void CheckFormTitle(const QString& title);
// An amount the forms can write: never negative, and its figures within the forms' 12 boxes.
void CheckFormAmount(const PaymentPrintData& payment);
inline constexpr int kFormAmountBoxes = 12;
// The three above, and the payer's account of a transfer when one is given.
void CheckTransferForPrint(const PaymentPrintData& payment);

// An account number that passes IsValidAccountNumber and that SplitAccountNumber can use.
bool IsUsableAccount(const QString& account);
