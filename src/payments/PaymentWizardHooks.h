#pragma once
#include <functional>

// The social-insurance and tax payment wizards, installed by the modules that bring them. Windows that
// start a payment (the transfers window) reach them through here; an action whose wizard is not
// installed is disabled.

// Runs the wizard; true when it closed with OK.
using PaymentWizard = std::function<bool()>;

void SetZusPaymentWizard(PaymentWizard wizard);
bool HasZusPaymentWizard();
// "Nowy przelew ZUS... >"; false without an installed wizard.
bool RunZusPaymentWizard();

void SetTaxPaymentWizard(PaymentWizard wizard);
bool HasTaxPaymentWizard();
// "Nowy przelew podatkowy... >"; false without an installed wizard.
bool RunTaxPaymentWizard();
