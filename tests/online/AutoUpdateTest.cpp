// The update against a real HTTPS server on the loopback address: what is replaced, what is kept
// and what the report says.
#include "UpdateFixture.h"

#include "TestRoot.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Settings.h"
#include "platform/ShellFolders.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {
const QByteArray kNewBanks = "nowa tabela banków, wersja z marca";
const QByteArray kOldBanks = "stara tabela";
}  // namespace

using OnlineUpdate = UpdateFixture;

TEST_F(OnlineUpdate, GoodListReplacesTheFileAndKeepsACopyOfTheOldOne)
{
    ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kNewBanks)})));
    ServeFile("pliki/banki.dat", kNewBanks);
    const QString target = UpdateTarget("banki.dat");
    WriteFile(target, kOldBanks);

    UpdateSession session("Rivazedur");
    ASSERT_EQ(session.FetchList(), QString());
    EXPECT_EQ(ReadFile(ProgramDataFolder() + "a.zun"), key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kNewBanks)})));
    ASSERT_EQ(session.List().files.size(), 1);
    qint64 lastReceived = 0;
    const DownloadOutcome outcome =
        session.Download(session.List().files[0], {}, [&](qint64 received, qint64, qint64) { lastReceived = received; });
    ASSERT_TRUE(outcome.replaced) << outcome.message.toStdString();
    EXPECT_EQ(lastReceived, kNewBanks.size());
    EXPECT_EQ(ReadFile(target), kNewBanks);
    EXPECT_EQ(outcome.copy, ProgramDataFolder() + "Kopia banki.dat");
    EXPECT_EQ(ReadFile(outcome.copy), kOldBanks);
    EXPECT_TRUE(outcome.message.startsWith("Pobrałem plik OK: " + target + ", " + SizeText(kNewBanks.size()) + "\r\n"))
        << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.endsWith("w pliku " + outcome.copy));
    EXPECT_TRUE(Report().contains("POBRANO: banki.dat")) << Report().toStdString();
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(ProgramDataFolder()).entryList({"banki.dat*"}, QDir::Files), QStringList({"banki.dat"}));
    const QStringList requests = server.Requests();
    for (const QString& request : requests)
        EXPECT_TRUE(request.startsWith("GET /aktualizacje/")) << request.toStdString();
}

TEST_F(OnlineUpdate, EveryBadCaseReplacesNothingAndTheReportSaysWhy)
{
    TestSigningKey stranger;
    const QByteArray otherContent = QByteArray(kNewBanks).replace('a', 'e');
    struct Case {
        const char* what;
        std::function<void()> serve;
        const char* reported;
    };
    const Case cases[] = {
        {"bad signature",
         [&] {
             ServeList(stranger.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kNewBanks)})));
             ServeFile("pliki/banki.dat", kNewBanks);
         },
         "Podpis listy plików się nie zgadza"},
        {"wrong hash",
         [&] {
             ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kNewBanks)})));
             ServeFile("pliki/banki.dat", otherContent);
         },
         "suma SHA-256"},
        {"name with ..",
         [&] {
             ServeList(key.Signed(ListText({ListLine("../banki.dat", "pliki/banki.dat", kNewBanks)})));
             ServeFile("pliki/banki.dat", kNewBanks);
         },
         "ODRZUCONO: ../banki.dat: nazwa pliku nie jest zwykłą nazwą"},
        {"redirect to http",
         [&] {
             ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kNewBanks)})));
             const QByteArray plain = "http://127.0.0.1:" + QByteArray::number(server.Url().port()) + "/aktualizacje/x.dat";
             server.SetRoute("/aktualizacje/pliki/banki.dat", {302, {}, {{"Location", plain}}, -1});
             ServeFile("x.dat", kNewBanks);
         },
         "przekierował pobieranie na adres bez szyfrowania"},
        {"truncated download",
         [&] {
             ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kNewBanks)})));
             ServeFile("pliki/banki.dat", kNewBanks.left(10), kNewBanks.size());
         },
         "pobrano 10 z "},
        {"more than the list says",
         [&] {
             ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kNewBanks)})));
             ServeFile("pliki/banki.dat", kNewBanks + "i jeszcze coś");
         },
         "więcej danych"},
        {"a program file",
         [&] {
             ServeList(key.Signed(ListText({ListLine("vendrola.exe", "pliki/vendrola.exe", "MZ")})));
             ServeFile("pliki/vendrola.exe", "MZ");
         },
         "ODRZUCONO: vendrola.exe: aktualizacja obejmuje tylko pliki danych"},
        {"file missing on the server",
         [&] {
             ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kNewBanks)})));
             server.SetRoute("/aktualizacje/pliki/banki.dat", {404, "nie ma", {}, -1});
         },
         "serwer odpowiedział kodem 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(ProgramDataFolder()).removeRecursively();
        QDir().mkpath(ProgramDataFolder());
        WriteFile(UpdateTarget("banki.dat"), kOldBanks);
        c.serve();

        UpdateSession session("Rivazedur");
        const QString listError = session.FetchList();
        bool replacedAny = false;
        for (const UpdateFile& file : session.List().files) {
            const DownloadOutcome outcome = session.Download(file, {});
            replacedAny = replacedAny || outcome.replaced;
            EXPECT_FALSE(outcome.message.contains("Pobrałem plik OK"));
        }
        EXPECT_TRUE(!listError.isEmpty() || !session.List().files.isEmpty());
        EXPECT_FALSE(replacedAny);
        EXPECT_EQ(ReadFile(UpdateTarget("banki.dat")), kOldBanks);
        QStringList expected{"aa.rap", "banki.dat"};
        if (listError.isEmpty())
            expected << "a.zun";
        expected.sort();
        EXPECT_EQ(QDir(ProgramDataFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected)
            << "nothing but the old file, the report and a verified list";
        EXPECT_FALSE(QFileInfo::exists(QDir(ProgramDataFolder()).absoluteFilePath("../banki.dat")));
        EXPECT_TRUE(Report().contains(QString::fromUtf8(c.reported))) << Report().toStdString();
    }
}

TEST_F(OnlineUpdate, ClosingTheWizardMidwayAbortsTheDownloadAndKeepsTheOldFile)
{
    const QByteArray big(4 * 1024 * 1024, 'd');
    ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", big)})));
    ServeFile("pliki/banki.dat", big);
    WriteFile(UpdateTarget("banki.dat"), kOldBanks);
    UpdateSession session("Rivazedur");
    ASSERT_EQ(session.FetchList(), QString());
    const DownloadOutcome outcome = session.Download(session.List().files[0], {}, [&](qint64, qint64, qint64) { session.Abort(); });
    EXPECT_FALSE(outcome.replaced);
    EXPECT_EQ(ReadFile(UpdateTarget("banki.dat")), kOldBanks);
    EXPECT_FALSE(QFileInfo::exists(ProgramDataFolder() + "Kopia banki.dat"));
    EXPECT_TRUE(Report().contains("ODRZUCONO: banki.dat")) << Report().toStdString();
}

TEST_F(OnlineUpdate, RedirectsStayingOnHttpsAreFollowed)
{
    ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kNewBanks)})));
    server.SetRoute("/aktualizacje/pliki/banki.dat", {301, {}, {{"Location", server.Url("/nowe/banki.dat").toEncoded()}}, -1});
    server.SetRoute("/nowe/banki.dat", {200, kNewBanks, {}, -1});
    UpdateSession session("Rivazedur");
    ASSERT_EQ(session.FetchList(), QString());
    EXPECT_TRUE(session.Download(session.List().files[0], {}).replaced);
    EXPECT_EQ(ReadFile(UpdateTarget("banki.dat")), kNewBanks);
}

TEST_F(OnlineUpdate, HeadDatesAreReportedAndMissingFilesAreNoError)
{
    ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kNewBanks),
                                   ListLine("odsetki.dat", "pliki/odsetki.dat", "1")})));
    ServeFile("pliki/banki.dat", kNewBanks, -1, {{"Last-Modified", "Fri, 01 Mar 2024 12:00:00 GMT"}});
    UpdateSession session("Rivazedur");
    ASSERT_EQ(session.FetchList(), QString());
    const QDateTime date = session.FileDate(session.List().files[0]);
    EXPECT_EQ(date.toUTC(), QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
    EXPECT_FALSE(session.FileDate(session.List().files[1]).isValid());
    EXPECT_TRUE(Report().contains("HEAD: Last-Modified: Fri, 01 Mar 2024 12:00:00 GMT"));
    EXPECT_FALSE(Report().contains("ERROR:")) << Report().toStdString();
    EXPECT_TRUE(server.Requests().contains("HEAD /aktualizacje/pliki/banki.dat"));
}

TEST_F(OnlineUpdate, PlainHttpServerOrAnUntrustedCertificateIsNeverUsed)
{
    SetMainUpdateServer(QUrl("http://127.0.0.1:" + QString::number(server.Url().port()) + "/aktualizacje/"));
    ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kNewBanks)})));
    UpdateSession plain("Rivazedur");
    EXPECT_FALSE(plain.FetchList().isEmpty());
    EXPECT_TRUE(server.Requests().isEmpty());

    SetMainUpdateServer(server.Url("/aktualizacje/"));
    SetUpdateTrustForTests(key.PublicKey(), {});  // the test authority is not trusted
    UpdateSession untrusted("Rivazedur");
    EXPECT_FALSE(untrusted.FetchList().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ProgramDataFolder() + "a.zun"));
    EXPECT_TRUE(Report().contains("ERROR: lista")) << Report().toStdString();
}

TEST_F(OnlineUpdate, LastUpdateDateAndWelcomeText)
{
    EXPECT_EQ(LastUpdateDay("Rivazedur"), 0);
    EXPECT_EQ(UpdateWelcomeText("Rivazedur"), "<b>Jeszcze nigdy nie aktualizowałeś programu.</b> Zrób to teraz.");
    RecordLastUpdate("Rivazedur");
    EXPECT_EQ(LastUpdateDay("Rivazedur"), DayNumber(QDate(2024, 3, 15)));
    EXPECT_EQ(ReadSettingInt("Rivazedur", "Ostatnia aktualizacja", 0), DayNumber(QDate(2024, 3, 15)));
    EXPECT_TRUE(UpdateWelcomeText("Rivazedur").startsWith("Ostatni raz <b>aktualizowałeś program </b> - 15 marca 2024 (piątek)"))
        << UpdateWelcomeText("Rivazedur").toStdString();
}
