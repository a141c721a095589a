/*
 * Builds the printer-choice requests sent through the dialog seam and the capability line the
 * dialog shows. Each request is seeded from the last choice (printer, copies, orientation), so the
 * dialog opens where the previous job left off.
 */
#include "printing/PrinterChoice.h"

#include "printing/PrintJob.h"

namespace {
PrinterChoiceRequest RequestFor(const QString& jobTitle, bool fixedForm)
{
    // The last choice also supplies the copies, so a job asking again starts from the previous
    // copy count.
    const PrinterChoice last = LastPrinterChoice();
    PrinterChoiceRequest request;
    request.documentTitle = jobTitle;
    request.printerName = last.printerName;
    request.copies = last.copies;
    request.landscape = last.landscape;
    request.fixedForm = fixedForm;
    return request;
}
}  // namespace

PrinterChoice ChoosePrinter(const QString& jobTitle) { return Dialogs().ChoosePrinter(RequestFor(jobTitle, false)); }

PrinterChoice ChoosePrinterInOrientation(const QString& jobTitle, bool landscape)
{
    PrinterChoiceRequest request = RequestFor(jobTitle, false);
    // Only the orientation is overridden; the printer and copies still come from the last choice.
    request.landscape = landscape;
    return Dialogs().ChoosePrinter(request);
}

PrinterChoice ChoosePrinterFixedForm(const QString& jobTitle)
{
    return Dialogs().ChoosePrinter(RequestFor(jobTitle, true));
}

QString PrinterCapabilityText(bool colour, const QSizeF& mm)
{
    // Millimetres are truncated rather than rounded, so 209.9 shows as 209.
    return QString("%1,  papier %2x%3 mm")
        .arg(colour ? "może drukować w kolorze" : "drukarka czarno-biała!")
        .arg(int(mm.width()))
        .arg(int(mm.height()));
}
