// Where the pre-printed transfer forms put their fields, in device units of a 600 dpi printer,
// measured from the sheet's corner (the printer's unprintable margin subtracted).
#include "FormsFixture.h"

#include "ScriptedDialogs.h"
#include "forms/BankForms.h"
#include "forms/PaymentPrintOptions.h"
#include "forms/PrintDispatcher.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"

namespace {
struct FormCase {
    int kind;
    bool landscapeSheet;
    QList<QPoint> fullSections;  // left, top in tenths of a millimetre
    int markedSections;          // sections with corner marks
};

class FormGeometryTest : public FormsTest, public testing::WithParamInterface<FormCase> {};

// The text lies inside its 5.5 mm row whose top is rowTop.
void ExpectInRow(const RecordedText& t, int rowTop, const QString& what)
{
    const QFontMetricsF m(t.font, JobCanvas().Device() ? JobCanvas().Device() : MeasuringDevice(600));
    SCOPED_TRACE(what.toStdString());
    EXPECT_GE(t.baseline.y() - m.ascent(), rowTop - 1);
    EXPECT_LE(t.baseline.y() + m.descent(), rowTop + CurrentGeometry().TenthsToPixelsY(55) + 1);
}
}  // namespace

TEST_P(FormGeometryTest, FullSectionsPlaceEveryRowAtItsPosition)
{
    const FormCase c = GetParam();
    if (c.landscapeSheet)
        UsePrinter(LandscapeA4(600));
    CurrentPrintSettings().forceFields = false;  // the rows exactly where the form has them
    CurrentPrintSettings().printMarks = true;
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(c.kind)));

    const QList<RecordedText> names = All("ODBIORCA JAN");
    const QList<RecordedText> payers = All("PLATNIK SP. Z O.O.");
    const QList<RecordedText> titles = All("FAKTURA 12/2024");
    QList<RecordedText> figures;  // those of the full sections, not of the confirmations at 10 mm
    for (const RecordedText& t : All("12,35"))
        if (t.baseline.x() > X(300))
            figures << t;
    const QList<RecordedText> dates = All("15-03-2024");
    ASSERT_EQ(names.size(), c.fullSections.size());
    ASSERT_EQ(payers.size(), c.fullSections.size());
    ASSERT_EQ(dates.size(), c.fullSections.size());
    QList<QPoint> sections = c.fullSections;
    std::sort(sections.begin(), sections.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    for (int i = 0; i < sections.size(); ++i) {
        const int left = sections[i].x(), top = sections[i].y();
        EXPECT_NEAR(names[i].baseline.x(), X(left + 70), 1);
        ExpectInRow(names[i], Y(top + 40), "recipient");
        EXPECT_NEAR(payers[i].baseline.x(), X(left + 70), 1);
        ExpectInRow(payers[i], Y(top + 465), "payer");
        ExpectInRow(titles[i], Y(top + 635), "title");
        EXPECT_NEAR(figures[i].baseline.x(), X(left + 820), 1);
        ExpectInRow(figures[i], Y(top + 295), "figures");
        const QFontMetricsF m(dates[i].font, MeasuringDevice(600));
        EXPECT_NEAR(dates[i].baseline.x(), X(left + 112), 1);
        EXPECT_NEAR(dates[i].baseline.y() - m.ascent(), Y(top + 840), 2);
    }
    // The corner marks (pen of 0.4 mm): 8 lines per marked section.
    const int markPen = CurrentGeometry().TenthsToPixelsX(4);
    int markLines = 0;
    for (const RecordedLine& l : printer_->Page(0).lines)
        markLines += l.width >= markPen ? 1 : 0;
    EXPECT_EQ(markLines, 8 * c.markedSections);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormGeometryTest,
                         testing::Values(FormCase{26, false, {{610, 860}, {610, 1920}}, 2},
                                         FormCase{27, true, {{30, 0}, {30, 1040}, {1520, 0}, {1520, 1040}}, 2},
                                         FormCase{28, false, {{50, 0}}, 0}));

TEST_F(FormsTest, CornerMarksSitAtTheFieldAreaCorners)
{
    CurrentPrintSettings().printMarks = true;
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(28)));
    const int markPen = CurrentGeometry().TenthsToPixelsX(4);
    QList<QPointF> corners;
    for (const RecordedLine& l : printer_->Page(0).lines)
        if (l.width >= markPen)
            corners << l.line.p1();
    // Continuous paper has no marks; the same section on the O2 form has them at 6.2 / 145.2 mm
    // across and 3.0 / 79.0 mm down from the section's corner.
    EXPECT_TRUE(corners.isEmpty());
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(26)));
    corners.clear();
    for (const RecordedLine& l : printer_->Page(0).lines)
        if (l.width >= markPen)
            corners << l.line.p1();
    ASSERT_EQ(corners.size(), 16);
    EXPECT_TRUE(corners.contains(QPointF(X(610 + 62), Y(860 + 30))));
    EXPECT_TRUE(corners.contains(QPointF(X(610 + 1452), Y(860 + 30))));
    EXPECT_TRUE(corners.contains(QPointF(X(610 + 62), Y(860 + 790))));
    EXPECT_TRUE(corners.contains(QPointF(X(610 + 1452), Y(1920 + 790))));
}

TEST_F(FormsTest, ConfirmationsOfTheVerticalFormStandLeftOfTheSections)
{
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(26)));
    const QList<RecordedText> heads = All("27 11402004");
    ASSERT_EQ(heads.size(), 2);
    const int tops[] = {860, 1910};
    for (int i = 0; i < 2; ++i) {
        const QFontMetricsF m(heads[i].font, MeasuringDevice(600));
        EXPECT_EQ(heads[i].font.pointSize(), 8);
        EXPECT_NEAR(heads[i].baseline.x(), X(100), 1);
        EXPECT_NEAR(heads[i].baseline.y() - m.ascent(), Y(tops[i] + 40), 2);
    }
    EXPECT_EQ(All("0000300201355387").size(), 2);
    // The payer's account as typed, the figures, and the title after an en dash.
    EXPECT_EQ(All("61 1090 1014 0000 0712 1981 2874").size(), 2);  // the two sections
    EXPECT_EQ(All("61 1090 1014").size(), 4);  // and the confirmations, wrapped in their narrow column
    EXPECT_EQ(All(QString::fromUtf8("– Faktura 12/2024")).size(), 2);
}

TEST_F(FormsTest, SectionOffsetsMoveOnlyTheirSection)
{
    SetSectionOffset("PrzesunieciePN.PG", OffsetTenthsOfMm(1.5), OffsetTenthsOfMm(1.5));
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(26)));
    const QList<RecordedText> names = All("ODBIORCA JAN");
    ASSERT_EQ(names.size(), 2);
    EXPECT_NEAR(names[0].baseline.x(), X(610 + 15 + 70), 1);
    ExpectInRow(names[0], Y(860 + 15 + 40), "moved upper section");
    EXPECT_NEAR(names[1].baseline.x(), X(610 + 70), 1);
    ExpectInRow(names[1], Y(1920 + 40), "lower section stays");
    // Continuous paper has its own offset pair.
    SetSectionOffset("PrzesuniecieSkladanka", -20, 35);
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(28)));
    EXPECT_NEAR(All("ODBIORCA JAN").first().baseline.x(), X(50 - 20 + 70), 1);
}

TEST_F(FormsTest, RowsAboveThePrintableAreaAreLoweredIntoIt)
{
    UsePrinter(LandscapeA4(600));
    // 4.0 mm from the top lies above the printer's 4.2 mm margin: with the option the row starts at
    // the first line the printer can reach, without it where the form has it.
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(27)));
    ExpectInRow(All("ODBIORCA JAN").first(), 0, "forced");
    CurrentPrintSettings().forceFields = false;
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(27)));
    ExpectInRow(All("ODBIORCA JAN").first(), Y(40), "as on the form");
    EXPECT_LT(Y(40), 0);
}

TEST_F(FormsTest, HorizontalFormOnAnUprightSheetIsTurned)
{
    CurrentPrintSettings().forceFields = false;
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(27)));
    const PageGeometry& g = CurrentGeometry();
    // The form's top runs along the sheet's left edge: form (x, y) lies at sheet (y, height - x).
    const double expectedY = g.paperHeight - g.TenthsToPixelsX(30 + 70) - g.offsetY;
    int found = 0;
    for (const RecordedText& name : All("ODBIORCA JAN")) {
        found += std::abs(name.baseline.y() - expectedY) <= 1 &&
                 name.baseline.x() > g.TenthsToPixelsY(40) - g.offsetX &&
                 name.baseline.x() < g.TenthsToPixelsY(40 + 55) - g.offsetX;
    }
    EXPECT_EQ(found, 1);  // the upper left section's recipient, in its row along the left edge
}
