// Files from outside are read only when they are regular files within their reader's limit, and an
// INI file is parsed once however many keys are looked up in it.
#include "RunCli.h"
#include "TestFiles.h"
#include "TestRoot.h"

#include "platform/Cp1250.h"
#include "platform/Errors.h"
#include "platform/PrivateProfile.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
QString InRoot(const QString& name) { return CurrentTestRoot().File(name); }

QString Fifo()
{
    const QString path = InRoot("potok");
    if (!QFile::exists(path))
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

constexpr const char* kNotRegular = "to nie jest zwykły plik (urządzenie, potok lub gniazdo)";
}  // namespace

TEST(RegularFile, ReadsUpToItsLimitAndRefusesTheFirstByteBeyond)
{
    WriteFile(InRoot("dziesiec.txt"), "0123456789");
    struct Case {
        qint64 limit;
        bool read;
    };
    for (const Case& c : {Case{10, true}, Case{9, false}, Case{0, false}}) {
        SCOPED_TRACE(c.limit);
        QByteArray bytes = "stare";
        QString error;
        EXPECT_EQ(ReadRegularFile(InRoot("dziesiec.txt"), c.limit, bytes, error), c.read);
        EXPECT_EQ(bytes, c.read ? QByteArray("0123456789") : QByteArray());
        EXPECT_EQ(error, c.read ? QString()
                                : "Nie mogę odczytać pliku " + InRoot("dziesiec.txt") + ": " + TooLargeText(10, c.limit) + ".");
    }
    WriteFile(InRoot("pusty.txt"), "");
    QByteArray bytes;
    QString error;
    EXPECT_TRUE(ReadRegularFile(InRoot("pusty.txt"), 0, bytes, error));
    EXPECT_EQ(TooLargeText(7'400'000'000, 32 << 20), "plik jest za duży (ma 6,9 GB, a może mieć najwyżej 32,0 MB)");
}

TEST(RegularFile, AnythingButARegularFileIsRefusedAtOnceWithItsReason)
{
    QDir().mkpath(InRoot("folder"));
    struct Case {
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {"/dev/zero", kNotRegular},
        {Fifo(), kNotRegular},  // nobody writes to it: no waiting
        {InRoot("folder"), "to jest folder, a nie plik"},
        {InRoot("brak.txt"), "plik nie istnieje"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QElapsedTimer timer;
        timer.start();
        QByteArray bytes;
        QString error;
        EXPECT_FALSE(ReadRegularFile(c.path, 1 << 20, bytes, error));
        EXPECT_EQ(error, "Nie mogę odczytać pliku " + c.path + ": " + c.reason + ".");
        EXPECT_THROW(ReadChosenFile(c.path, 1 << 20), ZunError);
        EXPECT_LT(timer.elapsed(), 2000);
    }
}

TEST(PrivateProfile, AFileThatCannotBeReadIsNeverWrittenOver)
{
    // Within the limit it is read and written; one byte more and it is left alone.
    const QString ini = InRoot("zun.ini");
    const QByteArray section = "[Odsetki]\r\nPlik=odsetki.dat\r\n";
    const QByteArray filler = "\r\n;" + QByteArray(kProfileFileLimit - section.size() - 5, 'x') + "\r\n";
    WriteFile(ini, section + filler);
    ASSERT_EQ(QFileInfo(ini).size(), kProfileFileLimit);
    EXPECT_EQ(ReadProfileString(ini, "odsetki", "plik", "brak"), "odsetki.dat");
    EXPECT_TRUE(WriteProfileString(ini, "Odsetki", "Nowy", "1"));
    EXPECT_TRUE(ReadFile(ini).endsWith("\r\nNowy=1\r\n"));

    WriteFile(ini, section + filler + "x");
    EXPECT_EQ(ReadProfileString(ini, "Odsetki", "Plik", "brak"), "brak");
    EXPECT_FALSE(WriteProfileString(ini, "Odsetki", "Nowy", "2"));
    EXPECT_EQ(ReadFile(ini), section + filler + "x");
    ProfileFile profile;
    QString error;
    EXPECT_FALSE(profile.Read(ini, &error));
    EXPECT_TRUE(error.contains("plik jest za duży")) << error.toStdString();

    EXPECT_FALSE(WriteProfileString(Fifo(), "A", "b", "c"));
    EXPECT_TRUE(WriteProfileString(InRoot("nowy.ini"), "A", "b", "c"));  // a missing file is made
    EXPECT_TRUE(profile.Read(InRoot("brak.ini"), &error));
}

TEST(PrivateProfile, OneParseServesEveryKeyAsTheFileReaderWould)
{
    const QString ini = InRoot("a.ini");
    WriteFile(ini, ToCp1250(QString::fromUtf8("klucz=przed sekcją\r\n[A]\r\nk=pierwszy\r\nK=drugi\r\n; k=komentarz\r\n[b]\r\nx='w cudzysłowie'\r\n"
                   "[a]\r\nk=trzeci\r\nm=z drugiej sekcji\r\n")));
    ProfileFile profile;
    ASSERT_TRUE(profile.Read(ini));
    struct Case {
        const char* section;
        const char* key;
        std::optional<QString> value;
    };
    const Case cases[] = {
        {"a", "K", "pierwszy"},  // the first of a section, letter case ignored
        {"A", "m", "z drugiej sekcji"},
        {"B", "x", "w cudzysłowie"},
        {"", "klucz", std::nullopt},  // before any section
        {"A", "brak", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(profile.Value(c.section, c.key), c.value);
        EXPECT_EQ(ReadProfileString(ini, c.section, c.key, "dom"), c.value.value_or("dom"));
    }
}

TEST(InterestCli, TheRatesFileIsReadInLinearTimeAndAnUnreadableOneEndsWithAnError)
{
    // 20,000 keys: looked up one by one, each look-up reading the file, this took tens of seconds.
    QByteArray rates = "[Podatkowe]\r\n";
    for (int key = 1; key <= 20000; ++key)
        rates += QByteArray::number(key) + "=1800;20021024\r\n";
    WriteFile(InRoot("odsetki.dat"), rates);
    QElapsedTimer timer;
    timer.start();
    QString out, err;
    EXPECT_EQ(RunCli({"interest", "1000", "2002-10-25", "2002-10-31", "--rates", InRoot("odsetki.dat")}, &out, &err), 0)
        << err.toStdString();
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(out, QString::fromUtf8("3,00 zł\nW TYM ODS.3,00 zł\n"));

    QDir().mkpath(InRoot("folder"));
    struct Case {
        QString path;
        QString error;
    };
    const Case cases[] = {
        {Fifo(), "Nie mogę odczytać pliku " + Fifo() + ": " + kNotRegular + ".\n"},
        {InRoot("folder"), "Nie mogę odczytać pliku " + InRoot("folder") + ": to jest folder, a nie plik.\n"},
        {InRoot("brak.dat"), "Nie ma pliku stawek odsetek: " + InRoot("brak.dat") + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(RunCli({"interest", "1000", "2002-10-25", "2002-10-31", "--rates", c.path}, &out, &err), 1);
        EXPECT_EQ(err, c.error);
        EXPECT_EQ(out, "");
    }
}

TEST(PersonsImportCli, OnlyARegularFileIsImported)
{
    QDir().mkpath(InRoot("folder"));
    const QString base = InRoot("Kontrahenci.dat");
    struct Case {
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {"/dev/zero", kNotRegular},  // once grew to gigabytes
        {Fifo(), kNotRegular},       // once waited for ever
        {InRoot("folder"), "to jest folder, a nie plik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString out, err;
        EXPECT_EQ(RunCli({"persons-import", base, c.path}, &out, &err), 1);
        EXPECT_EQ(err, "Nie mogę odczytać pliku " + c.path + ": " + c.reason + ".\n");
        EXPECT_FALSE(QFile::exists(base));
    }
}
