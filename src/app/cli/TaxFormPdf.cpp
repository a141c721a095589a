// The tax forms of form-pdf: the order's title is the tax title ("/TI/.../OKR/.../SFP/..." or
// "SYMBOL PERIOD OBLIGATION" with the payer's NIP).
#include "FormPdf.h"

#include "forms/PaymentPrintData.h"
#include "forms/TaxForms.h"

namespace {
bool PrintTaxOrder(const PaymentPrintData& order) { return PrintTaxPayment(TaxPaymentOfOrder(order)); }

const FormPdfKind tax36{36, PrintTaxOrder};
const FormPdfKind tax37{37, PrintTaxOrder, true};
const FormPdfKind tax40{40, PrintTaxOrder};
}  // namespace
