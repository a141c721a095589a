#include "payments/ui/CashSlipWindows.h"

#include "payments/CashSlips.h"
#include "payments/DocumentKinds.h"
#include "payments/JournalActions.h"

void InstallCashSlipWindows()
{
    RegisterJournalReprinter(kKindKP, ReprintCashSlip);
    RegisterJournalReprinter(kKindKW, ReprintCashSlip);
}
