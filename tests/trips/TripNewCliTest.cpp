#include "RunCli.h"
#include "TestRoot.h"
#include "TripFixtures.h"
#include "TripCliBases.h"

#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonBases.h"
#include "persons/TSkarboweDane.h"
#include "platform/Settings.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/DateText.h"
#include "trips/TDelegacja.h"
#include "trips/TripBase.h"
#include "trips/TripJournal.h"

#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace {
QString RealToday() { return ShortDate(DayNumber(QDate::currentDate())); }
}  // namespace

TEST(TripNewCli, CreatesTheTripPrintsTheOrderAndRecordsTheJournalEntry)
{
    WritePersonBases();
    const QString pdf = CurrentTestRoot().File("polecenie.pdf");
    QString out, err;
    ASSERT_EQ(RunCli({"trip-new", "--employer", "2", "--employee", "1", "--from", "2024-05-06", "--to", "2024-05-08",
                      "--dest", "Gdańsk", "--purpose", "Szkolenie BHP", "--transport", "PKP", "--advance", "300.50",
                      "--pdf", pdf},
                     &out, &err),
              0)
        << err.toStdString();
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(out, "Delegacja nr DEL/1/" + year + " z dn. " + RealToday() + "\n");
    EXPECT_TRUE(PdfLayoutText(pdf).contains("Polecenie wyjazdu służbowego nr DEL/1/" + year));

    const auto trips = ReadBase(kTripBaseKind);
    ASSERT_EQ(trips->Count(), 1);
    const auto* trip = trips->GetAs<TDelegacja>(0);
    EXPECT_EQ(trip->Numer(), "DEL/1/" + year);
    EXPECT_EQ(trip->Pracodawca, SampleEmployer());
    EXPECT_EQ(trip->Pracownik, SampleEmployee());
    EXPECT_EQ(trip->MiejsceWystawienia(), "Kraków");
    EXPECT_EQ(trip->Stanowisko(), "kierowca");  // from the employee's tax data
    EXPECT_EQ(trip->MiejsceDelegowania(), "Gdańsk");
    EXPECT_EQ(trip->CelDelegowania(), "Szkolenie BHP");
    EXPECT_EQ(trip->SrodekTransportu(), "PKP");
    EXPECT_EQ(trip->TerminOd(), Day(2024, 5, 6));
    EXPECT_EQ(trip->TerminDo(), Day(2024, 5, 8));
    EXPECT_EQ(trip->TerminRozliczenia(), Day(2024, 5, 15));
    EXPECT_EQ(trip->DataWyplatyZaliczki(), trip->DataWystawienia());
    EXPECT_EQ(trip->ZaliczkaWnioskowana(), Zl(300, 50));
    EXPECT_EQ(trip->ZaliczkaUdzielona(), Zl(300, 50));
    EXPECT_EQ(trip->IleKopii(), 2);

    const auto journal = ReadBase(kJournalBaseKind);
    ASSERT_EQ(journal->Count(), 1);
    EXPECT_EQ(journal->GetAs<TDziennikItem>(0)->Kind(), 45);
    EXPECT_EQ(journal->GetAs<TDziennikItem>(0)->Title(), "delegacja do: Gdańsk, Szkolenie BHP");

    // The next trip takes the next number.
    ASSERT_EQ(RunCli({"trip-new", "--employer", "1", "--employee", "1", "--from", "2024-06-01", "--to", "2024-06-01",
                      "--pdf", CurrentTestRoot().File("drugie.pdf")},
                     &out, &err),
              0)
        << err.toStdString();
    EXPECT_TRUE(out.startsWith("Delegacja nr DEL/2/" + year + " z dn. "));
    const auto both = ReadBase(kTripBaseKind);
    ASSERT_EQ(both->Count(), 2);
    EXPECT_EQ(both->GetAs<TDelegacja>(1)->MiejsceWystawienia(), "Lublin");
    EXPECT_EQ(ReadBase(kJournalBaseKind)->Count(), 2);
}

TEST(TripNewCli, WrongArgumentsAndMissingPersonsCreateNothing)
{
    WritePersonBases();
    const QString pdf = CurrentTestRoot().File("x.pdf");
    const QStringList good{"--employer", "1", "--employee", "1", "--from", "2024-05-06", "--to", "2024-05-08",
                           "--pdf", pdf};
    QString out, err;
    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    const QList<Case> cases{
        {QStringList{"trip-new"}, 2, "trip-new --employer N"},
        {QStringList{"trip-new"} + QStringList(good.mid(0, 8)), 2, "Użycie"},  // no --pdf
        {QStringList{"trip-new", "--from", "2024-02-30"} + good.mid(0, 4) + good.mid(6), 2, "Użycie"},
        {QStringList{"trip-new", "--advance", "dużo"} + good, 2, "Użycie"},
        {QStringList{"trip-new", "--employer", "0"} + good.mid(2), 2, "Użycie"},
        {QStringList{"trip-new", "--extra"} + good, 2, "Użycie"},
        {QStringList{"trip-new", "--employer", "3"} + good.mid(2), 1, "W bazie użytkowników nie ma osoby numer 3."},
        {QStringList{"trip-new", "--employee", "2"} + good.mid(0, 2) + good.mid(4), 1,
         "W bazie kontrahentów nie ma osoby numer 2."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunCli(c.args, &out, &err), c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(c.message) || out.contains(c.message)) << err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(QFileInfo::exists(DataFolder() + DefaultFileNameOfKind(kTripBaseKind)));
}

// Two processes at once, one importing contractors and one making trips in the same data folder:
// every person and every trip reported saved is there, and no trip number is given twice.
TEST(TripNewCli, PersonsAndTripsAddedAtOnceAreAllKept)
{
    WritePersonBases();
    const int runs = WriterRuns(25);
    for (int i = 1; i <= runs; ++i) {
        QFile csv(CurrentTestRoot().File(QString("osoba%1.csv").arg(i)));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write(QString("k%1;Firma %1;Jan Kowalski %1\r\n").arg(i).toUtf8());
    }
    const QString contractors = DataFolder() + DefaultFileNameOfKind(kContractorsKind);
    const QString persons = QString("for i in $(seq 1 %1); do"
                                    "  if \"$CLI\" persons-import '%2' osoba$i.csv >/dev/null; then echo k$i; else echo BŁĄD; fi;"
                                    "done")
                                .arg(runs)
                                .arg(contractors);
    const QString trips = QString("for i in $(seq 1 %1); do"
                                  "  \"$CLI\" trip-new --employer 2 --employee 1 --from 2024-05-06 --to 2024-05-08"
                                  "    --dest \"Gdańsk $i\" --pdf d$i.pdf || echo BŁĄD;"
                                  "done")
                              .arg(runs);
    const QStringList outputs = RunShellsAtOnce({persons, trips});
    EXPECT_EQ(SavedLines(outputs[0]).size(), runs);
    EXPECT_EQ(SavedLines(outputs[1]).size(), runs);

    EXPECT_EQ(ReadBase(kContractorsKind)->Count(), 1 + runs) << "the employee and every one imported";
    const auto tripBase = ReadBase(kTripBaseKind);
    QSet<QString> numbers;
    for (int k = 0; k < tripBase->Count(); ++k)
        if (const auto* trip = tripBase->ViewAs<TDelegacja>(k))
            numbers.insert(trip->Numer());
    EXPECT_EQ(tripBase->Count(), runs);
    EXPECT_EQ(numbers.size(), runs) << "a trip number given twice";
    const auto journal = ReadBase(kJournalBaseKind);
    int recorded = 0;
    for (int k = 0; k < journal->Count(); ++k)
        recorded += journal->ViewAs<TDziennikItem>(k)->Kind() == kTripJournalKind;
    EXPECT_EQ(recorded, runs);
}
