#include "payments/ui/PaymentReprints.h"

#include "payments/BulkList.h"
#include "payments/CashSlips.h"
#include "payments/DocumentKinds.h"
#include "payments/JournalActions.h"

void InstallSlipAndBulkListReprints()
{
    RegisterJournalReprinter(kKindKP, ReprintCashSlip);
    RegisterJournalReprinter(kKindKW, ReprintCashSlip);
    RegisterJournalReprinter(kKindBulkList, ReprintBulkList);
}
