// The character-box field: ticks by mask letter, hints, the decimal comma, lines, upper-casing and
// running text, drawn on a 600 dpi recording printer.
#include "FormsFixture.h"

#include "ScriptedDialogs.h"
#include "forms/BoxField.h"
#include "printing/PrintJob.h"

#include <QPainter>
#include <QRegularExpression>

namespace {
class BoxFieldTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        AnswerPrint();
        ASSERT_TRUE(BeginDocument("Pole", false, false, false));
    }
    void TearDown() override
    {
        EndDocument();
        FormsTest::TearDown();
    }
    // A field of count boxes, 100 pixels each, 130 pixels tall, at (1000, 2000).
    void Draw(TzunOpcjePolaNaWplacie options, const QString& mask, const QString& text, int count,
              bool ordinary = false, bool upperAll = false)
    {
        QPainter& p = JobCanvas().Paint();
        p.setPen(Qt::black);
        DrawBoxField(p, kRect(count), nullptr, ordinary, true, options, mask, text, kLine, Qt::white, count, 1.0,
                     100.0, upperAll);
    }
    static QRect kRect(int count) { return QRect(1000, 2000, 100 * std::max(1, count), 130); }
    const RecordedPage& Page() { return printer_->Page(0); }
    // Filled bars in the line colour: the ticks, by height.
    QList<QRectF> Ticks(int height)
    {
        QList<QRectF> ticks;
        for (const RecordedRect& r : Page().rects)
            if (r.fill == kLine && qRound(r.rect.height()) == height)
                ticks << r.rect;
        return ticks;
    }
    QStringList Texts()
    {
        QStringList t;
        for (const RecordedText& r : Page().texts)
            t << r.text;
        return t;
    }
    static inline const QColor kLine = QColor(255, 128, 128);
};
}  // namespace

TEST_F(BoxFieldTest, MaskLettersChooseFullAndShortTicks)
{
    struct Case {
        QString mask;
        TzunOpcjePolaNaWplacie options;
        int count, full, shortTicks;
    };
    const Case cases[] = {
        {"LJU_", opwKwadraciki, 4, 4, 4},            // L: full|short, J: short|full, U: full|full, _: short|short
        {"LJU_", 0, 4, 4, 0},                        // without small boxes only the full separators
        {"", opwSkrajneKrawedzie | opwKwadraciki, 3, 2, 4},  // L _ J by rule
        {"ZZGG", opwKwadraciki, 4, 2, 6},            // Z ends full before G, G starts full after Z
        {"MMR", opwKwadraciki, 3, 4, 2},             // groups of equal letters
        {"X  ", opwKwadraciki, 3, 0, 0},             // unknown letters and blanks: no ticks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.toStdString());
        NewPage();
        const int page = printer_->PageCount() - 1;
        QPainter& p = JobCanvas().Paint();
        DrawBoxField(p, kRect(c.count), nullptr, false, true, c.options, c.mask, "", kLine, Qt::white, c.count, 1.0,
                     100.0, false);
        int full = 0, shortTicks = 0;
        for (const RecordedRect& r : printer_->Page(page).rects) {
            if (r.fill != kLine)
                continue;
            full += qRound(r.rect.height()) == 130 ? 1 : 0;
            shortTicks += qRound(r.rect.height()) == 26 ? 1 : 0;
            EXPECT_EQ(qRound(r.rect.bottom()), 2130);  // every tick rises from the bottom
        }
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(shortTicks, c.shortTicks);
    }
}

TEST_F(BoxFieldTest, EmptyMoneyBoxesShowHintsAndTheCommaBeforeTheGrosze)
{
    Draw(opwKwadraciki, "ZZZZGG", "", 6);
    EXPECT_EQ(Texts().count(QString::fromUtf8("zł")), 4);
    EXPECT_EQ(Texts().count("gr"), 2);
    ASSERT_EQ(Texts().count(","), 1);
    const RecordedText* comma = Page().FindExact(",");
    EXPECT_TRUE(comma->font.bold());
    EXPECT_NEAR(comma->baseline.x(), 1400, 40);  // centred on the left edge of the first "G" box
    for (const RecordedText& t : Page().texts) {
        if (t.text == "gr" || t.text == QString::fromUtf8("zł")) {
            EXPECT_EQ(t.color, kLine);
        }
    }
    // The separator under the comma is cut out with a white patch unless the comma is white.
    bool patch = false;
    for (const RecordedRect& r : Page().rects)
        patch = patch || (r.fill == Qt::white && r.rect.left() < 1400 && r.rect.right() > 1400);
    EXPECT_TRUE(patch);
}

TEST_F(BoxFieldTest, FilledBoxesShowTheirCharacterAndNoHint)
{
    Draw(opwKwadraciki, "ZZZZGG", "123405", 6);
    EXPECT_EQ(Texts().count(QString::fromUtf8("zł")), 0);
    EXPECT_EQ(Texts().mid(0).filter(QRegularExpression("^[0-9]$")).size(), 6);
    // Each character centred in its box.
    const RecordedText* four = Page().FindExact("4");
    ASSERT_NE(four, nullptr);
    EXPECT_NEAR(four->baseline.x(), 1350, 45);
}

TEST_F(BoxFieldTest, TextBeyondTheBoxesIsDroppedUnlessTheFieldIsOrdinary)
{
    Draw(0, "", "ABCDEFG", 3);
    EXPECT_EQ(Texts(), (QStringList{"A", "B", "C"}));
    NewPage();
    QPainter& p = JobCanvas().Paint();
    DrawBoxField(p, kRect(3), nullptr, true, true, 0, "", "ABCDEFG", kLine, Qt::white, 3, 1.0, 100.0, false);
    ASSERT_EQ(printer_->Page(1).texts.size(), 1);
    EXPECT_EQ(printer_->Page(1).texts.first().text, " ABCDEFG");
    EXPECT_NEAR(printer_->Page(1).texts.first().baseline.x(), 1000, 1);
}

TEST_F(BoxFieldTest, ZeroBoxesCountAsOne)
{
    QPainter& p = JobCanvas().Paint();
    DrawBoxField(p, kRect(1), nullptr, false, true, opwSkrajneKrawedzie, "", "XYZ", kLine, Qt::white, 0, 1.0, 100.0,
                 false);
    EXPECT_EQ(Texts(), QStringList{"X"});
    EXPECT_EQ(BoxMaskLetter("", 0, 1, opwSkrajneKrawedzie), QChar('L'));
}

TEST_F(BoxFieldTest, BottomLinesAloneDrawAnUnderlinePerBoxAndNoSeparators)
{
    Draw(opwLinieDolne, "", "", 4);
    EXPECT_TRUE(Page().rects.isEmpty());
    ASSERT_EQ(Page().lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Page().lines[i].line.y1(), 2129);
        EXPECT_EQ(Page().lines[i].line.x1(), 1000 + 100 * i);
        EXPECT_EQ(Page().lines[i].line.x2(), 1100 + 100 * i);
    }
}

TEST_F(BoxFieldTest, UpperCasingKeepsOneCharacterPerBox)
{
    Draw(opwWielkieLitery, "", QString::fromUtf8("ßaż"), 3);
    EXPECT_EQ(Texts(), (QStringList{QString::fromUtf8("ß"), "A", QString::fromUtf8("Ż")}));
    NewPage();
    QPainter& p = JobCanvas().Paint();
    // The program's option upper-cases every field; without it and without the field's own option
    // the text stays as typed.
    DrawBoxField(p, kRect(2), nullptr, false, true, 0, "", "ab", kLine, Qt::white, 2, 1.0, 100.0, true);
    DrawBoxField(p, kRect(2), nullptr, false, true, 0, "", "cd", kLine, Qt::white, 2, 1.0, 100.0, false);
    QStringList second;
    for (const RecordedText& t : printer_->Page(1).texts)
        second << t.text;
    EXPECT_EQ(second, (QStringList{"A", "B", "c", "d"}));
}
