#pragma once
#include "persons/TDane.h"
#include "text/Money.h"

#include <QString>

class TDziennikItem;
class TUrzadSkarbowy;

// Completing a payment of the tax wizard: the checks of its pages, the form print and the journal
// entry. Besides the tax forms (36, 37, 40) a tax may go to the taxpayer's micro-account on an
// ordinary transfer form (26, 27, 28) with the structured tax title, as the law requires since 2020
// for PIT, CIT and VAT.

struct TaxPaymentOrder {
    int kind = 40;               // 36, 37, 40; or 26, 27, 28 with microAccount
    bool cash = false;           // "płatność gotówkowa"
    bool microAccount = false;   // the taxpayer's individual tax account and the structured title
    TDane payer;
    TDane recipient;             // the tax office or the contractor
    QChar typeLetter = 'N';
    QString identifier;          // as typed
    QString symbolLine;          // "VAT7: ..." or a typed symbol
    QString obligationLine;
    QString year;                // four digits
    QString periodLine;          // "M01: ..."
    QString account;             // the account shown on the wizard (or a suffix)
    bool printDate = true;
    bool printAmount = true;
    double date = 0;
    Money amount;
};

// The printed texts of the order.
QString PrintedSymbolOf(const TaxPaymentOrder& order);
QString PrintedPeriodOf(const TaxPaymentOrder& order);
QString PrintedObligationOf(const TaxPaymentOrder& order);
QString PrintedIdentifierOf(const TaxPaymentOrder& order);
// The account the payment goes to: the micro-account of the identifier (NIP or PESEL) or the
// account shown.
QString AccountOf(const TaxPaymentOrder& order);
// The account printed on the form: AccountOf, on the tax forms completed from the recipient's.
QString PrintedAccountOf(const TaxPaymentOrder& order);
// The journal's title: symbol, period and obligation; for a micro-account payment the tax title.
QString JournalTitleOf(const TaxPaymentOrder& order);

// The wizard's pages and the message that keeps the user on one ("" when it may be left).
enum class TaxWizardPage { Form, Payer, Office, Payment };
QString TaxPageProblem(const TaxPaymentOrder& order, TaxWizardPage page);

// The line under the payer's NIP on the page "Płatnik": "Podaj NIP!..." for two digits or fewer,
// "BŁĘDNY NIP" (marked, no office) for a NIP failing its check digit, otherwise the office found
// for it ("name, city") or "Nie rozpoznałem urzędu skarbowego.".
struct TaxPayerNipCheck {
    QString line;
    bool invalid = false;
    const TUrzadSkarbowy* office = nullptr;
};
TaxPayerNipCheck CheckTaxPayerNip(const QString& nip);

struct TaxPaymentResult {
    bool printed = false;     // the form reached the printer or a PDF
    bool previewed = false;   // only previewed: nothing recorded
    TDziennikItem* entry = nullptr;
};
// Checks every page, prints, and records the entry when the print really reached the printer:
// kind, payer, recipient, the last tax block, the title, the amount, the date, the user's cash,
// print-amount and print-date choices. Refusals raise user errors.
TaxPaymentResult CompleteTaxPayment(const TaxPaymentOrder& order);

// The wizard, installed by the program's windows; false without it.
using TaxWizardWindow = bool (*)();
void SetTaxWizardWindow(TaxWizardWindow window);
bool OpenNewTaxPayment();
