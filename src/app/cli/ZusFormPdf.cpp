// The ZUS forms of form-pdf: one order printed on the pre-printed, graphical, alternative or older form.
#include "FormPdf.h"

#include "forms/ZusPayment.h"

namespace {
const FormPdfKind zus25{25, PrintZusOrder};
const FormPdfKind zus3{3, PrintZusOrder};
const FormPdfKind zus13{13, PrintZusOrder};
const FormPdfKind zus9{9, PrintZusOrder};
}  // namespace
