// vendrola-cli update check and sysinfo, the update check against the loopback server; the
// command trusts the test's key and authority through the documented test variables.
#include "UpdateFixture.h"

#include "RunCli.h"
#include "TestRoot.h"
#include "platform/ShellFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// The test variables for the child process only, taken back when the scope ends.
class TestTrustVariables {
public:
    explicit TestTrustVariables(const QByteArray& publicKey)
    {
        const QString keyFile = dir_.filePath("klucz.txt");
        QFile file(keyFile);
        file.open(QIODevice::WriteOnly);
        file.write(publicKey.toBase64());
        file.close();
        qputenv(kTestUpdateKeyVariable, keyFile.toUtf8());
        qputenv(kTestUpdateCaVariable, TestHttpsServer::AuthorityPath().toUtf8());
    }
    ~TestTrustVariables()
    {
        qunsetenv(kTestUpdateKeyVariable);
        qunsetenv(kTestUpdateCaVariable);
    }

private:
    QTemporaryDir dir_;
};
}  // namespace

using UpdateCli = UpdateFixture;

TEST_F(UpdateCli, CheckPrintsEveryFileWithSizeDateAndNewMark)
{
    const QByteArray banks = "tabela banków";
    ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", banks), ListLine("odsetki.dat", "pliki/odsetki.dat", "5%"),
                                   ListLine("kody.dat", "pliki/kody.dat", "00-001"), ListLine("zly.exe", "pliki/zly.exe", "MZ")})));
    ServeFile("pliki/banki.dat", banks, -1, {{"Last-Modified", "Fri, 01 Mar 2024 12:00:00 GMT"}});
    ServeFile("pliki/odsetki.dat", "5%", -1, {{"Last-Modified", "Mon, 01 Jan 2001 12:00:00 GMT"}});
    // A local copy newer than the server's file is not new; the missing ones are.
    QDir().mkpath(ProgramDataFolder());
    WriteFile(ProgramDataFolder() + "odsetki.dat", "stare");

    const TestTrustVariables trust(key.PublicKey());
    QString out, err;
    ASSERT_EQ(RunCli({"update", "check", server.Url("/aktualizacje/a.zun").toString()}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, "banki.dat\t" + QString::number(banks.size()) + "\t2024-03-01\tNOWE!\n"
                   "odsetki.dat\t2\t2001-01-01\n"
                   "kody.dat\t6\t-\tNOWE!\n");
    EXPECT_TRUE(err.contains("Odrzucono zly.exe: aktualizacja obejmuje tylko pliki danych")) << err.toStdString();
    EXPECT_TRUE(err.contains("zaufanie testowe")) << "the command says when it trusts a test key";
    EXPECT_FALSE(QFileInfo::exists(ProgramDataFolder() + "a.zun")) << "a check keeps nothing";
}

TEST_F(UpdateCli, CheckFailsWithExitOneWhenTheSignatureFails)
{
    TestSigningKey stranger;
    ServeList(stranger.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", "x")})));
    const TestTrustVariables trust(key.PublicKey());
    QString out, err;
    EXPECT_EQ(RunCli({"update", "check", server.Url("/aktualizacje/").toString()}, &out, &err), 1);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(err.contains("Podpis listy plików się nie zgadza")) << err.toStdString();
    // Without the test variables the built-in key is the only one: the test's own list fails too.
    ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", "x")})));
    qunsetenv(kTestUpdateKeyVariable);
    EXPECT_EQ(RunCli({"update", "check", server.Url("/aktualizacje/").toString()}, &out, &err), 1);
    EXPECT_TRUE(err.contains("Podpis listy plików się nie zgadza")) << err.toStdString();
}

TEST_F(UpdateCli, CheckRefusesPlainHttpAndUntrustedServers)
{
    ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", "x")})));
    QString out, err;
    EXPECT_EQ(RunCli({"update", "check", "http://127.0.0.1:" + QString::number(server.Url().port()) + "/aktualizacje/"}, &out, &err), 1);
    EXPECT_TRUE(err.contains("HTTPS")) << err.toStdString();
    // The test authority is not trusted without its variable.
    EXPECT_EQ(RunCli({"update", "check", server.Url("/aktualizacje/").toString()}, &out, &err), 1);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(server.Requests().isEmpty()) << "no request got past the handshake";
    EXPECT_EQ(RunCli({"update", "sprawdz"}, &out, &err), 2);
}

TEST(SysInfoCli, PrintsTheSystemRowsOfTheContactMessage)
{
    QString out, err;
    ASSERT_EQ(RunCli({"sysinfo"}, &out, &err), 0) << err.toStdString();
    const QStringList lines = out.trimmed().split('\n');
    QStringList headers;
    for (const QString& line : lines) {
        headers << line.section('\t', 0, 0);
        EXPECT_FALSE(line.section('\t', 1).trimmed().isEmpty()) << line.toStdString();
    }
    EXPECT_EQ(headers, QStringList({"program", "wersja", "data", "system", "jądro", "Qt", "pamięć", "drukarka", "sieć"}));
    EXPECT_TRUE(lines.contains("Qt\t" + QString(qVersion())));
    EXPECT_TRUE(QRegularExpression("^pamięć\t\\d").match(lines.value(6)).hasMatch()) << lines.value(6).toStdString();
}
