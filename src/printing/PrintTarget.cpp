/*
 * Builds the print target that a job draws into: a QPrinter and its QPainter behind the
 * PrintTarget interface, configured from the PrinterChoice the dialog returned. MakePrintTarget
 * uses the factory installed by SetPrintTargetFactory when one is set, and otherwise the QPrinter
 * target, so callers can receive a different target without changing. A target is used in order:
 * Metrics and CanPrintColour for layout, Start to open the painter, NewPage between pages, and
 * Finish to end the painter. Start resets the page counter to 1 and each NewPage adds one.
 */
#include "printing/PrintTarget.h"

#include "platform/Messages.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
class QPrinterTarget : public PrintTarget {
public:
    explicit QPrinterTarget(const PrinterChoice& choice) : printer_(QPrinter::HighResolution)
    {
        const QPageLayout::Orientation orientation =
            choice.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        // A negative pageSizeId means the job has no paper of its own. The PDF branch then uses
        // A4, while the printer branch sets no page size and keeps the printer's own.
        const QPageSize paper(choice.pageSizeId >= 0 ? QPageSize::PageSizeId(choice.pageSizeId) : QPageSize::A4);
        // PDF output is used when the dialog chose to save a PDF and also when the system lists no
        // printers at all. In both cases the file name comes from choice.pdfPath. Zero margins
        // make the paint rectangle cover the whole sheet.
        if (choice.action == PrinterChoice::Action::SavePdf || QPrinterInfo::availablePrinters().isEmpty()) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setResolution(kPdfResolution);
            printer_.setOutputFileName(choice.pdfPath);
            printer_.setPageLayout(QPageLayout(paper, orientation, QMarginsF()));
            pdf_ = true;
        } else {
            // An empty name leaves the QPrinter on its default printer.
            if (!choice.printerName.isEmpty())
                printer_.setPrinterName(choice.printerName);
            // A job with paper of its own (envelopes) sets it on this job's printer object only.
            if (choice.pageSizeId >= 0)
                printer_.setPageSize(paper);
            if (choice.paperSource >= 0)
                printer_.setPaperSource(QPrinter::PaperSource(choice.paperSource));
            printer_.setPageOrientation(orientation);
        }
        // A copy count of zero or below is raised to 1.
        printer_.setCopyCount(std::max(1, choice.copies));
        printer_.setCreator(ApplicationTitle());
    }

    PrinterMetrics Metrics() const override
    {
        const int dpi = printer_.resolution();
        const QPageLayout layout = printer_.pageLayout();
        // Both rectangles are in device pixels at the printer resolution. The offsets are the
        // unprintable margin at the top left: a paint rectangle starting 100 px inside the full
        // one gives offsetX 100.
        const QRect full = layout.fullRectPixels(dpi);
        const QRect paint = layout.paintRectPixels(dpi);
        PrinterMetrics m;
        m.dpiX = dpi;
        m.dpiY = dpi;
        m.offsetX = paint.left() - full.left();
        m.offsetY = paint.top() - full.top();
        m.paperWidth = full.width();
        m.paperHeight = full.height();
        m.printableWidth = paint.width();
        m.printableHeight = paint.height();
        return m;
    }

    // A PDF always reports colour; a printer reports it only when its colour mode is Color.
    bool CanPrintColour() const override { return pdf_ || printer_.colorMode() == QPrinter::Color; }

    bool Start(const QString& title) override
    {
        printer_.setDocName(title);
        // If the painter fails to begin, page_ is left as it was and the job does not start.
        if (!painter_.begin(&printer_))
            return false;
        page_ = 1;
        return true;
    }

    QPainter* Painter() override { return &painter_; }
    QPaintDevice* Device() override { return &printer_; }

    bool NewPage() override
    {
        // The counter advances even when newPage fails, so PageNumber counts the pages that were
        // requested.
        ++page_;
        return printer_.newPage();
    }

    // Ending a painter that is not active counts as success, so Finish is harmless after a failed
    // Start or a second call.
    bool Finish() override { return !painter_.isActive() || painter_.end(); }
    bool IsActive() const override { return painter_.isActive(); }
    bool Aborted() const override { return printer_.printerState() == QPrinter::Aborted; }
    int PageNumber() const override { return page_; }

private:
    QPrinter printer_;
    QPainter painter_;
    bool pdf_ = false;
    int page_ = 0;
};

PrintTargetFactory& Factory()
{
    static PrintTargetFactory factory;
    return factory;
}
}  // namespace

std::unique_ptr<PrintTarget> MakeQPrinterTarget(const PrinterChoice& choice)
{
    return std::make_unique<QPrinterTarget>(choice);
}

void SetPrintTargetFactory(PrintTargetFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<PrintTarget> MakePrintTarget(const PrinterChoice& choice)
{
    // An empty std::function selects the QPrinter target.
    return Factory() ? Factory()(choice) : MakeQPrinterTarget(choice);
}
