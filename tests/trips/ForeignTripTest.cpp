#include "TestHttpsServer.h"
#include "TestFiles.h"
#include "TestRoot.h"
#include "TripFixtures.h"

#include "backup/LargeCopy.h"
#include "online/TripRates.h"
#include "online/UpdateTrust.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "storage/BaseKinds.h"
#include "storage/DataSet.h"
#include "storage/EzunException.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "storage/ZunStream.h"
#include "text/MoneyText.h"
#include "trips/ForeignSettlement.h"
#include "trips/ForeignTrip.h"
#include "trips/ForeignTripBase.h"
#include "trips/ForeignTripDocuments.h"
#include "trips/NewTrip.h"
#include "trips/TDelegacja.h"
#include "trips/TDelegacjaZagraniczna.h"
#include "trips/TripBase.h"
#include "trips/TripPayments.h"
#include "trips/TripRateSource.h"
#include "trips/TripTitles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
Money Eur(qint64 units, qint64 cents = 0) { return Money::FromGrosze(units * 100 + cents); }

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

QString ForeignBasePath() { return DataFolder() + DefaultFileNameOfKind(kForeignTripBaseKind); }

// A trip to Vienna in June 2024 (Austria: 57 EUR a day, 150 EUR a night, annex of 2022):
// leaving Warsaw on Sunday 9 June at 20:00, take-off at 8:00 on the 10th, landing at 14:00 on the
// 12th, home at 16:00; breakfast given once, one hotel bill of 140 EUR and one night without a
// bill, local transport and the station both ways; an advance of 200 EUR and 300 zł, a flight of
// 1 200 zł and a taxi of 30 EUR; settled on Monday 1 July 2024.
std::unique_ptr<TDelegacjaZagraniczna> ViennaTrip()
{
    auto trip = std::make_unique<TDelegacjaZagraniczna>();
    trip->MiejsceWystawienia = "Kraków";
    trip->Stanowisko = "kierowca";
    trip->MiejsceDelegowania = "Wiedeń";
    trip->CelDelegowania = "Targi & <spotkania>";
    trip->SrodekTransportu = "samolot";
    trip->Wyjazd = Moment(2024, 6, 9, 20, 0);
    trip->GranicaWyjazd = Moment(2024, 6, 10, 8, 0);
    trip->GranicaPowrot = Moment(2024, 6, 12, 14, 0);
    trip->Przyjazd = Moment(2024, 6, 12, 16, 0);
    trip->RodzajWyjazdu = BorderMode::Air;
    trip->RodzajPowrotu = BorderMode::Air;
    ForeignStay stay;
    stay.country = "AT";
    stay.breakfasts = 1;
    stay.nightsWithoutBill = 1;
    stay.bills = {HotelBill{Eur(140), "EUR"}};
    stay.localTransport = true;
    stay.stationTransfer = StationTransfer::BothWays;
    trip->Pobyty = {stay};
    trip->Zaliczki = {ForeignAdvance{"EUR", Eur(200), Day(2024, 6, 5)}, ForeignAdvance{"PLN", Zl(300), Day(2024, 6, 5)}};
    trip->Wydatki = {ForeignExpense{"bilet lotniczy", "PLN", Zl(1200)}, ForeignExpense{"taksówka", "EUR", Eur(30)}};
    trip->TerminRozliczenia = Day(2024, 6, 26);
    trip->DataRozliczenia = Day(2024, 7, 1);
    return trip;
}

// The NBP service on the loopback address, with the table of Friday 28 June 2024 (EUR 4,3130).
class ForeignTripTest : public NewTripTest {
protected:
    void SetUp() override
    {
        NewTripTest::SetUp();
        ASSERT_TRUE(server.Listening());
        SetUpdateTrustForTests({}, TestHttpsServer::Authority());
        InstallNbpRatesForTrips(NbpRates::DefaultStorePath(), server.Url("/"));
        server.SetRoute(RatePath("a", "eur", "2024-06-28"), {200, Table("A", "EUR", "125/A/NBP/2024", "2024-06-28", "4.3130"), {}, -1});
        form.dataWystawienia = Day(2024, 6, 3);
        form.nieDrukuj = true;
    }
    void TearDown() override
    {
        SetTripRateSource({});
        SetTripPaymentWindows({}, {});
        SetUpdateTrustForTests({}, {});
        NewTripTest::TearDown();
    }

    TDelegacjaZagraniczna* Create(std::unique_ptr<TDelegacjaZagraniczna> trip)
    {
        return CreateForeignTrip(std::move(trip), form, employer_, employee_);
    }

    TestHttpsServer server;
    NewTripForm form;
};

TEST(ForeignTripRecord, EveryFieldSurvivesStoringAndReading)
{
    auto trip = ViennaTrip();
    trip->Numer = "DEL/4/2024";
    trip->DataWystawienia = Day(2024, 6, 3);
    trip->Uwagi = "zakwaterowanie\r\nw hotelu";
    trip->DataKursow = Day(2024, 6, 26);
    trip->ZgodaPonadLimit = true;
    trip->Rozliczona = true;
    trip->IleKopii = 3;
    trip->RazemZl = Zl(2973, 79);
    trip->ZaliczkiZl = Zl(1162, 60);
    trip->DoWyplaty = Zl(1811, 19);
    ForeignStay second;
    second.country = "DE";
    second.from = Moment(2024, 6, 11, 9, 30);
    second.lunches = 1;
    second.dinners = 2;
    second.stationTransfer = StationTransfer::OneWay;
    trip->Pobyty.push_back(second);
    trip->Kursy = {UsedRate{"EUR", 4.313, "A", "125/A/NBP/2024", Day(2024, 6, 28)},
                   UsedRate{"CHF", 4.5, "ręcznie", "ręcznie", Day(2024, 6, 27)}};
    trip->Pracodawca = SampleEmployer();
    trip->Pracownik = SampleEmployee();
    trip->DaneSkarbowe.Stanowisko = "kierowca";

    tZunStream out;
    trip->Store(out);
    tZunStream in(out.Bytes());
    TDelegacjaZagraniczna read;
    read.Load(in);
    EXPECT_EQ(in.Remaining(), 0);
    EXPECT_EQ(read.Numer, trip->Numer);
    EXPECT_EQ(read.Uwagi, trip->Uwagi);
    EXPECT_EQ(read.CelDelegowania, trip->CelDelegowania);
    for (auto [a, b] : {std::pair{read.Wyjazd, trip->Wyjazd}, {read.GranicaWyjazd, trip->GranicaWyjazd},
                        {read.GranicaPowrot, trip->GranicaPowrot}, {read.Przyjazd, trip->Przyjazd},
                        {read.DataKursow, trip->DataKursow}, {read.DataRozliczenia, trip->DataRozliczenia},
                        {read.TerminRozliczenia, trip->TerminRozliczenia}, {read.DataWystawienia, trip->DataWystawienia}})
        EXPECT_EQ(a, b);
    EXPECT_EQ(read.RodzajWyjazdu, BorderMode::Air);
    EXPECT_TRUE(read.ZgodaPonadLimit);
    EXPECT_TRUE(read.Rozliczona);
    EXPECT_EQ(read.IleKopii, 3);
    EXPECT_EQ(read.RazemZl, Zl(2973, 79));
    EXPECT_EQ(read.ZaliczkiZl, Zl(1162, 60));
    EXPECT_EQ(read.DoWyplaty, Zl(1811, 19));
    EXPECT_EQ(read.Pobyty, trip->Pobyty);
    EXPECT_EQ(read.Zaliczki, trip->Zaliczki);
    EXPECT_EQ(read.Wydatki, trip->Wydatki);
    EXPECT_EQ(read.Kursy, trip->Kursy);
    EXPECT_TRUE(read.Kursy[1].ByHand());
    EXPECT_FALSE(read.Kursy[0].ByHand());
    EXPECT_EQ(read.Pracodawca, trip->Pracodawca);
    EXPECT_EQ(read.Pracownik, trip->Pracownik);
    EXPECT_EQ(read.DaneSkarbowe.Stanowisko, "kierowca");
}

TEST(ForeignTripRecord, ADamagedRecordIsRefusedNotBelieved)
{
    tZunStream out;
    ViennaTrip()->Store(out);
    const QByteArray good = out.Bytes();
    // The stays' count lies after the version, seven texts, eight dates, three bytes, the copies
    // and four amounts; the texts of this trip are each a two-byte length and their letters.
    tZunStream probe(good);
    probe.ReadByte();
    for (int i = 0; i < 7; ++i)
        probe.ReadString();
    const qint64 countAt = probe.Position() + 8 * 8 + 3 + 4 + 4 * 8;

    struct Case {
        const char* what;
        qint64 at;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"an unknown version", 0, QByteArray(1, char(2))},
        {"a negative count", countAt, QByteArray::fromHex("ffff")},
        {"a count past the limit", countAt, QByteArray::fromHex("e903")},  // 1001
        {"more stays than bytes left", countAt, QByteArray::fromHex("e803")},  // 1000
        {"an unknown border mode", countAt - 4 * 8 - 4 - 3, QByteArray(1, char(3))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bad = good;
        bad.replace(c.at, c.bytes.size(), c.bytes);
        tZunStream in(bad);
        TDelegacjaZagraniczna read;
        EXPECT_THROW(read.Load(in), EzunException);
    }
    // The limit itself is kept: a thousand stays are read back.
    auto many = ViennaTrip();
    many->Pobyty.assign(TDelegacjaZagraniczna::kListLimit, many->Pobyty[0]);
    tZunStream full;
    many->Store(full);
    tZunStream in(full.Bytes());
    TDelegacjaZagraniczna read;
    read.Load(in);
    EXPECT_EQ(read.Pobyty.size(), size_t(TDelegacjaZagraniczna::kListLimit));
}

TEST_F(ForeignTripTest, ATripIsKeptInItsOwnBaseNumberedWithTheDomesticOnesAndJournaled)
{
    // A domestic trip first: the foreign one takes the next number of the same register.
    NewTripForm domestic;
    domestic.dataWystawienia = Day(2024, 6, 1);
    domestic.nieDrukuj = false;
    ASSERT_TRUE(CreateNewTrip(domestic, employer_, employee_, [](TDelegacja&) { return true; }));
    EXPECT_EQ(TripsOf(TripBase()).first()->Numer(), "DEL/1/2024");

    form.nieDrukuj = false;
    TDelegacjaZagraniczna* trip = CreateForeignTrip(ViennaTrip(), form, employer_, employee_,
                                                    [](TDelegacjaZagraniczna&) { return true; });
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->Numer, "DEL/2/2024");
    EXPECT_EQ(trip->Pracownik.ImieNazwisko, SampleEmployee().ImieNazwisko);

    const auto reread = Reread(kForeignTripBaseKind);
    ASSERT_EQ(reread->Count(), 1);
    const auto* stored = reread->ViewAs<TDelegacjaZagraniczna>(0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Numer, "DEL/2/2024");
    EXPECT_EQ(stored->Pobyty, ViennaTrip()->Pobyty);
    EXPECT_EQ(Reread(kTripBaseKind)->Count(), 1);

    const auto journal = Reread(kJournalBaseKind);
    ASSERT_EQ(journal->Count(), 2);
    QStringList titles;
    for (int i = 0; i < journal->Count(); ++i)
        titles << journal->ViewAs<TDziennikItem>(i)->Title();
    EXPECT_TRUE(titles.contains("delegacja zagraniczna do: Wiedeń (AT), Targi & <spotkania>")) << titles.join(" | ").toStdString();

    // And the next domestic trip sees the foreign one's number.
    EXPECT_EQ(NextFreeTripCounter(domestic), 3);
    // A refused order (the printer did not take it) stores nothing and keeps the counter.
    EXPECT_FALSE(CreateForeignTrip(ViennaTrip(), form, employer_, employee_, [](TDelegacjaZagraniczna&) { return false; }));
    EXPECT_EQ(Reread(kForeignTripBaseKind)->Count(), 1);
}

TEST_F(ForeignTripTest, SettlingWithTheFetchedRateGivesTheBalanceInZloty)
{
    TDelegacjaZagraniczna* trip = Create(ViennaTrip());
    ASSERT_TRUE(trip);
    TDelegacjaZagraniczna edited = *trip;
    QString error;
    ASSERT_TRUE(FetchTripRates(edited, error)) << error.toStdString();
    // Monday 1 July: Sunday and Saturday have no table, Friday 28 June has.
    EXPECT_EQ(server.Requests().size(), 3);
    ASSERT_TRUE(edited.KursWaluty("EUR"));
    EXPECT_EQ(edited.KursWaluty("EUR")->number, "125/A/NBP/2024");

    const ForeignSettlement s = SettleAndSaveForeignTrip(*trip, edited);
    ASSERT_TRUE(s.Complete()) << s.error.toStdString();
    // Abroad 2 days 6 hours (8:00 on the 10th to 14:00 on the 12th): two full diets and a third
    // for the last 6 hours (up to 8 hours): 2 × 57 + 19 = 133 EUR, less breakfast 15 % of 57 =
    // 8,55: 124,45 EUR. Lodging: the bill of 140 (under the limit of 150) and one night without a
    // bill at 25 % of 150 = 37,50. Local transport 10 % of 57 for 3 started days = 17,10; the
    // station both ways one diet, 57. Together 376,05 EUR; with the taxi 406,05 EUR.
    ASSERT_EQ(s.currencies.size(), 1u);
    EXPECT_EQ(s.allowances.stages[0].diety, Eur(124, 45));
    EXPECT_EQ(s.currencies[0].allowances, Eur(376, 5));
    EXPECT_EQ(s.currencies[0].Due(), Eur(406, 5));
    // 406,05 × 4,3130 = 1 751,29365 -> 1 751,29 zł; the advance 200 × 4,3130 = 862,60 zł.
    EXPECT_EQ(s.currencies[0].duePln, Zl(1751, 29));
    EXPECT_EQ(s.currencies[0].advancesPln, Zl(862, 60));
    // In Poland: 12 hours before the border (a domestic trip of 8 to 12 hours: half of 45 zł),
    // 2 hours after (under 8 hours: nothing).
    EXPECT_EQ(s.domesticDiety, Zl(22, 50));
    // 1 751,29 + 22,50 + 1 200 = 2 973,79 zł; advances 862,60 + 300 = 1 162,60 zł.
    EXPECT_EQ(s.razem, Zl(2973, 79));
    EXPECT_EQ(s.zaliczki, Zl(1162, 60));
    EXPECT_EQ(s.doWyplaty, Zl(1811, 19));
    EXPECT_TRUE(s.doZwrotu.IsZero());

    const auto reread = Reread(kForeignTripBaseKind);
    const auto* stored = reread->ViewAs<TDelegacjaZagraniczna>(0);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Rozliczona);
    EXPECT_EQ(stored->DoWyplaty, Zl(1811, 19));
    EXPECT_EQ(stored->Numer, "DEL/1/2024");
    ASSERT_EQ(stored->Kursy.size(), 1u);
    EXPECT_DOUBLE_EQ(stored->Kursy[0].mid, 4.313);

    // Settled again later, the trip keeps its rate without asking the service.
    TDelegacjaZagraniczna again = *stored;
    ASSERT_TRUE(FetchTripRates(again, error)) << error.toStdString();
    EXPECT_EQ(server.Requests().size(), 3);
}

TEST_F(ForeignTripTest, TheChosenDayAndAHandTypedRate)
{
    auto trip = ViennaTrip();
    trip->DataKursow = Day(2024, 6, 26);
    server.SetRoute(RatePath("a", "eur", "2024-06-26"), {200, Table("A", "EUR", "123/A/NBP/2024", "2024-06-26", "4.3000"), {}, -1});
    QString error;
    ASSERT_TRUE(FetchTripRates(*trip, error)) << error.toStdString();
    EXPECT_EQ(trip->KursWaluty("EUR")->number, "123/A/NBP/2024");  // that day's own table
    EXPECT_EQ(server.Requests(), QStringList{"GET " + RatePath("a", "eur", "2024-06-26")});

    // By hand: the edge of zero is refused, the smallest rate above it kept.
    EXPECT_FALSE(EnterTripRateByHand(*trip, "EUR", 0, QDate(2024, 6, 25), error));
    EXPECT_EQ(error, "Kurs EUR musi być większy od zera.");
    EXPECT_FALSE(EnterTripRateByHand(*trip, "EUR", -4.3, QDate(2024, 6, 25), error));
    EXPECT_EQ(trip->KursWaluty("EUR")->number, "123/A/NBP/2024");
    ASSERT_TRUE(EnterTripRateByHand(*trip, "eur", 0.0001, QDate(2024, 6, 25), error)) << error.toStdString();
    EXPECT_TRUE(trip->KursWaluty("EUR")->ByHand());
    ASSERT_TRUE(EnterTripRateByHand(*trip, "EUR", 4.25, QDate(2024, 6, 25), error)) << error.toStdString();
    const ForeignSettlement s = SettleForeignTrip(*trip);
    ASSERT_TRUE(s.Complete()) << s.error.toStdString();
    EXPECT_EQ(s.currencies[0].duePln, Zl(1725, 71));  // 406,05 × 4,25 = 1 725,7125
    // The typed rate is kept in the root: the same day asked again gives it.
    auto other = ViennaTrip();
    other->DataKursow = Day(2024, 6, 26);
    ASSERT_TRUE(FetchTripRates(*other, error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(other->KursWaluty("EUR")->mid, 4.25);
}

TEST_F(ForeignTripTest, BadInputGivesAPolishMessageAndStoresNothing)
{
    Create(ViennaTrip());  // one trip already there
    const QByteArray before = ReadFile(ForeignBasePath());
    ASSERT_FALSE(before.isEmpty());

    struct Case {
        const char* what;
        std::function<void(TDelegacjaZagraniczna&)> spoil;
        QString message;  // the beginning of the message
    };
    const Case cases[] = {
        {"an unknown country", [](TDelegacjaZagraniczna& t) { t.Pobyty[0].country = "XX"; }, "Nieznany kraj „XX”"},
        {"a date before the first row of the annex",
         [](TDelegacjaZagraniczna& t) {
             t.Wyjazd = 0;
             t.GranicaWyjazd = Moment(2013, 2, 27, 8, 0);
             t.GranicaPowrot = Moment(2013, 2, 28, 20, 0);
             t.Przyjazd = 0;
         },
         "Tabela diet zagranicznych nie ma stawek dla kraju Austria (AT) na dzień 27-02-2013"},
        {"a return before the departure",
         [](TDelegacjaZagraniczna& t) { t.GranicaPowrot = Moment(2024, 6, 10, 7, 59); },
         "Powrót do kraju (10-06-2024 7:59) nie jest późniejszy"},
        {"the return at the very minute of the departure",
         [](TDelegacjaZagraniczna& t) { t.GranicaPowrot = t.GranicaWyjazd; }, "Powrót do kraju"},
        {"a border crossing before leaving home",
         [](TDelegacjaZagraniczna& t) { t.Wyjazd = Moment(2024, 6, 10, 8, 1); }, "Wyjazd (10-06-2024 8:01) jest późniejszy"},
        {"a border crossing after coming home",
         [](TDelegacjaZagraniczna& t) { t.Przyjazd = Moment(2024, 6, 12, 13, 59); }, "Przyjazd (12-06-2024 13:59) jest wcześniejszy"},
        {"a second country outside the time abroad",
         [](TDelegacjaZagraniczna& t) {
             ForeignStay late;
             late.country = "DE";
             late.from = Moment(2024, 6, 12, 14, 0);
             t.Pobyty.push_back(late);
         },
         "Pobyt 2 (DE) musi zaczynać się po poprzednim"},
        {"a hotel bill in another currency",
         [](TDelegacjaZagraniczna& t) { t.Pobyty[0].bills[0].currency = "USD"; }, "Rachunek za nocleg"},
        {"an advance in no currency", [](TDelegacjaZagraniczna& t) { t.Zaliczki[0].currency = "E1"; }, "„E1” nie jest kodem waluty"},
        {"a rate of zero kept in the trip",
         [](TDelegacjaZagraniczna& t) { t.Kursy = {UsedRate{"EUR", 0, "A", "125/A/NBP/2024", Day(2024, 6, 28)}}; },
         "Kurs EUR musi być większy od zera."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto trip = ViennaTrip();
        c.spoil(*trip);
        EXPECT_FALSE(ForeignTripProblem(*trip).isEmpty());
        try {
            Create(std::move(trip));
            ADD_FAILURE() << "accepted";
        } catch (const ZunError& e) {
            EXPECT_TRUE(WithoutMarkers(e.Text()).startsWith(c.message)) << e.Text().toStdString();
        }
        EXPECT_EQ(ReadFile(ForeignBasePath()), before);
        EXPECT_EQ(ForeignTripBase().Count(), 1);
        EXPECT_EQ(Reread(kPlanBaseKind)->Count(), 1);  // only saved: the entry is planned
    }

    // Settling a trip with no rate, or with a malformed table from the service, stores nothing.
    TDelegacjaZagraniczna* trip = ForeignTripBase().EditableAs(ForeignTripsOf(ForeignTripBase()).first());
    TDelegacjaZagraniczna edited = *trip;
    EXPECT_THROW(SettleAndSaveForeignTrip(*trip, edited), ZunError);
    server.SetRoute(RatePath("a", "eur", "2024-06-30"), {200, "{\"table\":\"A\",\"code\":\"EUR\",\"rates\":[]}", {}, -1});
    QString error;
    EXPECT_FALSE(FetchTripRates(edited, error));
    EXPECT_TRUE(error.startsWith("Tabela kursów NBP jest nieprawidłowa")) << error.toStdString();
    EXPECT_FALSE(edited.KursWaluty("EUR"));
    EXPECT_FALSE(trip->Rozliczona);
    EXPECT_EQ(ReadFile(ForeignBasePath()), before);
    EXPECT_FALSE(QFile::exists(DataFolder() + "kursy-nbp.txt"));
}

TEST_F(ForeignTripTest, TheDomesticTripsFilesKeepEveryByte)
{
    ASSERT_TRUE(AddDomesticTrip(Day(2024, 6, 1)));
    const QString domesticPath = DataFolder() + "Rivazedur.dat";
    const QByteArray before = ReadFile(domesticPath);
    ASSERT_GT(before.size(), 6);

    TDelegacjaZagraniczna* trip = Create(ViennaTrip());
    ASSERT_TRUE(trip);
    TDelegacjaZagraniczna edited = *trip;
    QString error;
    ASSERT_TRUE(FetchTripRates(edited, error)) << error.toStdString();
    SettleAndSaveForeignTrip(*trip, edited);
    ASSERT_TRUE(SaveAllBases());
    EXPECT_EQ(ReadFile(domesticPath), before);
    EXPECT_EQ(Reread(kTripBaseKind)->Count(), 1);
    EXPECT_EQ(Reread(kForeignTripBaseKind)->Count(), 1);
}

TEST_F(ForeignTripTest, TheTripChooserOffersBothKindsAndHandsOutTheOneChosen)
{
    ASSERT_TRUE(AddDomesticTrip(Day(2024, 6, 1)));
    TDelegacjaZagraniczna* abroad = Create(ViennaTrip());
    ASSERT_NE(abroad, nullptr);

    Script().Answer(1);
    const PickedTrip foreign = PickAnyTrip("Którą delegację rozliczyć?");
    EXPECT_EQ(foreign.foreign, abroad);
    EXPECT_EQ(foreign.domestic, nullptr);
    EXPECT_EQ(CurrentTrip(), nullptr) << "a trip abroad is not the current domestic trip";
    const auto pick = Script().LastOf("pick");
    ASSERT_EQ(pick.lines.size(), 2);
    EXPECT_TRUE(pick.lines[0].startsWith(TripTitleFor(*TripBase().ViewAs<TDelegacja>(0))));
    EXPECT_TRUE(pick.lines[1].startsWith(TripTitleFor(*abroad)));

    Script().Answer(0);
    const PickedTrip home = PickAnyTrip("Którą delegację rozliczyć?");
    EXPECT_EQ(home.foreign, nullptr);
    ASSERT_NE(home.domestic, nullptr);
    EXPECT_EQ(CurrentTrip(), home.domestic);

    Script().Answer(ScriptedDialogs::Cancel{});
    EXPECT_THROW(PickAnyTrip("Którą delegację rozliczyć?"), ZunError);
}

TEST_F(ForeignTripTest, TheBaseIsInDataSetsAndLargeCopies)
{
    Create(ViennaTrip());
    const QString name = "Delegacje zagraniczne.dat";
    QStringList setNames, copyNames;
    for (const QString& file : DataSetFiles())
        setNames << QFileInfo(file).fileName();
    for (const QString& file : LargeCopyFiles({}, false))
        copyNames << QFileInfo(file).fileName();
    EXPECT_TRUE(setNames.contains(name)) << setNames.join(", ").toStdString();
    EXPECT_TRUE(copyNames.contains(name)) << copyNames.join(", ").toStdString();
    EXPECT_EQ(TitleOfFile(name), "Delegacje zagraniczne");
    EXPECT_EQ(KindOfFile(name), kForeignTripBaseKind);
}

TEST_F(ForeignTripTest, TheBalanceIsPaidInZlotyThroughTheTripPayments)
{
    TDelegacjaZagraniczna* trip = Create(ViennaTrip());
    TDelegacjaZagraniczna edited = *trip;
    QString error;
    ASSERT_TRUE(FetchTripRates(edited, error)) << error.toStdString();
    SettleAndSaveForeignTrip(*trip, edited);

    struct Opened {
        QString title;
        Money amount;
        bool kw = false;
    } opened;
    SetTripPaymentWindows({}, [&](const TDane&, const TDane& client, const QString& title, Money amount, double, bool kw) {
        EXPECT_EQ(client.ImieNazwisko, SampleEmployee().ImieNazwisko);
        opened = {title, amount, kw};
        return true;
    });
    ASSERT_TRUE(PayTrip(PaymentSubjectOf(*trip), TripPayment::SlipPayoutOfRefund));
    EXPECT_EQ(opened.amount, Zl(1811, 19));
    EXPECT_TRUE(opened.kw);
    EXPECT_EQ(opened.title, "wypłata zwrotu kosztów Delegacja zagraniczna nr DEL/1/2024 z dn. 3-06-2024");
    // The advance paid by a slip is the one in złoty; the one in euro is no złoty payment.
    ASSERT_TRUE(PayTrip(PaymentSubjectOf(*trip), TripPayment::SlipPayoutOfAdvance));
    EXPECT_EQ(opened.amount, Zl(300));
    // Nothing to return.
    EXPECT_THROW(PayTrip(PaymentSubjectOf(*trip), TripPayment::SlipReturnOfAdvance), ZunError);
}

TEST_F(ForeignTripTest, TheSettlementPrintsOnOneA4PageWithTheRate)
{
    TDelegacjaZagraniczna* trip = Create(ViennaTrip());
    TDelegacjaZagraniczna edited = *trip;
    QString error;
    ASSERT_TRUE(FetchTripRates(edited, error)) << error.toStdString();
    SettleAndSaveForeignTrip(*trip, edited);
    trip->IleKopii = 1;

    const QString settlementPdf = CurrentTestRoot().File("rozliczenie.pdf");
    Script().Answer(SaveAsPdf(settlementPdf));
    ASSERT_TRUE(PrintForeignSettlement(*trip));
    const QString text = PdfLayoutText(settlementPdf).simplified();
    for (const char* expected : {"Rozliczenie kosztów podróży służbowej zagranicznej nr DEL/1/2024", "Diety - Austria",
                                 "124,45 EUR", "406,05 EUR", "1 751,29 zł", "125/A/NBP/2024", "28-06-2024", "4,3130",
                                 "Diety za czas podróży w kraju", "22,50 zł", "2 973,79 zł", "862,60 zł", "1 811,19 zł",
                                 "Targi & <spotkania>", "samolotem"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(PdfPageSize(settlementPdf).contains("595")) << PdfPageSize(settlementPdf).toStdString();
    QProcess info;
    info.start("pdfinfo", {settlementPdf});
    info.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));

    const QString orderPdf = CurrentTestRoot().File("polecenie.pdf");
    Script().Answer(SaveAsPdf(orderPdf));
    ASSERT_TRUE(PrintForeignOrder(*trip));
    const QString order = PdfLayoutText(orderPdf).simplified();
    for (const char* expected : {"Polecenie wyjazdu służbowego za granicę nr DEL/1/2024", "Austria", "57,00 EUR / 150,00 EUR",
                                 "200,00 EUR, 300,00 zł"})
        EXPECT_TRUE(order.contains(QString::fromUtf8(expected))) << expected << "\n" << order.toStdString();
    if (const QString keep = qEnvironmentVariable("VENDROLA_KEEP_PDF"); !keep.isEmpty()) {
        QFile::remove(keep + "/rozliczenie.pdf");
        QFile::copy(settlementPdf, keep + "/rozliczenie.pdf");
        QFile::remove(keep + "/polecenie.pdf");
        QFile::copy(orderPdf, keep + "/polecenie.pdf");
    }
}
}  // namespace
