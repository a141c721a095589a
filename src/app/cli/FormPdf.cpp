#include "FormPdf.h"

#include "forms/BankForms.h"
#include "forms/PaymentPrintData.h"
#include "forms/PrintDispatcher.h"
#include "forms/TransferChecks.h"

#include <algorithm>

namespace {
QList<const FormPdfKind*>& Registry()
{
    static QList<const FormPdfKind*> kinds;
    return kinds;
}

// The transfer forms of the print dispatcher, checked as a transfer window checks them.
bool PrintTransfer(const PaymentPrintData& order)
{
    CheckTransferForPrint(order);
    return PrintDocumentOfKind(order);
}
bool Landscape(int kind) { return PreprintedFormOfKind(kind) && PreprintedFormOfKind(kind)->landscape; }

const FormPdfKind transfer26{26, PrintTransfer, Landscape(26)};
const FormPdfKind transfer27{27, PrintTransfer, Landscape(27)};
const FormPdfKind transfer28{28, PrintTransfer, Landscape(28)};
}  // namespace

FormPdfKind::FormPdfKind(int k, Printer p, bool wide) : kind(k), print(std::move(p)), landscape(wide)
{
    Registry() << this;
}

const FormPdfKind* FindFormPdfKind(int kind)
{
    for (const FormPdfKind* k : Registry())
        if (k->kind == kind)
            return k;
    return nullptr;
}

QList<int> FormPdfKinds()
{
    QList<int> kinds;
    for (const FormPdfKind* k : Registry())
        kinds << k->kind;
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}
