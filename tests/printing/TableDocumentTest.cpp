#include "PrintingFixture.h"
#include "RecordingTarget.h"

#include "platform/Errors.h"
#include "printing/MarkupConverter.h"
#include "printing/PageDecorations.h"
#include "printing/RichTextRenderer.h"
#include "printing/TableDocument.h"
#include "text/Money.h"

#include <QSet>
#include <QStandardItemModel>

namespace {
class TableTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        printer_ = std::make_unique<RecordingPrinter>(A4Metrics(600));
    }
    // The layout of doc in a job on the recording printer (no drawing kept).
    TableLayout Layout(const TableDocument& doc)
    {
        AnswerPrint();
        EXPECT_TRUE(BeginDocument("t", true, false, true));
        QStringList rows = doc.Rows;
        TableLayout layout;
        try {
            layout = ComputeTableLayout(doc, rows, CurrentGeometry().contentWidth);
        } catch (...) {
            AbandonDocument();
            throw;
        }
        EndDocument();
        return layout;
    }
    int Natural(const QString& cell, int padX)
    {
        QString rich = cell;
        ConvertMarkup(rich, true);
        Canvas canvas = JobCanvas();
        canvas.font = RoleFontOf(FontRole::Text).font;
        return RichTextRenderer::Measure(canvas, rich, CurrentGeometry().content).width + 4 * TenthsToPixelsX(padX);
    }
    std::unique_ptr<RecordingPrinter> printer_;
};

int Sum(const QList<int>& v)
{
    int s = 0;
    for (int x : v)
        s += x;
    return s;
}

QString Repeat(const QString& word, int n) { return QStringList(n, word).join(' '); }
}  // namespace

TEST_F(TableTest, ANarrowTableIsWidenedThroughItsStretchColumnToTheContentWidth)
{
    TableDocument doc;
    doc.Rows = {"Lp.|Nazwa|Kwota", "1|Bilet|12,00 zł", "2"};
    doc.StretchColumn = 1;
    const TableLayout layout = Layout(doc);
    ASSERT_EQ(layout.columns, 3);
    EXPECT_EQ(Sum(layout.widths), CurrentGeometry().contentWidth);
    EXPECT_EQ(layout.widths[0], Natural("Lp.", 5));
    EXPECT_EQ(layout.widths[2], Natural("12,00 zł", 5));
    // Without a stretch column the natural widths stay.
    doc.StretchColumn = -1;
    EXPECT_LT(Sum(Layout(doc).widths), CurrentGeometry().contentWidth);
}

TEST_F(TableTest, OverWideTablesShrinkTheStretchColumnOrAllFreeColumns)
{
    const QString longText = Repeat("delegacja", 120);
    TableDocument doc;
    doc.StretchColumn = 1;
    // Others narrow: only the stretch column gives way.
    doc.Rows = {"a|" + longText + "|b"};
    TableLayout layout = Layout(doc);
    const int w = CurrentGeometry().contentWidth;
    EXPECT_EQ(Sum(layout.widths), w);
    EXPECT_EQ(layout.widths[0], Natural("a", 5));
    EXPECT_EQ(layout.widths[2], Natural("b", 5));
    // Others taking 90 % or more: every column outside the fixed ones shrinks in proportion.
    doc.Rows = {Repeat("kolumna", 60) + "|" + longText + "|" + "stała"};
    doc.FixedColumns = {2};
    layout = Layout(doc);
    EXPECT_EQ(layout.widths[2], Natural("stała", 5));
    EXPECT_LE(Sum(layout.widths), w);
    EXPECT_GE(Sum(layout.widths), w - 2);  // truncation loses at most a pixel per column
    EXPECT_GT(layout.widths[0], 0);
    EXPECT_GT(layout.widths[1], 0);
    // Per-cent columns.
    doc = TableDocument();
    doc.Rows = {"a|b|c"};
    doc.ColumnPercents = {50, 0, 25};
    layout = Layout(doc);
    EXPECT_EQ(layout.widths[0], int(RoundHalfUp(50 * w * 0.01)));
    EXPECT_EQ(layout.widths[2], int(RoundHalfUp(25 * w * 0.01)));
}

TEST_F(TableTest, FixedColumnsWiderThanThePageFailBeforeAnythingIsDrawn)
{
    TableDocument doc;
    doc.TitleBlock = "Tytuł";
    doc.Rows = {Repeat("szeroko", 80) + "|" + Repeat("szeroko", 80)};
    doc.FixedColumns = {0, 1};
    AnswerPrint();
    try {
        PrintTableDocument(doc, "Zbyt szeroka");
        FAIL() << "no error";
    } catch (const ZunError& e) {
        EXPECT_EQ(e.Text(), "%Tabela nie daje się wydrukować!\r\nZmniejsz czcionkę albo wydrukuj w poziomie.");
    }
    EXPECT_FALSE(JobPrinted());
    EXPECT_FALSE(JobActive());  // the job was ended at once: the next print is not refused as busy
    EXPECT_EQ(printer_->Page(0).Find("Tytuł"), nullptr);
}

TEST_F(TableTest, RowsBreakOntoNewPagesWithContinuationMarkAndNumbers)
{
    TableDocument doc;
    doc.HeaderRowInCaptionFont = true;
    doc.TitleBlock = "<titlefont>Lista delegacji";
    doc.Rows << "Lp.|Osoba|Cel";
    for (int i = 1; i <= 120; ++i)
        doc.Rows << QString("%1|Jan Kowalski|Łódź").arg(i);
    doc.Rows << "suma";  // fewer cells than the others
    doc.StretchColumn = 2;
    doc.ClosingNote = "Koniec";
    AnswerPrint();
    PrintTableDocument(doc, "Lista");
    EXPECT_TRUE(JobPrinted());
    const int pages = printer_->PageCount();
    ASSERT_GE(pages, 3);
    const PageGeometry& g = CurrentGeometry();
    const RecordedText* more = printer_->Page(0).Find(">>");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->baseline.x(), g.contentRight);
    EXPECT_EQ(printer_->Page(1).Find(">>"), nullptr);  // only the first page
    for (int p = 1; p < pages; ++p) {
        const RecordedText* n = printer_->Page(p).FindExact(QString::number(p + 1));
        ASSERT_NE(n, nullptr);
        EXPECT_GT(n->baseline.y(), g.contentBottom);
        EXPECT_EQ(printer_->Page(p).Find("Osoba"), nullptr);  // the heading is not repeated
        EXPECT_NE(printer_->Page(p).Find(IdentificationText()), nullptr);
    }
    EXPECT_TRUE(printer_->Page(0).Find("Osoba")->font.italic());  // caption role
    EXPECT_NE(printer_->Page(pages - 1).Find("Koniec"), nullptr);
    // Every row's cells stay above the content bottom.
    int rowsSeen = 0;
    for (int p = 0; p < pages; ++p)
        for (const RecordedText& t : printer_->Page(p).texts)
            if (t.text == "Jan Kowalski") {
                ++rowsSeen;
                EXPECT_LT(t.baseline.y(), g.contentBottom);
            }
    EXPECT_EQ(rowsSeen, 120);
}

TEST_F(TableTest, BordersSkipTheInnerLinesAroundNoBorderCells)
{
    const auto linesOf = [&](const TableDocument& doc) {
        AnswerPrint();
        PrintTableDocument(doc, "Ramki");
        QList<QLineF> lines;
        for (const RecordedLine& l : printer_->Page(0).lines)
            if (l.style == Qt::SolidLine && l.line.x1() >= CurrentGeometry().contentLeft)
                lines << l.line;
        return lines;
    };
    TableDocument doc;
    for (int r = 0; r < 3; ++r)
        doc.Rows << "a|b|c";
    const QList<QLineF> all = linesOf(doc);
    // The grid's corners, from the lines of the whole table.
    QList<qreal> xs, ys;
    for (const QLineF& line : all) {
        for (qreal x : {line.x1(), line.x2()})
            if (line.x1() == line.x2() && !xs.contains(x))
                xs << x;
        for (qreal y : {line.y1(), line.y2()})
            if (line.y1() == line.y2() && !ys.contains(y))
                ys << y;
    }
    ASSERT_EQ(xs.size(), 4);
    ASSERT_EQ(ys.size(), 4);
    // The edges between neighbouring corners that the drawn lines cover.
    const auto edgesOf = [&](const QList<QLineF>& lines) {
        QSet<QString> edges;
        for (const QLineF& line : lines) {
            const bool flat = line.y1() == line.y2();
            const QList<qreal>& stops = flat ? xs : ys;
            const qreal from = flat ? std::min(line.x1(), line.x2()) : std::min(line.y1(), line.y2());
            const qreal to = flat ? std::max(line.x1(), line.x2()) : std::max(line.y1(), line.y2());
            for (int k = 0; k + 1 < stops.size(); ++k)
                if (stops[k] >= from && stops[k + 1] <= to)
                    edges.insert(QString("%1 %2 %3").arg(flat ? "h" : "v").arg(flat ? line.y1() : line.x1()).arg(k));
        }
        return edges;
    };
    const QSet<QString> every = edgesOf(all);
    EXPECT_EQ(every.size(), 24);  // four lines across and four down, three cells long each
    // A row draws each of its lines once: the edge two cells share, and one line along the row.
    EXPECT_EQ(all.size(), 3 * (2 + 4));
    // A row of cells without borders loses the lines between its cells; its top and bottom are the
    // edges of its neighbours' rows, and the outer frame stays.
    doc.NoBorderCells = {{0, 1}, {1, 1}, {2, 1}};
    const QSet<QString> row = edgesOf(linesOf(doc));
    EXPECT_EQ(row.size(), 22);
    std::sort(xs.begin(), xs.end());
    EXPECT_FALSE(row.contains(QString("v %1 1").arg(xs[1])));
    EXPECT_FALSE(row.contains(QString("v %1 1").arg(xs[2])));
    EXPECT_TRUE(row.contains(QString("v %1 1").arg(xs[0])));
    // A corner cell keeps the frame, and its inner edges are its neighbours': nothing changes.
    doc.NoBorderCells = {{0, 0}};
    EXPECT_EQ(edgesOf(linesOf(doc)), every);
}

TEST_F(TableTest, TwoCopiesOnOneSheetStartBelowTheCentreOrOnANewPage)
{
    TableDocument slip;
    slip.TitleBlock = "KP";
    slip.Rows = {"Kwota|100,00 zł"};
    AnswerPrint();
    PrintTwoTableDocuments(slip, slip, "KP", true);
    const PageGeometry& g = CurrentGeometry();
    ASSERT_EQ(printer_->PageCount(), 1);
    QList<const RecordedText*> titles;
    for (const RecordedText& t : printer_->Page(0).texts)
        if (t.text == "KP")
            titles << &t;
    ASSERT_EQ(titles.size(), 2);
    const int centre = (g.contentTop + g.contentBottom) / 2;
    EXPECT_GT(titles[1]->baseline.y(), centre + g.contentTop);
    bool cutLine = false;
    for (const RecordedLine& l : printer_->Page(0).lines)
        cutLine = cutLine || (l.line.y1() == centre && l.line.x1() == 0 && l.line.x2() == g.paperWidth);
    EXPECT_TRUE(cutLine);

    TableDocument tall = slip;
    for (int i = 0; i < 40; ++i)
        tall.Rows << "pozycja|1,00 zł";
    AnswerPrint();
    PrintTwoTableDocuments(tall, slip, "KP", false);
    EXPECT_EQ(printer_->PageCount(), 2);
}

TEST_F(TableTest, CopiesNeverRunPastTheContentBottom)
{
    // Copies of every height, from a few lines to more than half a page: each one lies within the
    // content area, on a new sheet when it would not fit below its cut line.
    // The table breaks pages by itself; the closing note after it does not.
    for (int lines = 2; lines <= 40; lines += 3) {
        TableDocument slip;
        slip.TitleBlock = "KP";
        slip.Rows << "pozycja|1,00 zł";
        slip.ClosingNote = QString("podpis<br>").repeated(lines) + "koniec";
        for (bool three : {false, true}) {
            AnswerPrint();
            if (three)
                PrintThreeTableDocuments(slip, slip, slip, "KP", true);
            else
                PrintTwoTableDocuments(slip, slip, "KP", true);
            int titles = 0;
            for (int p = 0; p < printer_->PageCount(); ++p)
                for (const RecordedText& t : printer_->Page(p).texts) {
                    titles += t.text == "KP";
                    if (t.text.startsWith("koniec")) {
                        EXPECT_LE(t.baseline.y(), CurrentGeometry().contentBottom) << lines << " lines, page " << p;
                    }
                }
            EXPECT_EQ(titles, three ? 3 : 2) << lines;
        }
    }
}

TEST(GridToRows, JoinsCellsWithBarsKeepingEmptyCells)
{
    QStringList rows;
    GridToRows({{"", "Jan", "Łódź"}, {"1", "", ""}}, rows);
    EXPECT_EQ(rows, QStringList({"|Jan|Łódź", "1||"}));
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"Lp.", "Osoba"});
    model.setItem(0, 1, new QStandardItem("Anna"));
    rows.clear();
    GridToRows(model, rows);
    EXPECT_EQ(rows, QStringList({"Lp.|Osoba", "|Anna"}));
}
