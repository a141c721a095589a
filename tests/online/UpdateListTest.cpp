// The list file: its fields, the rules for names, paths and mirrors, and its signature.
#include "SignedLists.h"

#include "online/AutoUpdate.h"
#include "online/UpdateList.h"
#include "online/UpdateRules.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST(UpdateList, FieldsSplitAtTheFirstSeparatorOfEitherKind)
{
    EXPECT_EQ(SplitListFields("Rivazedur.exe=2.1;nowa wersja;pliki/ravavurev.exe"),
              QStringList({"Rivazedur.exe", "2.1", "nowa wersja", "pliki/ravavurev.exe"}));
    EXPECT_EQ(AnnouncementMarkup("Nowe   tabele  odsetek    i  banków"), "Nowe<br>tabele<br>odsetek<br> i<br>banków");
}

TEST(UpdateRules, NamesPathsAndMirrors)
{
    struct NameCase {
        const char* name;
        bool accepted;
    };
    for (const NameCase& c : std::initializer_list<NameCase>{
             {"banki.dat", true},      {"odsetki.DAT", true},    {"wyjatki.nip", true},     {"stawki.csv", true},
             {"druk.frm", true},       {"../banki.dat", false},  {"dane/banki.dat", false}, {"..", false},
             {".banki.dat", false},    {"c:banki.dat", false},   {"banki.dat\\x", false},   {"vendrola", false},
             {"instaluj.exe", false},  {"skrypt.sh", false},     {"a.zun", false},          {"", false},
             {"banki.dat ", false},    {"ban\nki.dat", false}}) {
        EXPECT_EQ(RefusedNameReason(QString::fromUtf8(c.name)).isEmpty(), c.accepted) << c.name;
    }
    for (const auto& [path, plain] : std::initializer_list<std::pair<const char*, bool>>{
             {"pliki/banki.dat", true}, {"banki.dat", true}, {"/etc/passwd", false}, {"pliki/../../x", false},
             {"pliki//x", false}, {"http://zly.pl/x", false}, {"x?y=1", false}, {"./x", false}}) {
        EXPECT_EQ(IsPlainServerPath(path), plain) << path;
    }
    for (const auto& [host, accepted] : std::initializer_list<std::pair<const char*, bool>>{
             {"lustro.vendrola.pl", true}, {"ftp.pl", true}, {"lustro.pl.example.com", false},
             {"lustro.plx", false}, {"lustro.com", false}, {"zly host.pl", false}, {"a.pl/x", false},
             {"127.0.0.1", false}, {"user@x.pl", false}, {".pl", false}}) {
        EXPECT_EQ(IsAcceptedMirrorHost(host), accepted) << host;
    }
}

TEST(UpdateRules, FileUrlsStayOnHttps)
{
    const QUrl main("https://aktualizacje.vendrola.pl/pliki/");
    EXPECT_EQ(UpdateFileUrl(main, {}, "x/banki.dat").toString(), "https://aktualizacje.vendrola.pl/pliki/x/banki.dat");
    EXPECT_EQ(UpdateFileUrl(main, "lustro.vendrola.pl", "x/banki.dat").toString(), "https://lustro.vendrola.pl/x/banki.dat");
    // A mirror that is not accepted, and the fixed first entry (no mirror), use the main server.
    EXPECT_EQ(UpdateFileUrl(main, "lustro.example.com", "b.dat").host(), "aktualizacje.vendrola.pl");
    EXPECT_TRUE(UpdateFileUrl(QUrl("http://aktualizacje.vendrola.pl/"), {}, "b.dat").isEmpty());
    EXPECT_TRUE(UpdateFileUrl(main, {}, "../b.dat").isEmpty());
}

TEST(UpdateList, SignedListIsReadWithItsFilesMirrorsAndRefusals)
{
    TestSigningKey key;
    const QByteArray list = key.Signed(ListText(
        {ListLine("banki.dat", "pliki/banki.dat", "abc"), ListLine("../zly.dat", "pliki/zly.dat", "x"),
         ListLine("instaluj.exe", "pliki/instaluj.exe", "MZ"), "bez-sumy.dat=1;opis;pliki/b.dat;10",
         "wielki.dat=1;opis;pliki/w.dat;67108865;" + QByteArray(64, 'a'),
         ListLine("BANKI.DAT", "pliki/b2.dat", "abc")},
        "Szczecin=lustro.vendrola.pl\r\nObcy=lustro.example.com\r\n"));
    const SignedListResult read = ReadSignedUpdateList(list, "rivazedur", key.PublicKey());
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.list.announcement, "Nowe tabele<br>odsetek<br>i banków.");
    EXPECT_EQ(read.list.updateInfo, "Aktualizacja z marca");
    ASSERT_EQ(read.list.mirrors.size(), 1);
    EXPECT_EQ(read.list.mirrors[0].host, "lustro.vendrola.pl");
    ASSERT_EQ(read.list.files.size(), 1);
    EXPECT_EQ(read.list.files[0].name, "banki.dat");
    EXPECT_EQ(read.list.files[0].size, 3);
    QStringList refused;
    for (const RefusedUpdateFile& r : read.list.refused)
        refused << r.name;
    EXPECT_EQ(refused, QStringList({"../zly.dat", "instaluj.exe", "bez-sumy.dat", "wielki.dat", "BANKI.DAT"}));
}

TEST(UpdateList, AnythingButTheSignedBytesFromTheRightKeyIsRefused)
{
    TestSigningKey key;
    TestSigningKey other;
    const QByteArray text = ListText({ListLine("banki.dat", "pliki/banki.dat", "abc")});
    QByteArray tampered = key.Signed(text);
    tampered.replace("pliki/banki.dat", "pliki/banki.daX");
    QByteArray badBase64 = key.Signed(text);
    badBase64.replace("Ed25519=", "Ed25519=!!");
    const struct {
        const char* what;
        QByteArray body;
        const char* error;
    } cases[] = {
        {"no signature", text, "nie jest podpisana"},
        {"another key", other.Signed(text), "Podpis listy"},
        {"changed byte", tampered, "Podpis listy"},
        {"signature not base64", badBase64, "Podpis listy"},
        {"empty", QByteArray(), kNoValidDataText},
        {"too large", key.Signed(text + QByteArray(kUpdateListSizeLimit, ';')), "za duża"},
        {"no announcement", key.Signed("[Rivazedur]\r\n" + ListLine("banki.dat", "b.dat", "abc") + "\r\n"), kNoValidDataText},
        {"no files", key.Signed("[Informacja]\r\nInformacja=x\r\n[Inny]\r\n" + ListLine("a.dat", "a.dat", "a") + "\r\n"), kNoFilesText},
    };
    for (const auto& c : cases) {
        const SignedListResult read = ReadSignedUpdateList(c.body, "Rivazedur", key.PublicKey());
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.error))) << c.what << ": " << read.error.toStdString();
        EXPECT_TRUE(read.list.files.isEmpty()) << c.what;
    }
    // Lines after the signature section are not signed and never read.
    const SignedListResult appended =
        ReadSignedUpdateList(key.Signed(text) + "[Rivazedur]\r\n" + ListLine("obcy.dat", "o.dat", "o") + "\r\n", "Rivazedur",
                             key.PublicKey());
    ASSERT_TRUE(appended.ok);
    ASSERT_EQ(appended.list.files.size(), 1);
    EXPECT_EQ(appended.list.files[0].name, "banki.dat");
}

TEST(UpdateMarks, SameDayAsTheLastUpdateWasAlreadyDownloaded)
{
    const int lastUpdate = DayNumber(QDate(2024, 3, 1));
    const QDateTime sameDay(QDate(2024, 3, 1), QTime(23, 0));
    const QDateTime nextDay(QDate(2024, 3, 2), QTime(0, 30));
    EXPECT_FALSE(IsNewerThanUpdate(sameDay, lastUpdate));
    EXPECT_TRUE(IsNewerThanUpdate(nextDay, lastUpdate));
    EXPECT_TRUE(IsNewerThanUpdate(sameDay, 0));
    EXPECT_TRUE(UpdateMark(sameDay, lastUpdate).startsWith("(już było ściągnięte)<br>"));
    EXPECT_TRUE(UpdateMark(nextDay, lastUpdate).startsWith("<b><u>NOWE!</u></b><br>"));
    EXPECT_TRUE(UpdateMark(QDateTime(), lastUpdate).isEmpty());
    const UpdateFile file{"banki.dat", "2024.03", "tabela banków", "pliki/banki.dat", 3, {}};
    EXPECT_EQ(FileChoiceMarkup(file, "<b><u>NOWE!</u></b><br>1 marca"),
              "<b><u>NOWE!</u></b><br>1 marca<br><b>banki.dat</b> (2024.03)<br>tabela banków");
    EXPECT_EQ(FileChoiceMarkup(file, {}), "<b>banki.dat</b> (2024.03)<br>tabela banków");
}

TEST(UpdateProgress, ShowsKilobytesAndTheEstimatedTotalTime)
{
    // Half of 200 kB in 10 seconds: about 20 seconds in all.
    EXPECT_EQ(DownloadProgressText(100000, 200000, 10000), "97,7 kB z 195,3 kB\r\n10 sek. z 20 sek.");
}
