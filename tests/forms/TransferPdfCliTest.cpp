// vendrola-cli transfer-pdf: one order on a bank form into a PDF, refusals with exit code 1.
#include "RunCli.h"
#include "TestRoot.h"

#include "platform/RootFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
QStringList Order(const QString& title = "Faktura 1/2024", const QString& account = "27114020040000300201355387")
{
    return {"--date", "2024-03-15", "--amount", "12.05", "--title", title, "--payer", "Biuro Lipa",
            "--payer-street", "Długa 5", "--payer-code", "00-950", "--payer-city", "Warszawa", "--payer-account",
            "61 1090 1014 0000 0712 1981 2874", "--recipient", "Jan Kowalski", "--recipient-street", "Piotrkowska 1",
            "--recipient-code", "90-001", "--recipient-city", "Łódź", "--recipient-account", account};
}

QString PdfText(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

TEST(TransferPdfCliTest, PrintsEachPreprintedFormIntoAPdf)
{
    for (const QString kind : {"26", "27", "28"}) {
        const QString pdf = RootFolder() + "/przelew-" + kind + ".pdf";
        QString out, err;
        ASSERT_EQ(RunCli(QStringList{"transfer-pdf", kind, pdf} + Order() + QStringList{"--option", "DrukujX=on"},
                         &out, &err),
                  0)
            << err.toStdString();
        EXPECT_EQ(out, pdf + "\n");
        const QString text = PdfText(pdf);
        if (text.isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_TRUE(text.contains("JAN KOWALSKI")) << kind.toStdString();
        EXPECT_TRUE(text.contains("12,05"));
        EXPECT_TRUE(text.contains("15-03-2024"));
        EXPECT_TRUE(text.contains("27 1140 2004 0000 3002 0135 5387"));
    }
    // Without the amount and the date, cash: neither figures nor the payer's account.
    const QString pdf = RootFolder() + "/gotowka.pdf";
    ASSERT_EQ(RunCli(QStringList{"transfer-pdf", "28", pdf} + Order() +
                     QStringList{"--cash", "--no-amount", "--no-date"}),
              0);
    const QString text = PdfText(pdf);
    EXPECT_FALSE(text.contains("12,05"));
    EXPECT_FALSE(text.contains("15-03-2024"));
    EXPECT_FALSE(text.contains("1090 1014"));
}

TEST(TransferPdfCliTest, RefusesWhatCannotBePrinted)
{
    const QString pdf = RootFolder() + "/nie.pdf";
    const QList<QStringList> refused{
        QStringList{"transfer-pdf", "30", pdf} + Order(),
        QStringList{"transfer-pdf", "26", pdf} + Order(QString(101, 'a')),
        QStringList{"transfer-pdf", "26", pdf} + Order("x", "27114020040000300201355388"),
        QStringList{"transfer-pdf", "26", pdf} + Order() + QStringList{"--option", "Nieznana=on"},
        QStringList{"transfer-pdf", "26", pdf} + Order() + QStringList{"--option", "DrukujX=tak"},
    };
    for (const QStringList& args : refused) {
        QString out, err;
        EXPECT_EQ(RunCli(args, &out, &err), 1) << args.join(' ').toStdString();
        EXPECT_FALSE(err.isEmpty());
        EXPECT_FALSE(QFile::exists(pdf));
    }
}
