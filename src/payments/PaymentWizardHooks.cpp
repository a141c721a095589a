#include "payments/PaymentWizardHooks.h"

namespace {
PaymentWizard& ZusWizard()
{
    static PaymentWizard wizard;
    return wizard;
}

PaymentWizard& TaxWizard()
{
    static PaymentWizard wizard;
    return wizard;
}

bool Run(const PaymentWizard& wizard) { return wizard ? wizard() : false; }
}  // namespace

void SetZusPaymentWizard(PaymentWizard wizard) { ZusWizard() = std::move(wizard); }
bool HasZusPaymentWizard() { return bool(ZusWizard()); }
bool RunZusPaymentWizard() { return Run(ZusWizard()); }

void SetTaxPaymentWizard(PaymentWizard wizard) { TaxWizard() = std::move(wizard); }
bool HasTaxPaymentWizard() { return bool(TaxWizard()); }
bool RunTaxPaymentWizard() { return Run(TaxWizard()); }
