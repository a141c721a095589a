#pragma once
#include "text/Money.h"

#include <QString>

struct TDane;
struct PrintSettings;

// What a payment form writes in its fields: amount in figures and words, date, title lines and
// account numbers, by the print options. All amounts derive from one value rounded to grosze.

// The amount in figures as the form of kind writes it ("12,05", "=12,05=", "PLN =12,05=", ...).
QString FiguresForKind(int kind, Money amount);
// The amount in words as the form of kind writes it: the digit-by-digit bank spelling on the
// transfer forms, the ordinary words on the others.
QString WordsForKind(int kind, Money amount);
// The bank spelling of a cash deposit's amount: "jed*dwa*zł*zer*pie*gr", or with the option
// "PrzelewSlownieBezGroszy" the grosze as a fraction: "jed*dwa*zł*05/100".
QString DepositWords(Money amount, bool groszeAsFraction);

// The two title lines of a form, at most 50 characters each.
struct TitleLines {
    QString first, second;
};
TitleLines SplitFormTitle(const QString& title);
// Longer titles do not fit the form's two lines.
inline constexpr int kFormTitleLength = 100;

// "street, code city", empty when all three are empty.
QString FormAddressLine(const TDane& person);

// An account as the full section writes it.
struct FormAccount {
    bool oldSplit = false;     // three fields: check digits, sort code, account part
    bool olderForm = false;    // a number without check digits, written as typed
    QString checkDigits, sortCode, accountPart;
    QString text;              // the one running text (not with oldSplit)
};
FormAccount LayoutFormAccount(const QString& account, const PrintSettings& options);

// The payer's account on the shortened confirmation: as typed, each hyphen an en dash and a blank,
// long dashes en dashes, double blanks single.
QString ConfirmationAccountText(const QString& account);

// Upper-cased per character for the form's boxes when the option asks ("ß" stays one letter).
QString FormCase(const QString& text, const PrintSettings& options);

// An identifier as a form's boxes take it: NIP, REGON and PESEL ("N", "R", "P") as their digits;
// an identity card or passport number ("1", "2") keeps its letters, upper-cased, without blanks
// and hyphens; any other as typed, trimmed.
QString FormIdentifier(QChar typeLetter, const QString& identifier);
