// vendrola-cli form-pdf: one order on any plain-paper form into a PDF, the forms where the paper's
// corner puts them, refusals with their messages and exit codes.
#include "PdfWords.h"
#include "RunCli.h"
#include "TestRoot.h"

#include "platform/RootFolder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
QStringList Order(const QString& amount = "1234.56", const QString& title = "Faktura 1/2024")
{
    return {"--date", "2024-03-15", "--amount", amount, "--title", title, "--payer", "Biuro Lipa",
            "--payer-street", "Długa 5", "--payer-code", "00-950", "--payer-city", "Warszawa", "--payer-account",
            "61 1090 1014 0000 0712 1981 2874", "--recipient", "Jan Kowalski", "--recipient-street", "Piotrkowska 1",
            "--recipient-code", "90-001", "--recipient-city", "Łódź", "--recipient-account",
            "27114020040000300201355387"};
}

QString Output(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

using Word = PdfWord;
QList<Word> Words(const QString& pdf) { return PdfWords(pdf); }

class FormPdfCliTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (Output("pdftotext", {"-v"}).isNull() && !QFile::exists("/usr/bin/pdftotext"))
            GTEST_SKIP() << "pdftotext is not installed";
    }
    QString Print(const QString& kind, const QStringList& extra = {})
    {
        const QString pdf = RootFolder() + "/form-" + kind + ".pdf";
        QString out, err;
        EXPECT_EQ(RunCli(QStringList{"form-pdf", kind, pdf} + Order() + extra, &out, &err), 0) << err.toStdString();
        EXPECT_EQ(out, pdf + "\n");
        return pdf;
    }
};
}  // namespace

TEST_F(FormPdfCliTest, PrintsEveryPlainPaperFormOnItsSheet)
{
    const struct {
        const char* kind;
        bool landscape;
        QStringList texts;
    } cases[] = {
        {"0", false, {"JAN KOWALSKI", "1234,56", "15-03-2024", "odcinek dla banku zleceniodawcy"}},
        {"22", false, {"JAN KOWALSKI", "PLN 1234,56", "dowód/pokwitowanie dla odbiorcy", "Faktura 1/2024"}},
        {"29", true, {"JAN KOWALSKI", "15-03-2024", "Odcinek dla odbiorcy"}},
        {"1", true, {"Polecenie przelewu", "=1234,56=", "15-03-2024", "Jan Kowalski"}},
        {"2", true, {"Bankowy dowód wpłaty", "=1234,56=", "jeden tysiąc", "Zawiadomienie o księgowaniu"}},
        {"4", true, {"odcinek B dla poczty", "=1234,56=", "Biuro Lipa", "BUF/DB/471/97"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString pdf = Print(c.kind);
        // Box by box or running: the characters in order, blanks aside.
        const QString text = Output("pdftotext", {"-layout", pdf, "-"}).remove(QRegularExpression("\\s"));
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.contains(QString(t).remove(' '))) << t.toStdString();
        const QString info = Output("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(c.landscape ? "842 x 595 pts (A4)" : "595 x 842 pts (A4)"))
            << info.toStdString();
    }
}

TEST_F(FormPdfCliTest, FieldsStandWhereTheFormsHaveThemFromThePaperCorner)
{
    // The recipient's row of each form: its left edge and top (mm from the sheet's corner), and a
    // word that stands in it.
    const struct {
        const char* kind;
        double left, top;
    } cases[] = {
        {"0", 20.0 + 15.6, 10.0 + 3.7},   // band at the margins 20 / 10 mm
        {"22", 52.0 + 15.6, 50.0 + 4.5},  // the right part, band at the top margin of 50 mm
        {"29", 5.0 + (143.5 - 130.0) / 2, 5.0 + 5.0},  // centred in the quarter of the sheet less 5 mm
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QList<Word> words = Words(Print(c.kind));
        QList<Word> found;  // the first section's, at the top left
        std::copy_if(words.begin(), words.end(), std::back_inserter(found), [](const Word& w) { return w.text == "JAN"; });
        const auto it = std::min_element(found.begin(), found.end(), [](const Word& a, const Word& b) {
            return std::tie(a.top, a.left) < std::tie(b.top, b.left);
        });
        ASSERT_NE(it, found.end());
        // The running text starts one blank after the field's edge and lies inside its row.
        EXPECT_GT(it->left, c.left);
        EXPECT_LT(it->left, c.left + 2.5);
        EXPECT_GT(it->top, c.top - 0.3);
        EXPECT_LT(it->bottom, c.top + 6.1 + 0.3);
    }
}

TEST_F(FormPdfCliTest, RefusesWhatNoFormCanHold)
{
    const QString pdf = RootFolder() + "/nie.pdf";
    const struct {
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        {QStringList{"form-pdf", "0", pdf} + Order("-5.00"), 1, "Kwota płatności nie może być ujemna!"},
        {QStringList{"form-pdf", "29", pdf} + Order("1000000000.00"), 1, "nie mieści się na formularzu"},
        {QStringList{"form-pdf", "1", pdf} + Order("1", QString(101, 'a')), 1,
         "Treść pola TYTUŁEM została obcięta do 100 znaków - taki jest limit długości pola na tzw. nowych drukach."},
        {QStringList{"form-pdf", "5", pdf} + Order(), 1, "Nie umiem drukować formularza rodzaju 5"},
        {QStringList{"form-pdf", "0", pdf} + Order() + QStringList{"--no-amount"}, 2, "Użycie: vendrola-cli form-pdf"},
    };
    for (const auto& c : cases) {
        QString out, err;
        EXPECT_EQ(RunCli(c.args, &out, &err), c.code) << c.message;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(FormPdfCliTest, TransferPdfTakesThePlainPaperFormsToo)
{
    const QString pdf = RootFolder() + "/przelew-0.pdf";
    QString out, err;
    ASSERT_EQ(RunCli(QStringList{"transfer-pdf", "0", pdf} + Order() + QStringList{"--no-amount", "--cash"}, &out, &err),
              0)
        << err.toStdString();
    const QString text = Output("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("JAN KOWALSKI"));
    EXPECT_FALSE(text.contains("1234,56"));
    EXPECT_FALSE(text.contains("1090 1014"));  // cash: no payer's account
}
