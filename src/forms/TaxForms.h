#pragma once
#include "persons/TDane.h"
#include "text/Money.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct PaymentPrintData;

// The tax payment forms: the pre-printed full form (kind 37, four sections, landscape), the
// pre-printed shortened form (kind 40, two sections, portrait) and the form drawn on plain paper
// (kind 36, a band report). Positions in tenths of a millimetre from the sheet's corner, each
// section moved by the user's offset for it.

struct TaxPaymentPrint {
    int kind = 40;
    TDane payer;
    TDane recipient;
    QString obligation;    // printed obligation, at most 19
    QString symbol;        // printed symbol, at most 6
    QString period;        // printed period, at most 7
    bool printDate = true;
    bool printAmount = true;
    double date = 0;
    Money amount;
    QChar typeLetter = 'N';
    QString identifier;
    QString account;       // as printed; a bare suffix ("-222-2") completes the recipient's account
    bool cash = false;
};

// The sections of the pre-printed tax forms.
struct TaxFormSection {
    int left = 0, top = 0;
    const char* offsetStem;
};
struct TaxPreprintedForm {
    int kind;
    bool landscape;
    QList<TaxFormSection> sections;
};
const TaxPreprintedForm* TaxPreprintedFormOfKind(int kind);  // kinds 37 and 40

// The account printed on a tax form: the given text when longer than 8 characters with a full
// account number in it; otherwise the recipient's account with the given text appended (unless
// it is already in it), every "--" made one "-".
QString TaxFormAccount(const QString& given, const TDane& recipient);

// Refuses (user error) an amount not above zero or wider than the forms' 12 boxes.
void CheckTaxAmount(Money amount, bool printAmount);

// Prints the payment on its form (36 graphical, 40 shortened, anything else the full form) as one
// job; true when it reached the printer or a PDF. Afterwards, whatever the result, the payment's
// block is kept as the last tax block.
bool PrintTaxPayment(const TaxPaymentPrint& payment);
QByteArray LastTaxBlock();

// A tax payment from a stored entry or an order: the entry's tax block when it has one (its account
// is printed again); otherwise from the title, either the tax transfer format
// ("/TI/N1234567890/OKR/24M02/SFP/VAT7/TXT/...") or "SYMBOL PERIOD OBLIGATION" with the payer's NIP
// (or PESEL) as the identifier.
TaxPaymentPrint TaxPaymentOfOrder(const PaymentPrintData& order);
