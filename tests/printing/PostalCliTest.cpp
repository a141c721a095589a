// "envelope" and "address-page": PDF files from the bases of the root folder.
#include "RunCli.h"
#include "TestRoot.h"

#include "persons/PersonBases.h"
#include "persons/PersonsModule.h"
#include "persons/TDane.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
class PostalCliTest : public testing::Test {
protected:
    void SetUp() override
    {
        CloseAllBases();
        RegisterStorageRecordClasses();
        RegisterPersonsModule();
        ForgetBasePaths();
        SetCommandLineTask(true);
        TDane user;
        user.ImieNazwisko = "Jan Kowalski";
        user.Adres = "Polna 1";
        user.Kod = "00-001";
        user.Miasto = "Warszawa";
        TDane contractor;
        contractor.ImieNazwisko = "Anna Nowak";
        contractor.Firma = "Hurtownia";
        contractor.Adres = "Długa 5";
        contractor.Kod = "30-001";
        contractor.Miasto = "Kraków";
        Save(kUsersKind, user);
        Save(kContractorsKind, contractor);
        CloseAllBases();
        SetCommandLineTask(false);
    }
    static void Save(int kind, TDane d)
    {
        std::unique_ptr<tZunList> base = MakeBaseList(kind);
        base->OpenBase(kind);
        NormalizePersonData(d);
        auto item = std::make_shared<tZunItem>();
        SetDane(*item, d);
        base->Add(item);
        ASSERT_TRUE(base->Save());
    }
    static QString Path(const QString& name) { return CurrentTestRoot().File(name); }
    // The first page's size in whole points as pdfinfo reports it; empty when pdfinfo is not installed.
    static QString PageSize(const QString& pdf)
    {
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            return {};
        QProcess p;
        p.start("pdfinfo", {pdf});
        p.waitForFinished();
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
            if (line.startsWith("Page size:"))
                return line.mid(10).trimmed().section(" pts", 0, 0);
        return "?";
    }
    static bool IsPdf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
    }
};
}  // namespace

TEST_F(PostalCliTest, EnvelopesInTheirFormatsAndOrientation)
{
    struct Case {
        QStringList args;
        QString size;  // points, landscape
    };
    const Case cases[] = {
        {{"--contractor", "1"}, "624 x 312"},  // DL
        {{"--contractor", "1", "--format", "C5"}, "649 x 459"},
        {{"--to", "Jan|Firma|Adres 1|00-950|Gdańsk", "--format", "c4", "--sender", "1", "--return"},
         "918 x 649"},
        {{"--to", "|Urząd|Adres|00-001|Łódź", "--format", "B5", "--no-sender", "--title", "Sz.P."},
         "709 x 499"},
    };
    for (const Case& c : cases) {
        QString out, err;
        const QString pdf = Path("koperta.pdf");
        QFile::remove(pdf);
        ASSERT_EQ(RunCli(QStringList{"envelope", pdf} + c.args, &out, &err), 0) << err.toStdString();
        EXPECT_TRUE(out.endsWith("koperta.pdf\n"));
        EXPECT_TRUE(IsPdf(pdf));
        const QString size = PageSize(pdf);
        if (!size.isEmpty()) {
            EXPECT_EQ(size, c.size) << c.args.join(' ').toStdString();
        }
    }
}

TEST_F(PostalCliTest, WrongUseAndMissingPersons)
{
    struct Case {
        QStringList args;
        int code;
        QString err;
    };
    const Case cases[] = {
        {{"envelope", Path("k.pdf")}, 2, {}},
        {{"envelope", Path("k.pdf"), "--contractor", "1", "--to", "a|b|c|d|e"}, 2, {}},
        {{"envelope", Path("k.pdf"), "--to", "a|b"}, 2, {}},
        {{"envelope", Path("k.pdf"), "--contractor", "1", "--format", "A7"}, 2, {}},
        {{"envelope", Path("k.pdf"), "--contractor", "2"}, 1, "W bazie kontrahentów nie ma osoby numer 2.\n"},
        {{"envelope", Path("k.pdf"), "--contractor", "1", "--sender", "5"}, 1,
         "W bazie użytkowników nie ma osoby numer 5.\n"},
        {{"address-page", Path("a.pdf"), "--type", "5", "--button", "0"}, 2, {}},
        {{"address-page", Path("a.pdf"), "--type", "1"}, 2, {}},
        {{"address-page", Path("a.pdf"), "--type", "1", "--button", "0", "--letter", Path("nie-ma.txt")}, 1,
         "Nie mogę odczytać pliku " + Path("nie-ma.txt") + ": plik nie istnieje.\n"},
    };
    for (const Case& c : cases) {
        QString err;
        EXPECT_EQ(RunCli(c.args, nullptr, &err), c.code) << c.args.join(' ').toStdString();
        if (!c.err.isEmpty()) {
            EXPECT_EQ(err, c.err);
        }
    }
}

TEST_F(PostalCliTest, AddressPageOnA4WithTheLetter)
{
    QFile letter(Path("list.txt"));
    ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
    letter.write("[KIMIENAZWISKO]\n#KMIASTO, [DATA]\n_wcięcie\n[UIMIENAZWISKO]\n");
    letter.close();
    QString out, err;
    ASSERT_EQ(RunCli({"address-page", Path("a.pdf"), "--type", "1", "--button", "1", "--contractor", "1", "--letter",
                      Path("list.txt")},
                     &out, &err),
              0)
        << err.toStdString();
    EXPECT_TRUE(IsPdf(Path("a.pdf")));
    const QString size = PageSize(Path("a.pdf"));
    if (!size.isEmpty()) {
        EXPECT_EQ(size, "595 x 842");
    }
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        QProcess p;
        p.start("pdftotext", {Path("a.pdf"), "-"});
        p.waitForFinished();
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains("Anna Nowak")) << text.toStdString();
        // The command runs on the system's clock: today's date in words.
        EXPECT_TRUE(text.contains(QRegularExpression("Kraków, \\d{1,2} \\w+ \\d{4}"))) << text.toStdString();
        EXPECT_TRUE(text.contains("Jan Kowalski"));
        EXPECT_FALSE(text.contains("[UIMIENAZWISKO]"));
    }
    // Without a contractor the page has an empty window.
    EXPECT_EQ(RunCli({"address-page", Path("b.pdf"), "--type", "4", "--button", "5"}), 0);
    EXPECT_TRUE(IsPdf(Path("b.pdf")));
}
