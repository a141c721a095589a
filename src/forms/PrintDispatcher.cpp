#include "forms/PrintDispatcher.h"

#include "forms/BankForms.h"
#include "forms/TaxForms.h"
#include "payments/Journal.h"
#include "payments/JournalActions.h"
#include "payments/DocumentKinds.h"
#include "payments/TaxPayment.h"
#include "payments/TDziennikItem.h"
#include "platform/Messages.h"
#include "printing/PrintJob.h"

bool CanPrintDocumentOfKind(int kind) { return PreprintedFormOfKind(kind) != nullptr || IsTaxKind(kind); }

bool PrintDocumentOfKind(const PaymentPrintData& payment)
{
    if (payment.kind == 5) {
        Warn("Nie umiem jeszcze drukować przekazu pocztowego!");
        return false;
    }
    if (PreprintedFormOfKind(payment.kind))
        return PrintPreprintedForm(payment);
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
