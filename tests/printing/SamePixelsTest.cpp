// Printed pages rendered to images and compared, pixel for pixel, with the pages kept in
// tests/data/printing/pages: a change in the table engine or the rich-text renderer that moves, adds
// or drops a single pixel of a printout fails here. After an intended change of the printouts, remake
// the images with VENDROLA_REMAKE_PAGES=1 and look at them before committing them.
#include "PrintingFixture.h"

#include "ScriptedDialogs.h"
#include "printing/MarkupPrinter.h"
#include "printing/PrintTarget.h"
#include "printing/TableDocument.h"
#include "text/MarkupEscape.h"

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>

namespace {
constexpr int kDpi = 150;

// A printer whose pages are images of the whole sheet at kDpi, drawn with the printable area's corner
// 4 mm in from the paper's, as a laser printer has it.
class ImagePrintTarget : public PrintTarget {
public:
    ImagePrintTarget(bool landscape, std::vector<QImage>* pages) : pages_(pages)
    {
        const int a4Short = qRound(2100 * kDpi / 254.0), a4Long = qRound(2970 * kDpi / 254.0);
        m_.dpiX = m_.dpiY = kDpi;
        m_.paperWidth = landscape ? a4Long : a4Short;
        m_.paperHeight = landscape ? a4Short : a4Long;
        m_.offsetX = m_.offsetY = qRound(40 * kDpi / 254.0);
        m_.printableWidth = m_.paperWidth - 2 * m_.offsetX;
        m_.printableHeight = m_.paperHeight - 2 * m_.offsetY;
    }
    PrinterMetrics Metrics() const override { return m_; }
    bool Start(const QString&) override
    {
        pages_->clear();
        return BeginPage();
    }
    QPainter* Painter() override { return &painter_; }
    QPaintDevice* Device() override { return &pages_->back(); }
    bool NewPage() override
    {
        painter_.end();
        return BeginPage();
    }
    bool Finish() override { return !painter_.isActive() || painter_.end(); }
    bool IsActive() const override { return painter_.isActive(); }
    int PageNumber() const override { return int(pages_->size()); }

private:
    bool BeginPage()
    {
        QImage page(m_.paperWidth, m_.paperHeight, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kDpi / 0.0254);
        page.setDotsPerMeterX(dotsPerMeter);
        page.setDotsPerMeterY(dotsPerMeter);
        page.fill(Qt::white);
        pages_->push_back(page);
        if (!painter_.begin(&pages_->back()))
            return false;
        painter_.setRenderHint(QPainter::TextAntialiasing);
        painter_.translate(m_.offsetX, m_.offsetY);
        return true;
    }
    PrinterMetrics m_;
    std::vector<QImage>* pages_;
    QPainter painter_;
};

class SamePixelsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        // The faces are named here rather than taken from the roles' lists, so that the pages do not
        // depend on which of the preferred faces a computer happens to have.
        for (const char* face : {"Liberation Serif", "Liberation Sans"})
            if (QFontInfo(QFont(face)).family() != face)
                GTEST_SKIP() << face << " is not installed (scripts/deps.sh installs it)";
        SetFace(FontRole::Text, "Liberation Serif");
        SetFace(FontRole::Opis, "Liberation Serif");
        SetFace(FontRole::Title, "Liberation Sans");
        SetPrintTargetFactory([this](const PrinterChoice& choice) -> std::unique_ptr<PrintTarget> {
            return std::make_unique<ImagePrintTarget>(choice.landscape, &pages_);
        });
    }
    void TearDown() override
    {
        SetPrintTargetFactory(nullptr);
        PrintingTest::TearDown();
    }
    static void SetFace(FontRole role, const char* face) { CurrentPrintSettings().Font(role).font.setFamily(face); }
    static void AnswerPrint(bool landscape)
    {
        PrinterChoice c;
        c.action = PrinterChoice::Action::Print;
        c.landscape = landscape;
        Script().Answer(c);
    }

    // Compares the pages of the last job with the kept images name-1.png, name-2.png, ...
    void ExpectKeptPages(const QString& name, int expectedPages)
    {
        ASSERT_EQ(int(pages_.size()), expectedPages) << name.toStdString();
        const QDir kept(QString(VENDROLA_TEST_DATA) + "/printing/pages");
        const bool remake = qEnvironmentVariableIntValue("VENDROLA_REMAKE_PAGES") == 1;
        for (int i = 0; i < expectedPages; ++i) {
            const QString file = QString("%1-%2.png").arg(name).arg(i + 1);
            const QImage page = pages_[i].convertToFormat(QImage::Format_Grayscale8);
            if (remake) {
                kept.mkpath(".");
                ASSERT_TRUE(page.save(kept.filePath(file))) << file.toStdString();
                continue;
            }
            const QImage expected(kept.filePath(file));
            ASSERT_FALSE(expected.isNull()) << "no kept page " << file.toStdString();
            ASSERT_EQ(expected.size(), page.size()) << file.toStdString();
            const QImage want = expected.convertToFormat(QImage::Format_Grayscale8);
            int differing = 0;
            QPoint first(-1, -1);
            for (int y = 0; y < page.height(); ++y) {
                const uchar* a = page.constScanLine(y);
                const uchar* b = want.constScanLine(y);
                for (int x = 0; x < page.width(); ++x)
                    if (a[x] != b[x] && differing++ == 0)
                        first = QPoint(x, y);
            }
            if (differing > 0) {
                const QString actual = QDir::temp().filePath("vendrola-actual-" + file);
                page.save(actual);
                ADD_FAILURE() << file.toStdString() << ": " << differing << " pixels differ, the first at (" << first.x()
                              << ", " << first.y() << "); the page drawn now is " << actual.toStdString();
            }
        }
    }

    std::vector<QImage> pages_;
};

// A table with what the engine meets in the program's tables: a heading row in the caption font whose
// texts also stand in body cells (the same text in two fonts), bold and italic runs, right-aligned and
// centred cells, cells wrapped at their column's edge and by <br>, entities, an unknown tag, Polish
// letters, identical cells repeated down the table, cells without inner borders, and rows running
// onto a second page.
TableDocument FixedTable()
{
    TableDocument doc;
    doc.TitleBlock = "<titlefont><center>Zestawienie kosztów podróży służbowych";
    doc.UpperLeft = "Firma: <b>Przedsiębiorstwo Żółć &amp; Syn</b><br>ul. Źródlana 7, 90-001 Łódź";
    doc.UpperRight = "<right>Łódź, 15 marca 2024";
    doc.RuleAfterTitle = true;
    doc.HeaderRowInCaptionFont = true;
    doc.LastRowInCaptionFont = true;
    doc.StretchColumn = 3;
    doc.FixedColumns = {0};
    doc.NoBorderCells = {{4, 3}, {5, 3}};
    doc.Rows << "Lp.|Osoba|pociąg|Cel podróży|<center>Data|<right>Kwota";
    const QStringList people = {"Jan Żółkiewski", "Ścibor Ćwikliński", "<b>Łucja Gęślą</b>", "Anna Nowak"};
    const QStringList goals = {
        "Szkolenie w Gdańsku",
        "Rozmowy z kontrahentem w Szczecinie, przegląd umów i <i>odbiór dokumentów</i> w oddziale przy ulicy "
        "Jagiellońskiej",
        "Targi &quot;Poznań 2024&quot;<br>hala 5, stoisko 12",
        "Narada<img src=\"res://pociag.png\" align=\"bottom\"> w centrali",
    };
    for (int i = 1; i <= 40; ++i)
        doc.Rows << QString("%1|%2|%3|%4|<center>2024-03-%5|<right>%6,%7 zł")
                        .arg(i)
                        .arg(people[i % people.size()])
                        .arg(i % 3 == 0 ? "pociąg" : "samochód służbowy")
                        .arg(goals[i % goals.size()])
                        .arg(i % 28 + 1, 2, 10, QChar('0'))
                        .arg(i * 137)
                        .arg(i % 100, 2, 10, QChar('0'));
    doc.Rows << "|Razem||||<right><b>285 012,16 zł</b>";
    doc.LowerLeft = "Sporządził: <i>Ścibor Ćwikliński</i>";
    doc.LowerRight = "<right>Zatwierdził:";
    doc.RuleBeforeNote = true;
    doc.ClosingNote = "Wydruk kontrolny; kwoty w złotych (zł), <b>bez</b> podatku.";
    doc.PageFooter = "Przedsiębiorstwo Żółć &amp; Syn, strona wydruku kontrolnego";
    return doc;
}

// The journal list as the journal window prints it: landscape, a centred bold title, the date at
// the right, escaped texts from the entries, amounts and dates right-aligned, the summary below.
TableDocument JournalLikeTable()
{
    TableDocument doc;
    doc.Rows << "lp|rodzaj|kontrahent|data druku|data|kwota|wystawca|tytułem";
    const QStringList kinds = {"KP", "KW", "przelew", "ZUS", "polecenie wyjazdu"};
    const QStringList parties = {"Hurtownia \"Świt\" & Wspólnicy", "Jan Żółkiewski", "Zakład <Ubezpieczeń> Społecznych",
                                 "Łódzka Spółdzielnia Mieszkaniowa"};
    for (int i = 1; i <= 24; ++i) {
        QStringList cells;
        cells << "<right>" + QString::number(i) << EscapeMarkup(kinds[i % kinds.size()])
              << EscapeMarkup(parties[i % parties.size()]) << "<right>2024-0" + QString::number(i % 9 + 1) + "-15"
              << "<right>2024-0" + QString::number(i % 9 + 1) + "-1" + QString::number(i % 10)
              << "<right>" + QString::number(i * 1234) + ",50 zł" << EscapeMarkup(parties[(i + 1) % parties.size()])
              << EscapeMarkup(i % 7 == 0 ? "Zapłata za fakturę nr FV/" + QString::number(i) +
                                               "/2024 za usługi transportowe & spedycyjne w marcu i kwietniu, "
                                               "zgodnie z umową ramową nr 12/2023 z dnia 2 stycznia 2023"
                                         : "Zaliczka na delegację nr " + QString::number(i));
        doc.Rows << cells.join('|');
    }
    doc.HeaderRowInCaptionFont = true;
    doc.TitleBlock = "<center><b>Dziennik dokumentów</b>";
    doc.UpperRight = "<right>15/03/2024 10:30";
    doc.ClosingNote = "pasują <b>24</b> druki    na sumę: <b>1 011 880,00 zł</b>,    ogółem w bazie: <b>3559</b>";
    doc.StretchColumn = 7;
    return doc;
}

// A text printed line by line: font roles, bold and italic, an indent at a share of the width,
// alignment that carries over to the following lines, a rule, and a page break of its own.
QString MarkupLetter()
{
    QString text = "<titlefont><center>Rozliczenie kosztów podróży służbowej\r\n<left><textfont>";
    for (int i = 1; i <= 24; ++i)
        text += QString("<b>%1.</b> Przejazd pociągiem z Łodzi do Gdańska, bilet nr %1, kwota <i>%2,00 zł</i>"
                        "<ind x=\"75%\">zapłacono\r\n")
                    .arg(i)
                    .arg(i * 3);
    text += "<hr><right>Podpis: <u>Ścibor Ćwikliński</u>\r\nŁódź\r\n<left><opisfont>Uwagi &lt;brak&gt;\r\n";
    text += "<newpage>\r\n<textfont>Druga strona: zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ";
    return text;
}
}  // namespace

TEST_F(SamePixelsTest, ATableDrawsTheKeptPages)
{
    AnswerPrint(false);
    PrintTableDocument(FixedTable(), "Zestawienie");
    ExpectKeptPages("tabela", 2);
}

TEST_F(SamePixelsTest, TheJournalListDrawsTheKeptPages)
{
    AnswerPrint(true);
    PrintTableDocument(JournalLikeTable(), "Dziennik dokumentów");
    ExpectKeptPages("dziennik", 3);
}

TEST_F(SamePixelsTest, AMarkupTextDrawsTheKeptPages)
{
    AnswerPrint(false);
    PrintMarkupText("Rozliczenie", MarkupLetter(), nullptr, true);
    ExpectKeptPages("tekst", 2);
}
