#pragma once
#include "forms/BandReport.h"

struct PaymentPrintData;

// The graphical transfer forms drawn on plain paper in the bank-form colours, as band reports: the
// form of four (or, with "Elixir", two) sections (kind 0) and the form of two sections with
// shortened confirmations beside them (kind 22).

// The report of the payment on the form of kind 0 or 22 (filled, recoloured, records chosen).
BandReport GraphicalTransferReport(const PaymentPrintData& payment);

// Prints the payment on its graphical form; true once printed or shown (see PrintBandReport).
// A payer or recipient block longer than the form's two rows is cut with a message first.
bool PrintGraphicalTransfer(const PaymentPrintData& payment);
bool PrintGraphicalTransferWithConfirmations(const PaymentPrintData& payment);
