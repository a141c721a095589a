#include "RunCli.h"
#include "TestHttpsServer.h"

#include "online/NbpRates.h"
#include "online/UpdateTrust.h"
#include "platform/RootFolder.h"
#include "storage/BaseKinds.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
QByteArray Table(const char* table, const char* code, const char* number, const char* date, const char* mid)
{
    return QString(R"({"table":"%1","currency":"waluta","code":"%2","rates":[{"no":"%3","effectiveDate":"%4","mid":%5}]})")
        .arg(table, code, number, date, mid)
        .toUtf8();
}

QString RatePath(const char* table, const char* code, const char* date)
{
    return QString("/api/exchangerates/rates/%1/%2/%3/?format=json").arg(table, code, date);
}

// The NBP service on the loopback address, trusted for the length of one test.
class NbpService : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Listening());
        SetUpdateTrustForTests({}, TestHttpsServer::Authority());
    }
    void TearDown() override { SetUpdateTrustForTests({}, {}); }

    NbpRates Rates() { return NbpRates(NbpRates::DefaultStorePath(), server.Url("/")); }
    TestHttpsServer server;
};

TEST_F(NbpService, TheRateOfTheLastBusinessDayBeforeTheDay)
{
    // For Monday 1 July 2024 the service is asked for Sunday 30 June and Saturday 29 June (404,
    // no table) and then Friday 28 June.
    server.SetRoute(RatePath("a", "eur", "2024-06-28"), {200, Table("A", "EUR", "125/A/NBP/2024", "2024-06-28", "4.3130"), {}, -1});
    QString error;
    const auto rate = Rates().RateFor("eur", QDate(2024, 7, 1), error);
    ASSERT_TRUE(rate) << error.toStdString();
    EXPECT_EQ(rate->number, "125/A/NBP/2024");
    EXPECT_EQ(rate->effectiveDate, QDate(2024, 6, 28));
    EXPECT_DOUBLE_EQ(rate->mid, 4.313);
    EXPECT_EQ(server.Requests(), QStringList({"GET " + RatePath("a", "eur", "2024-06-30"), "GET " + RatePath("a", "eur", "2024-06-29"),
                                              "GET " + RatePath("a", "eur", "2024-06-28")}));

    // Kept in the root: the same day later gives the same rate without asking.
    server.SetRoute(RatePath("a", "eur", "2024-06-28"), {200, Table("A", "EUR", "125/A/NBP/2024", "2024-06-28", "9.9"), {}, -1});
    const auto again = Rates().RateFor("EUR", QDate(2024, 7, 1), error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_DOUBLE_EQ(again->mid, 4.313);
    EXPECT_EQ(server.Requests().size(), 3);
    EXPECT_TRUE(QFile::exists(DataFolder() + "kursy-nbp.txt"));
}

TEST_F(NbpService, ACurrencyOnlyInTableBAfterTableAHasNone)
{
    // Table A is asked for 10 days back, then table B (Wednesdays) from the day before again.
    server.SetRoute(RatePath("b", "afn", "2024-06-26"), {200, Table("B", "AFN", "025/B/NBP/2024", "2024-06-26", "0.0571"), {}, -1});
    QString error;
    const auto rate = Rates().RateFor("AFN", QDate(2024, 6, 28), error);
    ASSERT_TRUE(rate) << error.toStdString();
    EXPECT_EQ(rate->table, "B");
    EXPECT_EQ(NbpMidText(rate->mid), "0,0571");
    EXPECT_EQ(server.Requests().size(), NbpRates::kDaysBackTableA + 2);
}

TEST_F(NbpService, NoTableInTheDaysAskedEndsWithAReason)
{
    QString error;
    EXPECT_FALSE(Rates().RateFor("XYZ", QDate(2024, 6, 28), error));
    EXPECT_TRUE(error.contains("NBP nie podaje kursu XYZ")) << error.toStdString();
    EXPECT_EQ(server.Requests().size(), NbpRates::kDaysBackTableA + NbpRates::kDaysBackTableB);
}

TEST_F(NbpService, AMalformedAnswerOrARateOfZeroIsRefused)
{
    const struct {
        const char* name;
        QByteArray body;
        const char* message;
    } cases[] = {
        {"zero", Table("A", "EUR", "125/A/NBP/2024", "2024-06-28", "0"), "nie jest liczbą większą od zera"},
        {"not json", "<html>", "to nie jest tabela w formacie JSON"},
        {"another day", Table("A", "EUR", "124/A/NBP/2024", "2024-06-27", "4.3"), "a zapytano o tabelę A EUR z 2024-06-28"},
        {"no rates", R"({"table":"A","currency":"euro","code":"EUR","rates":[]})", "dokładnie jeden kurs"},
    };
    for (const auto& c : cases) {
        server.SetRoute(RatePath("a", "eur", "2024-06-28"), {200, c.body, {}, -1});
        QString error;
        EXPECT_FALSE(Rates().RateFor("EUR", QDate(2024, 6, 29), error)) << c.name;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << c.name << ": " << error.toStdString();
    }
    EXPECT_FALSE(QFile::exists(DataFolder() + "kursy-nbp.txt"));
}

TEST_F(NbpService, ARateEnteredByHandIsKeptLikeAFetchedOne)
{
    QString error;
    NbpRates rates(NbpRates::DefaultStorePath(), QUrl("https://127.0.0.1:1/"));  // nobody there
    EXPECT_FALSE(rates.EnterByHand("EUR", QDate(2024, 7, 1), 0, QDate(2024, 6, 28), error));
    EXPECT_FALSE(rates.EnterByHand("EUR", QDate(2024, 7, 1), 4.31, QDate(2024, 7, 1), error));
    ASSERT_TRUE(rates.EnterByHand("EUR", QDate(2024, 7, 1), 4.31, QDate(2024, 6, 28), error)) << error.toStdString();
    const auto rate = rates.RateFor("EUR", QDate(2024, 7, 1), error);
    ASSERT_TRUE(rate) << error.toStdString();
    EXPECT_DOUBLE_EQ(rate->mid, 4.31);
    EXPECT_EQ(rate->table, QString::fromUtf8("ręcznie"));
    // Typed again, the new rate replaces the old one for that day.
    ASSERT_TRUE(rates.EnterByHand("EUR", QDate(2024, 7, 1), 4.35, QDate(2024, 6, 28), error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(rates.RateFor("EUR", QDate(2024, 7, 1), error)->mid, 4.35);
}

// vendrola-cli fx-rate with a table saved as the service gives it.
QString SavedTable(const QByteArray& body)
{
    const QString path = RootFolder() + "/tabela.json";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(body);
    return path;
}

TEST(FxRateCli, PrintsTheRateItsTableAndDay)
{
    QString out, err;
    const QString table = SavedTable(Table("A", "EUR", "123/A/NBP/2024", "2024-06-26", "4.3"));
    ASSERT_EQ(RunCli({"fx-rate", "EUR", "2024-06-27", "--table", table}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, "4,3000\t123/A/NBP/2024\t2024-06-26\n");
}

TEST(FxRateCli, RefusesAZeroRateAMalformedTableAndATableNotBeforeTheDay)
{
    const struct {
        QByteArray body;
        const char* day;
        const char* message;
    } cases[] = {
        {Table("A", "EUR", "123/A/NBP/2024", "2024-06-26", "0"), "2024-06-27", "nie jest liczbą większą od zera"},
        {"{\"table\":\"A\"", "2024-06-27", "Tabela kursów NBP jest nieprawidłowa"},
        {Table("A", "EUR", "123/X/NBP/2024", "2024-06-26", "4.3"), "2024-06-27", "nie jest numerem tabeli"},
        {Table("A", "EUR", "123/A/NBP/2024", "2024-06-26", "4.3"), "2024-06-26", "z ostatniego dnia roboczego przed nim"},
        {Table("A", "USD", "123/A/NBP/2024", "2024-06-26", "4.0"), "2024-06-27", "podaje kurs USD, a nie EUR"},
    };
    for (const auto& c : cases) {
        QString out, err;
        const QString table = SavedTable(c.body);
        EXPECT_EQ(RunCli({"fx-rate", "EUR", c.day, "--table", table}, &out, &err), 1) << c.message;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << c.message << ": " << err.toStdString();
        EXPECT_TRUE(out.isEmpty());
    }
}
}  // namespace

namespace {
TEST_F(NbpService, FxRateAsksTheServiceAndKeepsTheRate)
{
    // Saturday 29 June 2024: the rate of Friday 28 June, asked once; the second run reads the store.
    server.SetRoute(RatePath("a", "usd", "2024-06-28"), {200, Table("A", "USD", "125/A/NBP/2024", "2024-06-28", "4.0320"), {}, -1});
    qputenv("VENDROLA_TEST_NBP_URL", server.Url("/").toString().toUtf8());
    qputenv(kTestUpdateCaVariable, TestHttpsServer::AuthorityPath().toUtf8());
    QString out, err;
    EXPECT_EQ(RunCli({"fx-rate", "usd", "2024-06-29"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, "4,0320\t125/A/NBP/2024\t2024-06-28\n");
    EXPECT_EQ(RunCli({"fx-rate", "USD", "2024-06-29"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, "4,0320\t125/A/NBP/2024\t2024-06-28\n");
    EXPECT_EQ(server.Requests(), QStringList{"GET " + RatePath("a", "usd", "2024-06-28")});
    qunsetenv("VENDROLA_TEST_NBP_URL");
    qunsetenv(kTestUpdateCaVariable);
}
}  // namespace
