#pragma once

struct PaymentPrintData;

// The older text forms on plain paper, drawn in black with the document fonts (title, text,
// caption) on a landscape sheet: the transfer order in four quarters (kind 1), the bank deposit
// slip in four quarters (kind 2) and the postal deposit in four narrow strips side by side
// (kind 4). Each returns JobPrinted.
bool PrintOldTransfer(const PaymentPrintData& payment);
bool PrintOldBankDeposit(const PaymentPrintData& payment);
bool PrintOldPostalDeposit(const PaymentPrintData& payment);
