#pragma once
#include "forms/BandReport.h"

struct TDane;
struct ZusPaymentBlock;

// The graphical ZUS form on plain paper (kind 3) as a band report: two bands a page, for every
// contribution account with an amount the section for the payer (B) and then the one for the bank
// (A). The date text goes into the cash payer's block; a transfer leaves it empty.
BandReport ZusGraphicalReport(const TDane& payer, const ZusPaymentBlock& block, bool cash, const QString& dateText);
