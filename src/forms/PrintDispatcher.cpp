#include "forms/PrintDispatcher.h"

#include "forms/BankForms.h"
#include "forms/GraphicalTransfer.h"
#include "forms/OldTextForms.h"
#include "forms/SimplifiedTransfer.h"
#include "forms/TransferChecks.h"
#include "forms/ZusForms.h"
#include "forms/TaxForms.h"
#include "payments/Journal.h"
#include "payments/JournalActions.h"
#include "payments/DocumentKinds.h"
#include "payments/TaxPayment.h"
#include "payments/TDziennikItem.h"
#include "payments/ZusPaymentBlock.h"
#include "platform/Messages.h"
#include "printing/PrintJob.h"

namespace {
using FormPrinter = bool (*)(const PaymentPrintData&);

// The forms drawn on plain paper, by kind.
FormPrinter PlainPaperPrinter(int kind)
{
    switch (kind) {
    case 0: return PrintGraphicalTransfer;
    case 22: return PrintGraphicalTransferWithConfirmations;
    case 29: return PrintSimplifiedTransfer;
    case 1: return PrintOldTransfer;
    case 2: return PrintOldBankDeposit;
    case 4: return PrintOldPostalDeposit;
    default: return nullptr;
    }
}
}  // namespace

bool CanPrintDocumentOfKind(int kind)
{
    return PreprintedFormOfKind(kind) != nullptr || PlainPaperPrinter(kind) || CanPrintZusKind(kind)
           || IsTaxKind(kind);
}

bool PrintDocumentOfKind(const PaymentPrintData& payment)
{
    if (payment.kind == 5) {
        Warn("Nie umiem jeszcze drukować przekazu pocztowego!");
        return false;
    }
    if (CanPrintDocumentOfKind(payment.kind)) {
        // What no form can hold is refused before anything is printed, never cut.
        CheckFormTitle(payment.title);
        CheckFormAmount(payment);
    }
    if (const FormPrinter print = PlainPaperPrinter(payment.kind))
        return print(payment);
    if (PreprintedFormOfKind(payment.kind))
        return PrintPreprintedForm(payment);
    if (IsZusPaymentKind(payment.kind))
        return PrintZusPayment(payment.kind, payment.issuer, ZusPaymentBlock::Decode(payment.paymentBlock),
                               payment.printDate, payment.date, payment.cash);
    if (IsTaxKind(payment.kind))  // a stored tax entry prints with its own block and account
        return PrintTaxPayment(TaxPaymentOfOrder(payment));
    return false;
}

PaymentPrintData PaymentOfEntry(const TDziennikItem& e)
{
    PaymentPrintData p;
    p.kind = e.Kind();
    p.issuer = e.Issuer;
    p.recipient = e.Recipient;
    p.title = e.Title();
    p.printDate = e.PrintDate();
    p.printAmount = e.PrintAmount();
    p.date = e.DocDate();
    p.amount = e.Amount();
    p.slipBlock = e.SlipBlock;
    p.paymentBlock = e.PaymentBlock;
    p.cash = e.Cash();
    return p;
}

TDziennikItem EntryOfPayment(const PaymentPrintData& p)
{
    TDziennikItem e;
    e.SetKind(p.kind);
    e.Issuer = p.issuer;
    e.Recipient = p.recipient;
    e.SetTitle(p.title);
    e.SetAmount(p.amount);
    e.SetDocDate(p.date);
    e.SetCash(p.cash);
    e.SetPrintAmount(p.printAmount);
    e.SetPrintDate(p.printDate);
    if (p.paymentBlock.size() == TDziennikItem::kPaymentBlockSize)
        e.PaymentBlock = p.paymentBlock;
    return e;
}

bool PrintStoredPayment(TDziennikItem& entry)
{
    if (!entry.IsPaymentKind())
        return false;
    RequireJournalRoom(false);
    const bool printed = PrintDocumentOfKind(PaymentOfEntry(entry));
    if (printed && JobPrinted() && !PreviewMode())
        RecordReprintedPayment(entry);
    return printed;
}

void RegisterStoredPaymentReprinters()
{
    for (int kind = 0; kind < 256; ++kind)
        if (IsPaymentKind(kind) && CanPrintDocumentOfKind(kind))
            RegisterJournalReprinter(kind, [](TDziennikItem& entry) { PrintStoredPayment(entry); });
}
