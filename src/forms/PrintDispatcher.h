#pragma once
#include "forms/PaymentPrintData.h"

class TDziennikItem;

// The print dispatcher of payments and slips: every payment window and the journal print through it.

// The kinds this program prints from person records, texts and values today.
bool CanPrintDocumentOfKind(int kind);

// Prints one document of a journal kind; true when it really reached the printer (or a PDF file).
// Kind 5 cannot be printed ("Nie umiem jeszcze drukować przekazu pocztowego!"); a kind without a
// printer gives false.
bool PrintDocumentOfKind(const PaymentPrintData& payment);

// Prints a stored payment (journal or plan entry) from its own fields, its own cash flag included.
// When it really printed (not a preview), the entry is recorded in the journal: a planned one moves
// to the top of the journal, one of the journal stays where it is, a clone is entered as a copy.
bool PrintStoredPayment(TDziennikItem& entry);

// "Wydrukuj jeszcze raz..." of the journal prints the transfers of the pre-printed forms from here.
void RegisterStoredPaymentReprinters();

// The payment of a stored entry as the form printers take it, and an entry (in no base) of a payment.
PaymentPrintData PaymentOfEntry(const TDziennikItem& entry);
TDziennikItem EntryOfPayment(const PaymentPrintData& payment);
