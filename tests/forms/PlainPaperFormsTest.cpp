// The plain-paper transfer forms on a recording printer at 300 and 600 dpi: every field where the
// form has it, in device units from the paper's corner; sections, records, options and the
// name-and-address rule.
#include "FormsFixture.h"

#include "ScriptedDialogs.h"
#include "forms/FormColours.h"
#include "forms/GraphicalTransfer.h"
#include "forms/PlainSheet.h"
#include "forms/PrintDispatcher.h"
#include "forms/SimplifiedTransfer.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"

namespace {
class PlainPaperFormsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        CurrentPrintSettings().printMarks = true;
    }
    // The vertical middle of a text as drawn.
    static double MiddleY(const RecordedText& t)
    {
        const QFontMetricsF m(t.font, MeasuringDevice(CurrentGeometry().dpiY));
        return t.baseline.y() - m.ascent() + m.height() / 2;
    }
    static double CentreX(const RecordedText& t)
    {
        const QFontMetricsF m(t.font, MeasuringDevice(CurrentGeometry().dpiX));
        return t.baseline.x() + m.horizontalAdvance(t.text) / 2;
    }
    static double Top(const RecordedText& t)
    {
        const QFontMetricsF m(t.font, MeasuringDevice(CurrentGeometry().dpiY));
        return t.baseline.y() - m.ascent();
    }
    // A field drawn box by box: character i centred in its box.
    void ExpectBoxes(const QString& text, int left, int width, int boxes, int top, int page = 0)
    {
        EXPECT_EQ(BoxesFound(text, left, width, boxes, top, page), text.size()) << text.toStdString();
    }
    // How many characters of text stand centred in their boxes.
    int BoxesFound(const QString& text, int left, int width, int boxes, int top, int page = 0)
    {
        const double boxWidth = double(X(left + width) - X(left)) / boxes;
        int found = 0;
        for (int i = 0; i < text.size(); ++i) {
            for (const RecordedText& t : printer_->Page(page).texts) {
                if (t.text != QString(text[i]) || std::abs(MiddleY(t) - (Y(top) + Y(top + 61)) / 2.0) > 2)
                    continue;
                if (std::abs(CentreX(t) - (X(left) + (i + 0.5) * boxWidth)) <= 2) {
                    ++found;
                    break;
                }
            }
        }
        return found;
    }
};

class PlainPaperResolutionTest : public PlainPaperFormsTest, public testing::WithParamInterface<int> {};
}  // namespace

TEST_P(PlainPaperResolutionTest, GraphicalFormPutsEveryRowInItsBand)
{
    UsePrinter(A4Metrics(GetParam()));
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(0)));
    ASSERT_EQ(printer_->PageCount(), 2);  // four sections, two 105 mm bands a sheet
    for (int page = 0; page < 2; ++page) {
        for (int band = 0; band < 2; ++band) {
            const int x = 200, y = 100 + band * 1050;  // the band's corner: margins 20 and 10 mm
            SCOPED_TRACE(testing::Message() << "page " << page << " band " << band);
            const auto row = [&](const QString& text, int left, int top) {
                const QList<RecordedText> found = All(text, page);
                ASSERT_EQ(found.size(), 2);
                EXPECT_NEAR(found[band].baseline.x(), X(x + left), 1);
                EXPECT_NEAR(MiddleY(found[band]), (Y(y + top) + Y(y + top + 61)) / 2.0, 2);
            };
            row("ODBIORCA JAN", 156, 37);
            row(QString::fromUtf8("PIOTRKOWSKA 1, 90-001 ŁÓDŹ"), 155, 122);
            row("PLATNIK SP. Z O.O.", 155, 452);
            row(QString::fromUtf8("DŁUGA 5, 00-950 WARSZAWA"), 155, 540);
            row("FAKTURA 12/2024", 155, 627);
        }
        ExpectBoxes("27", 200 + 156, 101, 2, 100 + 209, page);
        ExpectBoxes("11402004", 200 + 257, 400, 8, 100 + 209, page);
        ExpectBoxes("12,35", 200 + 902, 603, 12, 100 + 288, page);
        ExpectBoxes("PLN", 200 + 709, 151, 3, 100 + 288, page);
        ExpectBoxes("61", 200 + 156, 101, 2, 100 + 368, page);
        ExpectBoxes("0000300201355387", 200 + 656, 849, 17, 100 + 1050 + 209, page);
    }
    // The section captions, in order, on the band's right.
    const QStringList captions{"odcinek dla banku zleceniodawcy", "odcinek dla banku odbiorcy", "odcinek dla odbiorcy",
                               "odcinek dla zleceniodawcy"};
    for (int i = 0; i < 4; ++i) {
        const RecordedText* c = printer_->Page(i / 2).FindExact(captions[i]);
        ASSERT_TRUE(c) << i;
        const QFontMetricsF m(c->font, MeasuringDevice(GetParam()));
        EXPECT_NEAR(c->baseline.x(), X(200 + 1516) + m.ascent(), 2);
        EXPECT_NEAR(c->baseline.y(), Y(100 + (i % 2) * 1050 + 296) + m.horizontalAdvance(captions[i]), 2);
    }
    // Shapes: the background in the form's colour and the corner marks in black.
    const RecordedPage& page = printer_->Page(0);
    int backgrounds = 0;
    for (const RecordedRect& r : page.rects)
        backgrounds += r.fill == FormBackgroundColour() && r.rect.toRect().topLeft() == QPoint(X(359), Y(121));
    EXPECT_EQ(backgrounds, 1);
    int marks = 0;
    for (const RecordedLine& l : page.lines)
        marks += l.width >= CurrentGeometry().TenthsToPixelsX(3) && l.line.p1() == QPointF(X(200 + 138), Y(100 + 21));
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(All("15-03-2024").size(), 2);
    EXPECT_NEAR(Top(All("15-03-2024")[0]), Y(100 + 810), 2);
    EXPECT_NEAR(All("15-03-2024")[0].baseline.x(), X(200 + 175), 1);
}

TEST_P(PlainPaperResolutionTest, FormWithConfirmationsSpansTheSheet)
{
    UsePrinter(A4Metrics(GetParam()));
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(22)));
    ASSERT_EQ(printer_->PageCount(), 1);
    for (int band = 0; band < 2; ++band) {
        const int y = 500 + band * 1050;
        SCOPED_TRACE(band);
        const QList<RecordedText> names = All("ODBIORCA JAN");
        ASSERT_EQ(names.size(), 2);
        EXPECT_NEAR(names[band].baseline.x(), X(676), 1);
        EXPECT_NEAR(MiddleY(names[band]), (Y(y + 45) + Y(y + 106)) / 2.0, 2);
        const QList<RecordedText> amounts = All("PLN 12,35");
        ASSERT_EQ(amounts.size(), 2);
        EXPECT_NEAR(amounts[band].baseline.x(), X(66), 1);
        EXPECT_NEAR(Top(amounts[band]), Y(y + 362), 2);
        QList<RecordedText> figures = All(" 12,35");
        figures.erase(std::remove_if(figures.begin(), figures.end(), [](const auto& t) { return t.text != " 12,35"; }),
                      figures.end());
        ASSERT_EQ(figures.size(), 2);
        EXPECT_NEAR(figures[band].baseline.x(), X(1421), 1);
    }
    // The confirmation's data keep their own colour; the captions take the lines colour.
    EXPECT_EQ(All("PLN 12,35")[0].color, RoleFontOf(FontRole::CzerwoneDruki).color);
    EXPECT_EQ(printer_->Page(0).FindExact("kwota:")->color, FormLinesColour());
    EXPECT_TRUE(printer_->Page(0).FindExact(QString::fromUtf8("dowód/pokwitowanie dla odbiorcy")));
    EXPECT_TRUE(printer_->Page(0).FindExact(QString::fromUtf8("dowód/pokwitowanie dla zleceniodawcy")));
}

TEST_P(PlainPaperResolutionTest, SimplifiedFormCentresItsFieldsInTheQuarters)
{
    UsePrinter(LandscapeA4(GetParam()));
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(29)));
    // The sheet less 5 mm a side, in quarters of 143.5 x 100 mm; the 130 mm field area centred.
    const QList<RecordedText> names = All("ODBIORCA JAN");
    ASSERT_EQ(names.size(), 4);
    const PixelRect area{X(50), Y(50), X(2970 - 50), Y(2100 - 50)};
    const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
    const QPoint quarters[] = {{area.left, area.top}, {cx, area.top}, {area.left, cy}, {cx, cy}};  // as sorted
    for (int i = 0; i < 4; ++i) {
        const int f = quarters[i].x() + (cx - area.left - (X(1300) - X(0))) / 2;
        EXPECT_NEAR(names[i].baseline.x(), f, 2) << i;
        const int rowTop = quarters[i].y() + Y(50) - Y(0);
        EXPECT_NEAR(MiddleY(names[i]), rowTop + (Y(55) - Y(0)) / 2.0, 2) << i;
    }
    for (const char* section : {"Odcinek dla banku zleceniodawcy", "Odcinek dla banku odbiorcy", "Odcinek dla odbiorcy",
                                "Odcinek dla zleceniodawcy"})
        EXPECT_TRUE(printer_->Page(0).FindExact(section)) << section;
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PlainPaperResolutionTest, testing::Values(300, 600));

TEST_F(PlainPaperFormsTest, ElixirPrintsTwoSectionsOnOneSheet)
{
    CurrentPrintSettings().elixir = true;
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(0)));
    ASSERT_EQ(printer_->PageCount(), 1);
    const RecordedText* b = printer_->Page(0).FindExact("odcinek B dla zleceniodawcy");
    const RecordedText* a = printer_->Page(0).FindExact("odcinek A dla banku");
    ASSERT_TRUE(a && b);
    EXPECT_LT(b->baseline.y(), a->baseline.y());  // B first
    EXPECT_EQ(All(QString::fromUtf8("pieczęć, data i podpis(y) zleceniodawcy")).size(), 2);

    // The simplified form uses only the left quarters.
    UsePrinter(LandscapeA4(600));
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(29)));
    const QList<RecordedText> names = All("ODBIORCA JAN");
    ASSERT_EQ(names.size(), 2);
    EXPECT_LT(names[0].baseline.x(), X(2970 / 2));
    EXPECT_LT(names[1].baseline.x(), X(2970 / 2));
    EXPECT_FALSE(printer_->Page(0).FindExact("Odcinek dla odbiorcy"));
}

TEST_F(PlainPaperFormsTest, OptionsChooseCrossesMarksAndThePayersRow)
{
    struct Case {
        bool printX, marks, cash;
        int crosses, markLines;
        bool payerAccount, words;
    };
    const Case cases[] = {
        {false, false, false, 0, 0, true, false},
        {true, true, false, 4, 24, true, false},
        {true, false, true, 4, 0, false, true},
    };
    for (const Case& c : cases) {
        CurrentPrintSettings().printX = c.printX;
        CurrentPrintSettings().printMarks = c.marks;
        PaymentPrintData p = Sample(0);
        p.cash = c.cash;
        AnswerPrint();
        ASSERT_TRUE(PrintDocumentOfKind(p));
        const RecordedPage& page = printer_->Page(0);
        const QList<RecordedText> crosses = All(QString::fromUtf8("×"));
        EXPECT_EQ(crosses.size(), c.crosses / 2);
        for (const RecordedText& x : crosses)  // over "W" for a transfer, over "P" for cash
            EXPECT_NEAR(x.baseline.x(), X(200 + (c.cash ? 603 : 550)), 1);
        int marks = 0;
        for (const RecordedLine& l : page.lines)
            marks += l.width >= CurrentGeometry().TenthsToPixelsX(3);
        EXPECT_EQ(marks, c.markLines / 2);  // six marks a section, two sections a sheet
        EXPECT_EQ(BoxesFound("61", 200 + 156, 101, 2, 100 + 368), c.payerAccount ? 2 : 0);
        EXPECT_EQ(page.Find("JED*DWA") != nullptr, c.words);
    }
}

TEST_F(PlainPaperFormsTest, AnAccountWithoutCheckDigitsKeepsItsThreeFieldsOnTheConfirmationForm)
{
    CurrentPrintSettings().ibanGroupsOf4 = true;
    PaymentPrintData p = Sample(22);
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(p));
    EXPECT_EQ(All(" 61 1090 1014 0000 0712 1981 2874").size(), 2);  // one row of 27 boxes
    p.issuer.Konto = "10901014-123456";
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(p));
    EXPECT_TRUE(All(" 61 1090").isEmpty());
    ExpectBoxes("10901014", 520 + 257, 400, 8, 500 + 368);
}

TEST_F(PlainPaperFormsTest, NamesAndAddressesFillTwoRowsOrAreJoinedAndCut)
{
    struct Case {
        int nameLength, addressStreet;
        QString first, second;
        bool tooLong;
    };
    TDane d;
    d.Kod = "00-950";
    d.Miasto = "Warszawa";
    // name 40 and address line 30: unchanged; name 70: joined and cut; over 100: cut with a message.
    d.Nazwa = QString(40, 'n');
    d.Adres = "Długa 5";
    PartyRows rows = PartyRowsOf(d, false);
    EXPECT_EQ(rows.first, d.Nazwa);
    EXPECT_EQ(rows.second, QString::fromUtf8("Długa 5, 00-950 Warszawa"));
    EXPECT_FALSE(rows.tooLong);
    d.Nazwa = QString(70, 'n');
    rows = PartyRowsOf(d, false);
    EXPECT_EQ(rows.first, QString(50, 'n'));
    EXPECT_EQ(rows.second, QString(20, 'n') + QString::fromUtf8(", Długa 5, 00-950 Warszawa"));
    EXPECT_FALSE(rows.tooLong);
    d.Nazwa = QString(90, 'n');
    rows = PartyRowsOf(d, false);
    EXPECT_EQ(rows.second.size(), 50);
    EXPECT_TRUE(rows.tooLong);

    // On the form: the payer's message, and printing goes on.
    PaymentPrintData p = Sample(0);
    p.issuer.Nazwa = QString(90, 'n');
    Script().Yes();
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(p));
    EXPECT_TRUE(Script().Texts().first().contains(QString::fromUtf8("Treść pola ZLECENIODAWCA została obcięta do 100 znaków")));
    EXPECT_FALSE(All(QString(50, 'N')).isEmpty());
}

TEST_F(PlainPaperFormsTest, TextFormsPutTheirSectionsInTheQuartersOfTheSheet)
{
    for (int dpi : {300, 600}) {
        UsePrinter(LandscapeA4(dpi));
        SCOPED_TRACE(dpi);
        // Kind 1: the letters right-aligned at each quarter's right edge, the heading at its top.
        AnswerPrint();
        ASSERT_TRUE(PrintDocumentOfKind(Sample(1)));
        const PixelRect area{X(50), Y(50), X(2970 - 50), Y(2100 - 50)};
        const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
        const int gx = X(50) - X(0), gy = Y(50) - Y(0);
        const struct {
            const char* letter;
            int right, top;
        } letters[] = {{"A", cx - gx, area.top}, {"B", cx - gx, cy + gy}, {"C", area.right, area.top},
                       {"D", area.right, cy + gy}};
        for (const auto& l : letters) {
            const RecordedText* t = printer_->Page(0).FindExact(l.letter);
            ASSERT_TRUE(t) << l.letter;
            const QFontMetricsF m(t->font, MeasuringDevice(dpi));
            EXPECT_NEAR(t->baseline.x() + m.horizontalAdvance(l.letter), l.right, 2) << l.letter;
            EXPECT_NEAR(Top(*t), l.top, 2) << l.letter;
        }
        EXPECT_EQ(All("Polecenie przelewu").size(), 4);
        int cuts = 0;
        for (const RecordedLine& line : printer_->Page(0).lines)
            cuts += (line.line == QLineF(cx, area.top, cx, area.bottom)) + (line.line == QLineF(area.left, cy, area.right, cy));
        EXPECT_EQ(cuts, 2);
        // Kind 2: the numerals right-aligned 3 mm inside each quarter.
        AnswerPrint();
        ASSERT_TRUE(PrintDocumentOfKind(Sample(2)));
        const RecordedText* iv = printer_->Page(0).FindExact("IV");
        ASSERT_TRUE(iv);
        const QFontMetricsF m(iv->font, MeasuringDevice(dpi));
        EXPECT_NEAR(iv->baseline.x() + m.horizontalAdvance("IV"), cx + gx + X(30) - X(0), 2);
        EXPECT_NEAR(Top(*iv), cy + gy, 2);
        EXPECT_EQ(All("Bankowy dowód wpłaty").size(), 4);
        // Kind 4: four strips side by side, each 2 mm inside its quarter of the width.
        AnswerPrint();
        ASSERT_TRUE(PrintDocumentOfKind(Sample(4)));
        const char* strips[] = {"A: pokwitowanie dla wpłacającego", "odcinek B dla poczty", "odcinek C dla banku",
                                "odcinek D dla posiadacza rachunku"};
        for (int k = 0; k < 4; ++k) {
            const RecordedText* t = printer_->Page(0).FindExact(QString::fromUtf8(strips[k]));
            ASSERT_TRUE(t) << k;
            EXPECT_NEAR(t->baseline.x(), area.left + int(k * (area.right - area.left) / 4.0) + X(20) - X(0), 2) << k;
            EXPECT_NEAR(Top(*t), area.top, 2);
        }
    }
}

TEST_F(PlainPaperFormsTest, AFormOfTheWideSheetTurnsOnAnUprightPrinter)
{
    UsePrinter(A4Metrics(600));
    AnswerPrint();
    ASSERT_TRUE(PrintDocumentOfKind(Sample(29)));
    // The form's (x, y) lies at the sheet's (y, height - x): its top-left section along the left edge.
    const QList<RecordedText> names = All("ODBIORCA JAN");
    ASSERT_EQ(names.size(), 4);
    const PageGeometry& g = CurrentGeometry();
    const double bottomMost = std::max_element(names.begin(), names.end(), [](const auto& a, const auto& b) {
                                  return a.baseline.y() < b.baseline.y();
                              })->baseline.y();
    EXPECT_NEAR(bottomMost, g.paperHeight - g.offsetY - g.TenthsToPixelsX(117), 3);
}
