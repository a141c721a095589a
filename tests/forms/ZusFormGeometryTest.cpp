// Where the ZUS forms put their fields, in device units measured from the sheet's corner, at 300 and
// 600 dpi: the pre-printed form (25) at its sections and offsets, the drawn forms (13, 9).
#include "FormsFixture.h"

#include "ScriptedDialogs.h"
#include "forms/PrintDispatcher.h"
#include "forms/ZusForms.h"
#include "forms/PaymentPrintOptions.h"
#include "payments/ZusPaymentBlock.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"

namespace {
class ZusFormsTest : public FormsTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        UsePrinter(A4Metrics(GetParam()));
    }

    // A payment of accounts 51 and 53 by a payer with a passport.
    static PaymentPrintData Zus(int kind, bool cash = false)
    {
        PaymentPrintData p = Sample(kind);
        p.issuer.NIP = "526-000-12-46";
        p.cash = cash;
        ZusPaymentBlock b;
        b.amounts = {"365,90", "", "24,50"};
        b.words = {"trz*sze*pie*zł*dzi*zer*gr", "", "dwa*czt*zł*pie*zer*gr"};
        b.idType = '2';
        b.identifier = "ab 123456";
        b.paymentType = 'S';
        b.declaration = "01";
        b.period = "200209";
        p.paymentBlock = b.Encode();
        return p;
    }

    // The single characters (blanks left out) drawn box by box in the row whose top is rowTop, left to right.
    QString BoxedRow(int rowTop, int left, int right, int page = 0)
    {
        QList<RecordedText> found;
        for (const RecordedText& t : printer_->Page(page).texts)
            if (t.text.size() == 1 && t.text != " " && t.baseline.x() >= left && t.baseline.x() < right && InRow(t, rowTop))
                found << t;
        std::sort(found.begin(), found.end(),
                  [](const RecordedText& a, const RecordedText& b) { return a.baseline.x() < b.baseline.x(); });
        QString s;
        for (const RecordedText& t : found)
            s += t.text;
        return s;
    }

    bool InRow(const RecordedText& t, int rowTop, int rowTenths = 55)
    {
        const QFontMetricsF m(t.font, MeasuringDevice(GetParam()));
        return t.baseline.y() - m.ascent() >= rowTop - 2 &&
               t.baseline.y() + m.descent() <= rowTop + CurrentGeometry().TenthsToPixelsY(rowTenths) + 2;
    }
};
}  // namespace

TEST_P(ZusFormsTest, PreprintedFormFillsBothSectionsOfEveryAccountOnItsOwnPage)
{
    CurrentPrintSettings().forceFields = false;
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Zus(25)));
    ASSERT_EQ(printer_->PageCount(), 2);  // 51, then 53
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const QList<RecordedText> names = All("PLATNIK SP. Z O.O.", page);
        ASSERT_EQ(names.size(), 2);
        const int tops[] = {850, 1900};
        for (int s = 0; s < 2; ++s) {
            const int left = 610, top = tops[s];
            EXPECT_NEAR(names[s].baseline.x(), X(left + 80), 1);
            EXPECT_TRUE(InRow(names[s], Y(top + 450)));
            EXPECT_EQ(BoxedRow(Y(top + 200), X(left + 930), X(left + 1030), page), page == 0 ? "51" : "53");
            EXPECT_EQ(BoxedRow(Y(top + 290), X(left + 480), X(left + 580), page), "X");  // a transfer: "X "
            EXPECT_LT(All("X", page).first().baseline.x(), X(left + 530));
            EXPECT_EQ(BoxedRow(Y(top + 290), X(left + 830), X(left + 1430), page), page == 0 ? "365,90" : "24,50");
            EXPECT_EQ(BoxedRow(Y(top + 370), X(left + 80), X(left + 180), page), "61");
            EXPECT_EQ(BoxedRow(Y(top + 370), X(left + 180), X(left + 580), page), "10901014");
            EXPECT_EQ(BoxedRow(Y(top + 620), X(left + 80), X(left + 580), page), "5260001246");
            EXPECT_EQ(BoxedRow(Y(top + 620), X(left + 630), X(left + 680), page), "2");
            // A passport keeps its letters, upper case.
            EXPECT_EQ(BoxedRow(Y(top + 620), X(left + 730), X(left + 1430), page), "AB123456");
            EXPECT_EQ(BoxedRow(Y(top + 710), X(left + 80), X(left + 130), page), "S");
            EXPECT_EQ(BoxedRow(Y(top + 710), X(left + 230), X(left + 530), page), "200209");
            EXPECT_EQ(BoxedRow(Y(top + 710), X(left + 580), X(left + 680), page), "01");
        }
        const QList<RecordedText> dates = All("15-03-2024", page);
        ASSERT_EQ(dates.size(), 2);
        EXPECT_NEAR(dates[0].baseline.x(), X(610 + 100), 1);
    }
    // Each box of the amount is 5 mm: "3" in the first box from 83.0 mm, "," in the fourth.
    const RecordedText three = All("3").first();
    EXPECT_GE(three.baseline.x(), X(610 + 830));
    EXPECT_LT(three.baseline.x(), X(610 + 880));
}

TEST_P(ZusFormsTest, CashPaymentSpellsTheAmountAndMarksTheCashBox)
{
    CurrentPrintSettings().forceFields = false;
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Zus(25, true)));
    const QList<RecordedText> words = All("TRZ*SZE*PIE", 0);
    ASSERT_EQ(words.size(), 2);
    EXPECT_NEAR(words[0].baseline.x(), X(610 + 180), 1);
    EXPECT_TRUE(InRow(words[0], Y(850 + 370)));
    const RecordedText x = All("X").first();  // " X": the mark in the second box
    EXPECT_GE(x.baseline.x(), X(610 + 530));
    EXPECT_EQ(BoxedRow(Y(850 + 370), X(610 + 80), X(610 + 180)), "");
    EXPECT_EQ(All(QString::fromUtf8("Platnik Sp. z o.o. •")).size(), 2);
}

TEST_P(ZusFormsTest, SheetOffsetsMoveOnlyTheirSection)
{
    CurrentPrintSettings().forceFields = false;
    SetSectionOffset("PrzesuniecieZUS.PG", 20, -15);
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Zus(25)));
    const QList<RecordedText> names = All("PLATNIK SP. Z O.O.");
    ASSERT_EQ(names.size(), 2);
    EXPECT_NEAR(names[0].baseline.x(), X(610 + 20 + 80), 1);
    EXPECT_TRUE(InRow(names[0], Y(850 - 15 + 450)));
    EXPECT_NEAR(names[1].baseline.x(), X(610 + 80), 1);
    EXPECT_TRUE(InRow(names[1], Y(1900 + 450)));
}

TEST_P(ZusFormsTest, OnlyAccountFiftyTwoGivesOnePage)
{
    PaymentPrintData p = Zus(25);
    ZusPaymentBlock b = ZusPaymentBlock::Decode(p.paymentBlock);
    b.amounts = {"", "77,50", ""};
    p.paymentBlock = b.Encode();
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(p));
    EXPECT_EQ(printer_->PageCount(), 1);
    EXPECT_EQ(BoxedRow(Y(850 + 200), X(610 + 930), X(610 + 1030)), "52");
}

TEST_P(ZusFormsTest, AlternativeFormDrawsTwoSectionsWithTheirFieldsAndCaptions)
{
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Zus(13, true)));
    ASSERT_EQ(printer_->PageCount(), 2);
    const int tops[] = {0, 1060};
    const QList<RecordedText> names = All("PLATNIK SP. Z O.O.");
    ASSERT_EQ(names.size(), 2);
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const int top = tops[s];
        EXPECT_NEAR(names[s].baseline.x(), X(220), 1);
        EXPECT_TRUE(InRow(names[s], Y(top + 460), 56));
        EXPECT_EQ(BoxedRow(Y(top + 201), X(220), X(1170)), "1010102326-139-51");
        EXPECT_EQ(BoxedRow(Y(top + 290), X(610), X(713)), QString::fromUtf8("W×"));
        EXPECT_EQ(BoxedRow(Y(top + 290), X(770), X(920)), "PLN");
        EXPECT_EQ(BoxedRow(Y(top + 291), X(968), X(1568)), "365,90");
        EXPECT_EQ(BoxedRow(Y(top + 624), X(220), X(725)), "5260001246");
        EXPECT_EQ(BoxedRow(Y(top + 624), X(868), X(1568)), "AB123456");
        EXPECT_EQ(BoxedRow(Y(top + 709), X(373), X(675)), "200209");
    }
    EXPECT_EQ(All("Odcinek A dla banku").size(), 1);
    EXPECT_EQ(All(QString::fromUtf8("Odcinek B dla wpłacającego")).size(), 1);
    EXPECT_EQ(All(QString::fromUtf8("Wpłata gotówkowa")).size(), 2);
    EXPECT_EQ(All(QString::fromUtf8("Zakład Ubezpieczeń Społecznych")).size(), 2);
}

TEST_P(ZusFormsTest, OlderFormKeepsItsUpperCaseCaptionsAndAccountText)
{
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Zus(9)));
    EXPECT_EQ(All(QString::fromUtf8("ZAKŁAD UBEZPIECZEŃ SPOŁECZNYCH")).size(), 2);
    EXPECT_EQ(All("ODCINEK A DLA BANKU").size(), 1);
    const QList<RecordedText> names = All("PLATNIK SP. Z O.O.");
    ASSERT_EQ(names.size(), 2);
    EXPECT_NEAR(names[0].baseline.x(), X(150), 1);
    EXPECT_TRUE(InRow(names[1], Y(1150 + 460), 56));
    // Longer than its 19 boxes, the older account text runs on as plain text.
    const QList<RecordedText> account = All("1010102326 - 139 - 51");
    ASSERT_EQ(account.size(), 2);
    EXPECT_NEAR(account[0].baseline.x(), X(150), 1);
}

TEST_P(ZusFormsTest, PrinterLeftInLandscapeStillGetsAnUprightForm)
{
    // The job is portrait: the form's corner is the sheet's, whatever the printer held before.
    OfferLandscapeForNextJob();
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Zus(25)));
    EXPECT_LT(CurrentGeometry().paperWidth, CurrentGeometry().paperHeight);
}

INSTANTIATE_TEST_SUITE_P(Dpi, ZusFormsTest, testing::Values(300, 600));

TEST(ZusFormTextsTest, IdentifiersKeepTheirLettersOnlyForIdentityCardsAndPassports)
{
    EXPECT_EQ(ZusIdentifierForForm('1', "abc 123-456"), "ABC123456");
    EXPECT_EQ(ZusIdentifierForForm('2', "zs 0123456"), "ZS0123456");
    EXPECT_EQ(ZusIdentifierForForm('R', "12-345-678-5"), "123456785");
    EXPECT_EQ(ZusIdentifierForForm('P', "440514 01359"), "44051401359");
    EXPECT_EQ(ZusAccountText(13, 52), "  1010102326-139-52");
    EXPECT_EQ(ZusAccountText(9, 53), "1010102326 - 139 - 53");
}

TEST_P(ZusFormsTest, GraphicalFormPrintsSectionBThenAForEachAccountTwoBandsAPage)
{
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Zus(3)));
    ASSERT_EQ(printer_->PageCount(), 2);  // 51 B, 51 A; 53 B, 53 A
    const int bands[] = {150, 150 + 1064};
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const QList<RecordedText> names = All("PLATNIK SP. Z O.O.", page);
        ASSERT_EQ(names.size(), 2);
        const QList<RecordedText> sectionB = All("odcinek B dla zleceniodawcy", page);
        const QList<RecordedText> sectionA = All("odcinek A dla banku", page);
        ASSERT_EQ(sectionB.size(), 1);
        ASSERT_EQ(sectionA.size(), 1);
        EXPECT_LT(sectionB[0].baseline.y(), sectionA[0].baseline.y());
        for (int b = 0; b < 2; ++b) {
            EXPECT_NEAR(names[b].baseline.x(), X(200 + 220), 1);
            const QFontMetricsF m(names[b].font, MeasuringDevice(GetParam()));
            const double mid = names[b].baseline.y() - m.ascent() + m.height() / 2;
            EXPECT_NEAR(mid, (Y(bands[b] + 460) + Y(bands[b] + 460 + 56)) / 2.0, 2);
            EXPECT_EQ(BoxedRow(Y(bands[b] + 709), X(200 + 373), X(200 + 675), page), "200209");
            EXPECT_EQ(BoxedRow(Y(bands[b] + 624), X(200 + 868), X(200 + 1568), page), "AB123456");
        }
        // The amount filled with dashes up to its 12 boxes.
        EXPECT_EQ(BoxedRow(Y(bands[0] + 291), X(200 + 968), X(200 + 1568), page),
                  page == 0 ? QString::fromUtf8("365,90——————") : QString::fromUtf8("24,50———————"));
    }
    // A transfer: the cross over "W" only; no logo without the option.
    EXPECT_EQ(All(QString::fromUtf8("×")).size(), 2);
    EXPECT_TRUE(All("ZUS").size() >= 2);
    for (const RecordedText& t : All("ZUS"))
        EXPECT_NE(t.text, "ZUS");
}
