// The tax forms: where the pre-printed full (37) and shortened (40) forms put their rows in device
// units, the section offsets, the account printed, the refusals, the last tax block, the plain-paper
// form (36) as a band report, reprints of stored entries and the form-pdf contract.
#include "FormsFixture.h"
#include "PrintingJournalFixture.h"
#include "RunCli.h"
#include "ScriptedDialogs.h"

#include "forms/PaymentPrintOptions.h"
#include "forms/PrintDispatcher.h"
#include "forms/TaxForms.h"
#include "payments/TaxPayment.h"
#include "platform/Errors.h"
#include "platform/RootFolder.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"

#include <QDir>
#include <QFile>

namespace {
// The fixture's sample order, for tests outside the fixture.
struct Orders : FormsTest {
    using FormsTest::Sample;
};

TaxPaymentPrint TaxSample(int kind)
{
    const PaymentPrintData p = Orders::Sample(kind);
    TaxPaymentPrint t;
    t.kind = kind;
    t.payer = p.issuer;
    t.recipient = p.recipient;
    t.recipient.Konto = "10101140-6666-";
    t.amount = p.amount;
    t.date = p.date;
    t.symbol = "VAT7";
    t.period = "24M02";
    t.obligation = "DEC 12";
    t.typeLetter = 'N';
    t.identifier = "5260250274";
    t.account = "-222-2";
    return t;
}

struct TaxFormCase {
    int kind;
    int dpi;
    bool landscapeSheet;
    QList<QPoint> sections;  // left, top in tenths of a millimetre
};

class TaxFormGeometryTest : public FormsTest, public testing::WithParamInterface<TaxFormCase> {
protected:
    // The text lies inside its 5.5 mm row whose top is rowTop.
    void ExpectInRow(const RecordedText& t, int rowTop, const char* what)
    {
        const QFontMetricsF m(t.font, MeasuringDevice(GetParam().dpi));
        SCOPED_TRACE(what);
        EXPECT_GE(t.baseline.y() - m.ascent(), rowTop - 1);
        EXPECT_LE(t.baseline.y() + m.descent(), rowTop + RowHeight() + 1);
    }
};
}  // namespace

TEST_P(TaxFormGeometryTest, RowsStandAtTheirMillimetres)
{
    const TaxFormCase c = GetParam();
    UsePrinter(c.landscapeSheet ? LandscapeA4(c.dpi) : A4Metrics(c.dpi));
    CurrentPrintSettings().forceFields = false;
    AnswerPrint();
    ASSERT_TRUE(PrintTaxPayment(TaxSample(c.kind)));
    EXPECT_EQ(printer_->Last().title, "Przelew podatkowy VAT7 5260250274");
    const QList<RecordedText> names = All("ODBIORCA JAN");
    const QList<RecordedText> payers = All("PLATNIK SP. Z O.O.");
    const QList<RecordedText> accounts = All("6666-222-2");  // the account part of the older form
    const QList<RecordedText> dates = All("15-03-2024");
    QList<RecordedText> symbols;  // the symbol's first box
    for (const RecordedText& t : printer_->Page(0).texts)
        if (t.text == "V")
            symbols << t;
    ASSERT_EQ(names.size(), c.sections.size());
    ASSERT_EQ(payers.size(), c.sections.size());
    ASSERT_EQ(accounts.size(), c.sections.size()) << "office account completed by the suffix";
    ASSERT_EQ(dates.size(), c.sections.size());
    ASSERT_EQ(symbols.size(), c.sections.size());
    QList<QPoint> sections = c.sections;
    std::sort(sections.begin(), sections.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    std::sort(symbols.begin(), symbols.end(), [](const RecordedText& a, const RecordedText& b) {
        return a.baseline.y() != b.baseline.y() ? a.baseline.y() < b.baseline.y() : a.baseline.x() < b.baseline.x();
    });
    for (int i = 0; i < sections.size(); ++i) {
        const int left = sections[i].x(), top = sections[i].y();
        SCOPED_TRACE(i);
        EXPECT_NEAR(names[i].baseline.x(), X(left + 70), 1);
        ExpectInRow(names[i], Y(top + 40), "recipient at 4.0");
        ExpectInRow(accounts[i], Y(top + 210), "account at 21.0");
        EXPECT_NEAR(payers[i].baseline.x(), X(left + 70), 1);
        ExpectInRow(payers[i], Y(top + 465), "payer at 46.5");
        ExpectInRow(symbols[i], Y(top + 720), "symbol at 72.0");
        EXPECT_GE(symbols[i].baseline.x(), X(left + 70));
        EXPECT_LE(symbols[i].baseline.x(), X(left + 120));  // inside the first of 6 boxes 7.0-37.0
        const QFontMetricsF m(dates[i].font, MeasuringDevice(c.dpi));
        EXPECT_NEAR(dates[i].baseline.x(), X(left + 70), 1);
        EXPECT_NEAR(dates[i].baseline.y() - m.ascent(), Y(top + 850), 2);
    }
    EXPECT_FALSE(printer_->Last().choice.landscape) << "the printer stays upright; the form is turned";
}

INSTANTIATE_TEST_SUITE_P(
    TaxForms, TaxFormGeometryTest,
    testing::Values(TaxFormCase{37, 600, true, {{30, 0}, {30, 1040}, {1520, 0}, {1520, 1040}}},
                    TaxFormCase{37, 300, true, {{30, 0}, {30, 1040}, {1520, 0}, {1520, 1040}}},
                    TaxFormCase{40, 600, false, {{610, 850}, {610, 1900}}},
                    TaxFormCase{40, 300, false, {{610, 850}, {610, 1900}}}));

TEST_F(FormsTest, TaxSectionOffsetsMoveOnlyTheirSectionAndMarksMoveTheDate)
{
    CurrentPrintSettings().forceFields = false;
    CurrentPrintSettings().printMarks = true;
    SetSectionOffset("PrzesunieciePodSkr.PD", 20, -15);
    AnswerPrint();
    ASSERT_TRUE(PrintTaxPayment(TaxSample(40)));
    const QList<RecordedText> names = All("ODBIORCA JAN");
    ASSERT_EQ(names.size(), 2);
    EXPECT_NEAR(names[0].baseline.x(), X(610 + 70), 1);
    EXPECT_NEAR(names[1].baseline.x(), X(610 + 20 + 70), 1);
    const QList<RecordedText> dates = All("15-03-2024");
    ASSERT_EQ(dates.size(), 2);
    const QFontMetricsF m(dates[0].font, MeasuringDevice(600));
    EXPECT_NEAR(dates[0].baseline.x(), X(610 + 62), 1) << "beside the corner mark";
    EXPECT_NEAR(dates[0].baseline.y() - m.ascent(), Y(850 + 840), 2);
    EXPECT_NEAR(dates[1].baseline.y() - m.ascent(), Y(1900 - 15 + 840), 2);
    // Corner marks (pen of 0.4 mm): 8 lines on each section.
    int markLines = 0;
    for (const RecordedLine& l : printer_->Page(0).lines)
        markLines += l.width >= CurrentGeometry().TenthsToPixelsX(4) ? 1 : 0;
    EXPECT_EQ(markLines, 16);
}

TEST_F(FormsTest, TaxFormAccountCompletesASuffix)
{
    TDane office;
    office.Konto = "10101140-6666-";
    EXPECT_EQ(TaxFormAccount("-222-2", office), "10101140-6666-222-2");
    EXPECT_EQ(TaxFormAccount("", office), "10101140-6666-");
    EXPECT_EQ(TaxFormAccount("49101000712222526025027400", office), "49101000712222526025027400");
    office.Konto = "10101140-6666-222-2";
    EXPECT_EQ(TaxFormAccount("-222-2", office), "10101140-6666-222-2");
}

TEST_F(FormsTest, TaxAmountsRefusedAndTheLastBlockKeptWhateverTheResult)
{
    struct Case {
        Money amount;
        bool printAmount;
    };
    for (const Case c : {Case{Money(), true}, Case{Money::FromZlote(-5), true},
                         Case{Money::FromZlote(10000000000LL), true}, Case{Money(), false}}) {
        TaxPaymentPrint t = TaxSample(40);
        t.amount = c.amount;
        t.printAmount = c.printAmount;
        t.symbol = QString("S%1").arg(c.amount.Units() % 1000);
        EXPECT_THROW(PrintTaxPayment(t), ZunError);
        EXPECT_EQ(DecodeTaxBlock(LastTaxBlock()).symbol, t.symbol);
    }
    // A cancelled printer choice still leaves this payment's block.
    TaxPaymentPrint t = TaxSample(37);
    t.symbol = "PIT4";
    Script().Answer(ScriptedDialogs::Cancel{});  // the printer choice cancelled
    EXPECT_THROW(PrintTaxPayment(t), ZunError);
    EXPECT_EQ(DecodeTaxBlock(LastTaxBlock()).symbol, "PIT4");
    EXPECT_EQ(DecodeTaxBlock(LastTaxBlock()).account, "-222-2");
}

TEST_F(FormsTest, TaxGraphicalFormBandsAndSections)
{
    AnswerPrint();
    ASSERT_TRUE(PrintTaxPayment(TaxSample(36)));
    ASSERT_EQ(printer_->PageCount(), 2) << "four sections on two sheets";
    EXPECT_NE(printer_->Page(0).Find("odcinek dla banku zleceniodawcy"), nullptr);
    EXPECT_NE(printer_->Page(1).Find("odcinek dla zleceniodawcy"), nullptr);
    EXPECT_EQ(printer_->Page(0).Find("14. pieczęć"), nullptr);

    CurrentPrintSettings().elixir = true;
    AnswerPrint();
    ASSERT_TRUE(PrintTaxPayment(TaxSample(36)));
    ASSERT_EQ(printer_->PageCount(), 1);
    const RecordedText* b = printer_->Page(0).Find("odcinek B dla zleceniodawcy");
    const RecordedText* a = printer_->Page(0).Find("odcinek A dla banku");
    ASSERT_TRUE(a && b);
    EXPECT_NE(printer_->Page(0).Find(QString::fromUtf8("14. pieczęć")), nullptr);
}

TEST_F(FormsTest, IdentifierOfAPassportKeepsItsLettersOnTheForm)
{
    TaxPaymentPrint t = TaxSample(40);
    PaymentPrintData order = Sample(40);
    order.title = "/TI/2abc 123456/OKR/24R/SFP/PIT-37";
    t = TaxPaymentOfOrder(order);
    EXPECT_EQ(t.typeLetter, '2');
    EXPECT_EQ(t.identifier, "ABC123456");
    EXPECT_EQ(t.symbol, "PIT37");
    EXPECT_EQ(t.period, "24R");
    order.title = "VAT7 24M02 DEC 12";
    order.issuer.NIP = "526-025-02-74";
    t = TaxPaymentOfOrder(order);
    EXPECT_EQ(t.identifier, "5260250274");
    EXPECT_EQ(t.obligation, "DEC 12");
}

TEST_F(PrintingJournalTest, ReprintOfATaxEntryCarriesTheStoredAccount)
{
    TDziennikItem e = EntryOfPayment(Orders::Sample(40));
    e.Recipient.Konto = "10101140-7777-";
    e.PaymentBlock = BuildTaxBlock('N', "5260250274", "VAT7", "", "24M02", e.Recipient, "-222-3");
    e.SetCash(true);
    e.SetPrintAmount(true);
    const PaymentPrintData p = PaymentOfEntry(e);
    const TaxPaymentPrint t = TaxPaymentOfOrder(p);
    EXPECT_EQ(t.account, "-222-3");
    EXPECT_TRUE(t.cash) << "the entry's own cash flag";
    EXPECT_TRUE(CanPrintDocumentOfKind(36) && CanPrintDocumentOfKind(37) && CanPrintDocumentOfKind(40));
    AnswerPrint();
    ASSERT_TRUE(PrintStoredPayment(e));
    EXPECT_NE(printer_->Page(0).Find("7777-222-3"), nullptr);
    EXPECT_NE(printer_->Page(0).Find("12,35"), nullptr);
}

TEST(TaxFormPdfCliTest, OnePdfPerKind)
{
    const QStringList order{"--date", "2024-03-15", "--amount", "1234.56", "--title",
                            "/TI/N5260250274/OKR/24M02/SFP/VAT7", "--payer", "Platnik", "--payer-street", "Długa 5",
                            "--payer-code", "00-950", "--payer-city", "Warszawa", "--payer-account",
                            "61 1090 1014 0000 0712 1981 2874", "--recipient", "Urząd Skarbowy", "--recipient-street",
                            "Polna 1", "--recipient-code", "85-825", "--recipient-city", "Bydgoszcz",
                            "--recipient-account", "49101000712222526025027400"};
    for (const QString kind : {"36", "37", "40"}) {
        const QString pdf = QDir(RootFolder()).filePath("podatek" + kind + ".pdf");
        QString out, err;
        ASSERT_EQ(RunCli(QStringList{"form-pdf", kind, pdf} + order, &out, &err), 0) << err.toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << kind.toStdString();
        EXPECT_TRUE(f.read(5).startsWith("%PDF")) << kind.toStdString();
    }
    QString out, err;
    QStringList zero = order;
    zero[3] = "0";
    EXPECT_EQ(RunCli(QStringList{"form-pdf", "40", QDir(RootFolder()).filePath("zero.pdf")} + zero, &out, &err), 1);
    EXPECT_TRUE(err.contains(QString::fromUtf8("większa od zera"))) << err.toStdString();
}
