// The band report: bands stacked from the top margin, records chosen and filled per band, every
// component at its position in device units from the paper's corner, recolouring, empty reports.
#include "FormsFixture.h"

#include "ScriptedDialogs.h"
#include "forms/BandReport.h"
#include "platform/Errors.h"
#include "printing/PrintJob.h"

namespace {
QFont Font(int points)
{
    QFont f("DejaVu Sans");
    f.setPointSize(points);
    return f;
}

// A form of two-per-page bands: A4, margins 20/10/30/15 mm, bands 105 mm tall.
BandReport SampleReport(int records)
{
    BandReport r;
    r.title = "Próba";
    r.marginLeft = 200;
    r.marginTop = 100;
    r.marginRight = 300;
    r.marginBottom = 150;
    r.bandHeight = 1050;
    r.recordCount = records;
    r.band.items = {
        BandLabel("caption", 159, 13, "Nazwa odbiorcy", Font(7), Qt::red),
        BandMemo("memo", 175, 997, 600, 60, "pieczęć, data i podpis(y) zleceniodawcy", Font(7)),
        BandRotatedLabel("section", 1516, 296, "odcinek A", Font(7)),
        BandRectangle("background", 148, 21, 1352, 857, QColor(255, 220, 220), Qt::red),
        BandRectangle("frame", 0, 0, 1601, 1050, Qt::transparent, Qt::black, Qt::DotLine),
        BandEllipse("fee", 1111, 831, 172, 169, Qt::white, Qt::red),
        BandLine("cut", 79, 0, 79, 1050, Qt::black, 0, Qt::DashLine),
        BandLine("mark", 138, 21, 217, 21, Qt::black, 3),
        BandBoxField("name", 156, 37, 1349, 61, 27, "", opwLinieDolne, true),
    };
    r.fillBand = [](int record, Band& band) { band.SetText("name", QString("ODBIORCA %1").arg(record)); };
    return r;
}

class BandReportTest : public FormsTest {};
class BandGeometryTest : public FormsTest, public testing::WithParamInterface<int> {};
}  // namespace

TEST_P(BandGeometryTest, ComponentsStandAtTheirPositionsFromThePaperCorner)
{
    UsePrinter(A4Metrics(GetParam()));
    AnswerPrint();
    ASSERT_TRUE(PrintBandReport(SampleReport(2)));
    ASSERT_EQ(printer_->PageCount(), 1);
    const RecordedPage& page = printer_->Page(0);
    const int bands[] = {100, 1150};  // tops of the two bands on the sheet
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        const int top = bands[b];
        const QList<RecordedText> names = All(QString("ODBIORCA %1").arg(b));
        ASSERT_EQ(names.size(), 1);
        // The running text starts one blank after the field's left edge, centred in its 6.1 mm.
        const QFontMetricsF fm(names[0].font, MeasuringDevice(GetParam()));
        EXPECT_TRUE(names[0].text.startsWith(' '));
        EXPECT_NEAR(names[0].baseline.x(), X(200 + 156), 1);
        const double mid = names[0].baseline.y() - fm.ascent() + fm.height() / 2;
        EXPECT_NEAR(mid, (Y(top + 37) + Y(top + 37 + 61)) / 2.0, 2);
        const QList<RecordedText> captions = All("Nazwa odbiorcy");
        ASSERT_EQ(captions.size(), 2);
        const QFontMetricsF cm(captions[b].font, MeasuringDevice(GetParam()));
        EXPECT_NEAR(captions[b].baseline.x(), X(200 + 159), 1);
        EXPECT_NEAR(captions[b].baseline.y() - cm.ascent(), Y(top + 13), 1);
        EXPECT_EQ(captions[b].color, QColor(Qt::red));
        // The rotated caption reads upwards from the bottom of its box at 151.6 mm across.
        const QList<RecordedText> sections = All("odcinek A");
        ASSERT_EQ(sections.size(), 2);
        const QFontMetricsF sm(sections[b].font, MeasuringDevice(GetParam()));
        EXPECT_NEAR(sections[b].baseline.x(), X(200 + 1516) + sm.ascent(), 2);
        EXPECT_NEAR(sections[b].baseline.y(), Y(top + 296) + sm.horizontalAdvance("odcinek A"), 2);
    }
    // Shapes: the background and the fee circle in their fills, the dotted frame, the lines.
    QList<QRectF> backgrounds;
    for (const RecordedRect& r : page.rects)
        if (r.fill == QColor(255, 220, 220))
            backgrounds << r.rect;
    ASSERT_EQ(backgrounds.size(), 2);
    EXPECT_EQ(backgrounds[0].toRect(), QRect(QPoint(X(348), Y(121)), QPoint(X(348 + 1352) - 1, Y(121 + 857) - 1)));
    ASSERT_EQ(page.ellipses.size(), 2);
    EXPECT_EQ(page.ellipses[1].toRect(),
              QRect(QPoint(X(1311), Y(1150 + 831)), QPoint(X(1311 + 172) - 1, Y(1150 + 831 + 169) - 1)));
    int cuts = 0, marks = 0;
    for (const RecordedLine& l : page.lines) {
        if (l.style == Qt::DashLine && l.line.x1() == X(279) && l.line.x2() == X(279))
            ++cuts;
        if (l.width >= CurrentGeometry().TenthsToPixelsX(3) && l.line.p1() == QPointF(X(338), Y(121)))
            ++marks;
    }
    EXPECT_EQ(cuts, 2);
    EXPECT_EQ(marks, 1);
    const QRect frame(QPoint(X(200), Y(1150)), QPoint(X(200 + 1601) - 1, Y(1150 + 1050) - 1));
    EXPECT_TRUE(std::any_of(page.rects.begin(), page.rects.end(),
                            [&](const RecordedRect& r) { return r.rect.toRect() == frame; }));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, BandGeometryTest, testing::Values(300, 600));

TEST_F(BandReportTest, BandsThatDoNotFitStartANewSheetAndOnlyChosenRecordsPrint)
{
    BandReport r = SampleReport(5);
    r.printRecord = [](int record) { return record != 1; };  // records 0, 2, 3, 4
    AnswerPrint();
    ASSERT_TRUE(PrintBandReport(r));
    ASSERT_EQ(printer_->PageCount(), 2);
    EXPECT_EQ(printer_->Page(0).AllText().count("ODBIORCA"), 2);
    EXPECT_TRUE(printer_->Page(0).Find("ODBIORCA 0"));
    EXPECT_TRUE(printer_->Page(0).Find("ODBIORCA 2"));
    EXPECT_FALSE(printer_->Page(0).Find("ODBIORCA 1"));
    // The third band starts the second sheet at the top margin again.
    const RecordedText* third = printer_->Page(1).Find("ODBIORCA 3");
    ASSERT_TRUE(third);
    const QFontMetricsF fm(third->font, MeasuringDevice(600));
    EXPECT_NEAR(third->baseline.y() - fm.ascent() + fm.height() / 2, (Y(100 + 37) + Y(100 + 98)) / 2.0, 2);
    EXPECT_TRUE(printer_->Page(1).Find("ODBIORCA 4"));
}

TEST_F(BandReportTest, AReportWithoutRecordsIsNotPrinted)
{
    for (BandReport r : {SampleReport(0), SampleReport(3)}) {
        r.printRecord = [](int) { return false; };
        EXPECT_FALSE(PrintBandReport(r));
        EXPECT_FALSE(printer_->Last().started);
        EXPECT_FALSE(JobActive());
    }
    EXPECT_EQ(Script().PendingAnswers(), 0);
    EXPECT_TRUE(Script().Texts().isEmpty());  // not even the printer was asked
}

TEST_F(BandReportTest, DisabledComponentsAreNotPrinted)
{
    BandReport r = SampleReport(1);
    r.band.Item("caption").enabled = false;
    AnswerPrint();
    ASSERT_TRUE(PrintBandReport(r));
    EXPECT_FALSE(printer_->Page(0).Find("Nazwa odbiorcy"));
    EXPECT_TRUE(printer_->Page(0).Find("odcinek A"));
}

TEST_F(BandReportTest, AnErrorWhileFillingAbandonsTheReportWithAMessage)
{
    BandReport r = SampleReport(2);
    r.fillBand = [](int record, Band& band) {
        if (record == 1)
            band.SetText("no such field", "x");
    };
    AnswerPrint();
    Script().Yes();  // the message
    EXPECT_FALSE(PrintBandReport(r));
    EXPECT_FALSE(JobActive());
    EXPECT_FALSE(JobPrinted());
    ASSERT_FALSE(Script().Texts().isEmpty());
    EXPECT_TRUE(Script().LastText().contains("Nie udało sie wydrukować!"));
    EXPECT_TRUE(Script().LastText().contains("no such field"));
}

TEST_F(BandReportTest, ACancelledPrinterChoicePrintsNothing)
{
    Script().Answer(PrinterChoice{});
    EXPECT_THROW(PrintBandReport(SampleReport(1)), ZunError);
    EXPECT_FALSE(JobActive());
    EXPECT_FALSE(JobPrinted());
}

TEST_F(BandReportTest, APreviewCountsAsShownButNotAsPrinted)
{
    AnswerPreview();
    EXPECT_TRUE(PrintBandReport(SampleReport(1)));
    EXPECT_TRUE(PreviewMode());
    EXPECT_FALSE(JobPrinted());
}

TEST_F(BandReportTest, RecolouringPaintsTheFormInItsColoursExceptTheKeptComponents)
{
    BandReport r = SampleReport(1);
    r.band.items << BandLabel("cross", 550, 290, "×", Font(10)) << BandLabel("data", 10, 10, "dane", Font(8));
    r.band.Item("data").tags << "data";
    r.band.items << BandLabel("caption2", 10, 30, "opis", Font(8));
    r.band.Item("caption2").fill = QColor(Qt::yellow);
    Recolouring c;
    c.lines = QColor(0, 0, 255);
    c.background = QColor(200, 200, 255);
    c.fillFont = Font(12);
    c.fillColour = QColor(Qt::black);
    c.boxColour = c.background;
    c.memoFont = true;
    c.keep = {"cross", "mark"};
    c.keepTags = {"data"};
    Band band = r.band;
    Recolour(band, c);
    EXPECT_EQ(band.Item("caption").fontColour, c.lines);
    EXPECT_EQ(band.Item("section").fontColour, c.lines);
    EXPECT_EQ(band.Item("cross").fontColour, QColor(Qt::black));
    EXPECT_EQ(band.Item("data").fontColour, QColor(Qt::black));
    EXPECT_EQ(band.Item("caption2").fill, c.background);
    EXPECT_EQ(band.Item("memo").font.pointSize(), 12);
    EXPECT_EQ(band.Item("background").fill, c.background);  // a coloured fill takes the background
    EXPECT_EQ(band.Item("fee").fill, QColor(Qt::white));      // white stays white
    EXPECT_EQ(band.Item("fee").pen, c.lines);
    EXPECT_EQ(band.Item("mark").pen, QColor(Qt::black));
    EXPECT_EQ(band.Item("name").font.pointSize(), 12);
    EXPECT_EQ(band.Item("name").boxColour, c.background);
    EXPECT_EQ(band.Item("name").fontColour, c.fillColour);
    c.textInLines = {"name"};
    Recolour(band, c);
    EXPECT_EQ(band.Item("name").fontColour, c.lines);
}

TEST_F(BandReportTest, ALandscapeReportOnAnUprightSheetIsTurned)
{
    BandReport r = SampleReport(1);
    r.paperWidth = 2970;
    r.paperHeight = 2100;
    AnswerPrint();
    ASSERT_TRUE(PrintBandReport(r));
    EXPECT_TRUE(printer_->Last().choice.landscape);
    // The recording printer keeps its upright sheet: the report's (x, y) lies at (y, height - x).
    const RecordedText* caption = printer_->Page(0).Find("Nazwa odbiorcy");
    ASSERT_TRUE(caption);
    const PageGeometry& g = CurrentGeometry();
    EXPECT_NEAR(caption->baseline.y(), g.paperHeight - g.offsetY - g.TenthsToPixelsX(200 + 159), 1);
}
