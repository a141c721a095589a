#include "forms/PrintDispatcher.h"

#include "forms/BankForms.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "platform/Messages.h"
#include "printing/PrintJob.h"

bool CanPrintDocumentOfKind(int kind) { return PreprintedFormOfKind(kind) != nullptr; }

bool PrintDocumentOfKind(const PaymentPrintData& payment)
{
    if (payment.kind == 5) {
        Warn("Nie umiem jeszcze drukować przekazu pocztowego!");
        return false;
    }
    if (PreprintedFormOfKind(payment.kind))
        return PrintPreprintedForm(payment);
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
    p.cash = e.Cash();
    return p;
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
