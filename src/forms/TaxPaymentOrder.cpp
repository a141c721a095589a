#include "forms/TaxPaymentOrder.h"

#include "forms/PaymentPrintData.h"
#include "forms/PrintDispatcher.h"
#include "forms/TaxForms.h"
#include "forms/TransferChecks.h"
#include "payments/Journal.h"
#include "payments/TaxPayment.h"
#include "platform/Messages.h"
#include "persons/NumberChecks.h"
#include "persons/TUrzadSkarbowy.h"
#include "persons/TaxOffices.h"
#include "printing/PrintJob.h"

namespace {
TaxWizardWindow& Window()
{
    static TaxWizardWindow window = nullptr;
    return window;
}

}  // namespace

QString PrintedSymbolOf(const TaxPaymentOrder& o) { return PrintedTaxSymbol(o.symbolLine); }
QString PrintedPeriodOf(const TaxPaymentOrder& o) { return PrintedTaxPeriod(o.year, o.periodLine); }
QString PrintedObligationOf(const TaxPaymentOrder& o) { return PrintedTaxObligation(o.obligationLine); }
QString PrintedIdentifierOf(const TaxPaymentOrder& o) { return PrintedTaxIdentifier(o.typeLetter, o.identifier); }

QString AccountOf(const TaxPaymentOrder& o)
{
    if (!o.microAccount)
        return o.account;
    return (o.typeLetter == 'N' || o.typeLetter == 'P') ? TaxMicroAccount(o.identifier) : QString();
}

QString PrintedAccountOf(const TaxPaymentOrder& o)
{
    return o.microAccount || !IsTaxKind(o.kind) ? AccountOf(o) : TaxFormAccount(AccountOf(o), o.recipient);
}

QString JournalTitleOf(const TaxPaymentOrder& o)
{
    if (o.microAccount)
        return TaxTransferTitle(o.typeLetter, o.identifier, PrintedPeriodOf(o), PrintedSymbolOf(o),
                                PrintedObligationOf(o));
    return PrintedSymbolOf(o) + ' ' + PrintedPeriodOf(o) + ' ' + PrintedObligationOf(o);
}

TaxPayerNipCheck CheckTaxPayerNip(const QString& nip)
{
    if (DigitsOf(nip).size() <= 2)
        return {"Podaj NIP!...", false, nullptr};
    // The prefix of a mistyped NIP may belong to any office: none is shown or chosen for it.
    if (!IsValidNip(nip))
        return {"BŁĘDNY NIP", true, nullptr};
    const TUrzadSkarbowy* office = FindTaxOfficeByNip(nip);
    return {office ? QString("%1, %2").arg(office->Nazwa, office->Miasto) : QString("Nie rozpoznałem urzędu skarbowego."),
            false, office};
}

QString TaxPageProblem(const TaxPaymentOrder& o, TaxWizardPage page)
{
    switch (page) {
    case TaxWizardPage::Form:
        return {};
    case TaxWizardPage::Payer:
        if (o.payer.Nazwa.trimmed().isEmpty())
            return "Musisz podać nazwę dłużnika!\r\nDłużnik to ten, kto składa przelew - czyli płaci.";
        if (!IsValidTaxIdentifier(o.typeLetter, o.identifier))
            return "Wpisz prawidłowy identyfikator!";
        if (!o.cash && !o.payer.Konto.trimmed().isEmpty() && !IsUsableAccount(o.payer.Konto))
            return "Numer konta płatnika nie jest prawidłowy!\r\n" + o.payer.Konto;
        if (o.microAccount && AccountOf(o).isEmpty())
            return "Mikrorachunek podatkowy wylicza się z NIP-u albo PESEL-u: wybierz jeden z nich jako "
                   "identyfikator!";
        return {};
    case TaxWizardPage::Office:
        if (o.recipient.Nazwa.trimmed().isEmpty() && AccountOf(o).trimmed().isEmpty())
            return "Musisz wybrać odbiorcę przelewu!!";
        if (const QString account = PrintedAccountOf(o); !IsUsableAccount(account))
            return "Numer konta na przelewie nie jest prawidłowy!\r\n" + account;
        return {};
    case TaxWizardPage::Payment: {
        if (PrintedSymbolOf(o).isEmpty())
            return "Wpisz identyfikator formularza!";
        if (o.periodLine.section(':', 0, 0).trimmed().isEmpty())
            return "Wpisz identyfikator okresu!";
        if (PrintedPeriodOf(o).isEmpty())  // the year must have four digits: the period takes two of them
            return "Wpisz rok!";
        return {};
    }
    }
    return {};
}

TaxPaymentResult CompleteTaxPayment(const TaxPaymentOrder& o)
{
    for (TaxWizardPage page : {TaxWizardPage::Payer, TaxWizardPage::Office, TaxWizardPage::Payment}) {
        const QString problem = TaxPageProblem(o, page);
        if (!problem.isEmpty())
            RaiseUserError(problem);
    }
    CheckTaxAmount(o.amount, o.printAmount);
    RequireJournalRoom(false);

    TaxPaymentPrint t;
    t.kind = o.kind;
    t.payer = o.payer;
    t.recipient = o.recipient;
    t.obligation = PrintedObligationOf(o);
    t.symbol = PrintedSymbolOf(o);
    t.period = PrintedPeriodOf(o);
    t.printDate = o.printDate;
    t.printAmount = o.printAmount;
    t.date = o.date;
    t.amount = o.amount;
    t.typeLetter = o.typeLetter;
    t.identifier = PrintedIdentifierOf(o);
    t.account = AccountOf(o);
    t.cash = o.cash;

    TDane recipient = o.recipient;
    bool printed = false;
    QByteArray block;
    if (o.microAccount || !IsTaxKind(o.kind)) {
        // An ordinary transfer form: the micro-account and the tax title.
        recipient.Konto = t.account;
        PaymentPrintData p;
        p.kind = o.kind;
        p.issuer = o.payer;
        p.recipient = recipient;
        p.title = JournalTitleOf(o);
        p.printDate = o.printDate;
        p.printAmount = o.printAmount;
        p.date = o.date;
        p.amount = o.amount;
        p.cash = o.cash;
        CheckTransferForPrint(p);
        printed = PrintDocumentOfKind(p);
        block = BuildTaxBlock(t.typeLetter, t.identifier, t.symbol, t.obligation, t.period, recipient, t.account);
    } else {
        printed = PrintTaxPayment(t);
        block = LastTaxBlock();
    }
    TaxPaymentResult r;
    r.printed = printed;
    r.previewed = PreviewMode();
    if (!printed || !JobPrinted() || PreviewMode())
        return r;
    r.entry = AddJournalEntry(o.kind, &o.payer, &recipient, &block, nullptr, JournalTitleOf(o), QString(), o.amount,
                              o.date, false, o.cash, false, o.printAmount, o.printDate);
    return r;
}

void SetTaxWizardWindow(TaxWizardWindow window) { Window() = window; }
bool OpenNewTaxPayment() { return Window() ? Window()() : false; }
