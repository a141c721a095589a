#pragma once
#include "PrintingFixture.h"
#include "RecordingTarget.h"

#include "forms/PaymentPrintData.h"
#include "printing/PageGeometry.h"

#include <QFontMetricsF>
#include <algorithm>
#include <memory>

// A4 lying wide, as a printer holding its paper that way reports it.
inline PrinterMetrics LandscapeA4(int dpi)
{
    PrinterMetrics m = A4Metrics(dpi);
    std::swap(m.paperWidth, m.paperHeight);
    std::swap(m.printableWidth, m.printableHeight);
    return m;
}

// A form test prints on a recording printer (600 dpi, A4, about 4.2 mm the printer cannot reach on
// every side) and finds what was drawn in device units.
class FormsTest : public PrintingTest {
protected:
    void UsePrinter(const PrinterMetrics& metrics)
    {
        printer_.reset();  // the old printer's guard would remove the new one's factory
        printer_ = std::make_unique<RecordingPrinter>(metrics);
    }
    void SetUp() override
    {
        PrintingTest::SetUp();
        UsePrinter(A4Metrics(600));
    }

    // Every text containing part, top to bottom, then left to right.
    QList<RecordedText> All(const QString& part, int page = 0)
    {
        QList<RecordedText> found;
        for (const RecordedText& t : printer_->Page(page).texts)
            if (t.text.contains(part))
                found << t;
        std::sort(found.begin(), found.end(), [](const RecordedText& a, const RecordedText& b) {
            return a.baseline.y() != b.baseline.y() ? a.baseline.y() < b.baseline.y() : a.baseline.x() < b.baseline.x();
        });
        return found;
    }

    static PaymentPrintData Sample(int kind)
    {
        PaymentPrintData p;
        p.kind = kind;
        p.issuer.Nazwa = "Platnik Sp. z o.o.";
        p.issuer.Adres = "Długa 5";
        p.issuer.Kod = "00-950";
        p.issuer.Miasto = "Warszawa";
        p.issuer.Konto = "61 1090 1014 0000 0712 1981 2874";
        p.recipient.Nazwa = "Odbiorca Jan";
        p.recipient.Adres = "Piotrkowska 1";
        p.recipient.Kod = "90-001";
        p.recipient.Miasto = "Łódź";
        p.recipient.Konto = "27114020040000300201355387";
        p.title = "Faktura 12/2024";
        p.amount = Money::FromUnits(123456);  // 12,3456 zł
        p.date = 45366;                       // 15 March 2024
        return p;
    }

    // Device pixels of a position in tenths of a millimetre from the sheet's corner.
    static int X(int tenths) { return CurrentGeometry().TenthsToPixelsX(tenths) - CurrentGeometry().offsetX; }
    static int Y(int tenths) { return CurrentGeometry().TenthsToPixelsY(tenths) - CurrentGeometry().offsetY; }
    static int RowHeight() { return CurrentGeometry().TenthsToPixelsY(55); }

    std::unique_ptr<RecordingPrinter> printer_;
};
