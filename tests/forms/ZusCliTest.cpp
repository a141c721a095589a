// vendrola-cli payment-block zus and the ZUS forms of form-pdf.
#include "RunCli.h"
#include "TestRoot.h"

#include "platform/RootFolder.h"

#include <QFile>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
const QStringList kPayer{"--payer", "Biuro Lipa", "--nip", "526-000-12-46", "--regon", "123456785"};

QStringList Order(const QString& amount = "365.90")
{
    return {"--date", "2024-03-15", "--amount", amount, "--title", "200209 01", "--payer", "Biuro Lipa",
            "--payer-street", "Długa 5", "--payer-code", "00-950", "--payer-city", "Warszawa", "--payer-account",
            "61 1090 1014 0000 0712 1981 2874", "--recipient", "ZUS", "--recipient-account",
            "27114020040000300201355387"};
}

QString Pdftotext(const QStringList& args)
{
    QProcess p;
    p.start("pdftotext", args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The boxes of the first word in the PDF (points) as millimetres: xMin, yMin.
QPointF WordAt(const QString& bbox, const QString& word)
{
    const QRegularExpression re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" +
                                QRegularExpression::escape(word) + "</word>");
    const QRegularExpressionMatch m = re.match(bbox);
    if (!m.hasMatch())
        return {-1, -1};
    return {m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
}
}  // namespace

TEST(ZusCliTest, PaymentBlockPrintsTheBlockAsOneLineOfHex)
{
    QString out, err;
    ASSERT_EQ(RunCli(QStringList{"payment-block", "zus"} + kPayer +
                         QStringList{"--base", "1000", "--skip52", "--year", "2002", "--month", "9"},
                     &out, &err),
              0)
        << err.toStdString();
    ASSERT_TRUE(out.endsWith('\n'));
    const QString hex = out.trimmed();
    ASSERT_EQ(hex.size(), 450);
    EXPECT_EQ(hex, hex.toLower());
    const QByteArray block = QByteArray::fromHex(hex.toLatin1());
    EXPECT_EQ(block.mid(0, 7), QByteArray("\x06" "365,90"));
    EXPECT_EQ(block.at(13), '\0');
    EXPECT_EQ(block.mid(26, 6), QByteArray("\x05" "24,50"));
    EXPECT_EQ(block.at(147), 'R');
    EXPECT_EQ(block.mid(148, 10), QByteArray("\x09" "123456785"));
    EXPECT_EQ(block.at(163), 'S');
    EXPECT_EQ(block.mid(164, 3), QByteArray("\x02" "01"));
    EXPECT_EQ(block.mid(167, 7), QByteArray("\x06" "200209"));
    // A typed amount drives the others, as in the window.
    ASSERT_EQ(RunCli(QStringList{"payment-block", "zus"} + kPayer +
                         QStringList{"--amount51", "400", "--year", "2024", "--month", "2", "--declaration", "7",
                                     "--type", "m", "--cash"},
                     &out, &err),
              0)
        << err.toStdString();
    const QByteArray typed = QByteArray::fromHex(out.trimmed().toLatin1());
    EXPECT_EQ(typed.mid(0, 7), QByteArray("\x06" "400,00"));
    EXPECT_EQ(typed.mid(13, 6), QByteArray("\x05" "84,72"));
    EXPECT_EQ(typed.at(163), 'M');
    EXPECT_EQ(typed.mid(164, 3), QByteArray("\x02" "07"));
}

TEST(ZusCliTest, PaymentBlockRefusesWithMessagesAndExitCodes)
{
    const struct {
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        {{"--base", "1000"}, 1, "Musisz wybrać użytkownika"},
        {kPayer + QStringList{"--base", "0"}, 1, "Wpisz kwotę składek"},
        {kPayer + QStringList{"--base", "-100"}, 1, "musi być większa od zera"},
        {kPayer + QStringList{"--amount51", "1000000000", "--no-recalc", "--skip52", "--skip53"}, 1,
         "nie mieści się w 12 kratkach"},
        {kPayer + QStringList{"--base", "1000", "--month", "13"}, 1, "Podaj okres"},
        {kPayer + QStringList{"--base", "abc"}, 1, "Nieprawidłowa kwota"},
        {kPayer + QStringList{"--base", "1000", "--type", "X"}, 1, "Nieprawidłowa wartość --type"},
    };
    for (const auto& c : cases) {
        QString out, err;
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(RunCli(QStringList{"payment-block", "zus"} + c.args, &out, &err), c.code);
        EXPECT_TRUE(out.isEmpty());
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
    }
    QString err;
    EXPECT_EQ(RunCli({"payment-block", "inne", "--base", "1"}, nullptr, &err), 2);
    EXPECT_TRUE(err.startsWith(QString::fromUtf8("Użycie:")));
}

TEST(ZusCliTest, FormPdfPrintsEachZusForm)
{
    const struct {
        const char* kind;
        const char* expected;  // a text the form writes
    } forms[] = {{"25", "BIURO LIPA"}, {"3", "odcinek A dla banku"}, {"13", "Odcinek A dla banku"},
                 {"9", "ODCINEK A DLA BANKU"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.kind);
        const QString pdf = RootFolder() + "/zus-" + f.kind + ".pdf";
        QString out, err;
        ASSERT_EQ(RunCli(QStringList{"form-pdf", f.kind, pdf} + Order(), &out, &err), 0) << err.toStdString();
        EXPECT_EQ(out, pdf + "\n");
        const QString text = Pdftotext({"-layout", pdf, "-"});
        if (text.isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.expected))) << text.toStdString();
        EXPECT_TRUE(text.contains("2 0 0 2 0 9") || text.contains("200209")) << text.toStdString();
    }
    // The pre-printed form in the PDF: "51" in its boxes 93.0-103.0 mm right of the section's 61.0 mm,
    // in the row 20.0 mm below its top at 85.0 mm, measured from the paper's corner.
    const QString bbox = Pdftotext({"-bbox", RootFolder() + "/zus-25.pdf", "-"});
    const QPointF five = WordAt(bbox, "5");
    EXPECT_GE(five.x(), 61.0 + 93.0);
    EXPECT_LT(five.x(), 61.0 + 98.0);
    EXPECT_GE(five.y(), 85.0 + 20.0 - 0.5);
    EXPECT_LT(five.y(), 85.0 + 25.5);
}

TEST(ZusCliTest, FormPdfRefusesAmountsTheZusFormsCannotTake)
{
    for (const QString amount : {"0", "-5", "1000000000"}) {
        const QString pdf = RootFolder() + "/nie.pdf";
        QString out, err;
        EXPECT_EQ(RunCli(QStringList{"form-pdf", "25", pdf} + Order(amount), &out, &err), 1) << amount.toStdString();
        EXPECT_FALSE(err.isEmpty());
        EXPECT_FALSE(QFile::exists(pdf));
    }
}
