// A vendrola-cli killed in the middle of "slip", "trip-new" and "persons-import", at the named
// moments between the steps of recording a document and at random moments: no base is torn, no
// small copy lost, no number given twice, and after the next start the journal and the cash report
// hold the same slips and nothing the killed run made is left. Every test run makes a short run;
// VENDROLA_CRASH_KILLS sets the number of random kills and VENDROLA_CRASH_SEED the moments.
#include "RunCli.h"
#include "TestRoot.h"
#include "TripCliBases.h"

#include "payments/CashSlips.h"
#include "payments/Journal.h"
#include "payments/SlipNumbering.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonBases.h"
#include "platform/Registry.h"
#include "platform/ScratchFolder.h"
#include "platform/Settings.h"
#include "storage/BaseKinds.h"
#include "storage/SmallCopy.h"
#include "trips/TDelegacja.h"
#include "trips/TripBase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

namespace {
constexpr int kShortRunKills = 24;
const int kBases[] = {kUsersKind, kContractorsKind, kTripBaseKind, kJournalBaseKind, kCashReportBaseKind};

int EnvNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

QString BasePath(int kind) { return DataFolder() + DefaultFileNameOfKind(kind); }

// The n-th run of each command: every one makes a document of its own.
QStringList Command(int which, int n)
{
    switch (which) {
    case 0:
    case 1:
        return {"slip",    which == 0 ? "KP" : "KW", "x.pdf", "--cashier", "1", "--client-name", "Jan Nowak",
                "--title", QString("s%1").arg(n),    "--amount", "10",     "--date", "2024-03-15", "--no-print"};
    case 2:
        return {"trip-new", "--employer", "2",  "--employee", "1", "--from", "2024-05-06", "--to", "2024-05-08",
                "--dest",   QString("Gdańsk %1").arg(n), "--pdf", CurrentTestRoot().File(QString("d%1.pdf").arg(n))};
    default: {
        const QString csv = CurrentTestRoot().File(QString("osoba%1.csv").arg(n));
        QFile file(csv);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString("k%1;Firma %1;Jan Kowalski %1\r\n").arg(n).toUtf8());
        return {"persons-import", BasePath(kContractorsKind), csv};
    }
    }
}

QStringList SlipNumbers(tZunList& base)
{
    QStringList numbers;
    for (int k = 0; k < base.Count(); ++k)
        if (const auto* entry = base.ViewAs<TDziennikItem>(k); entry && (entry->Kind() == 7 || entry->Kind() == 8))
            numbers << entry->Number();
    numbers.sort();
    return numbers;
}

QStringList Duplicates(QStringList values)
{
    values.sort();
    QStringList twice;
    for (int k = 1; k < values.size(); ++k)
        if (values[k] == values[k - 1])
            twice << values[k];
    return twice;
}

// What a run that ended may have left: save temporaries, slip-recording markers, scratch folders.
QStringList LeftBehind()
{
    QStringList left = QDir(DataFolder()).entryList({"*.~zapis.*", ".zapis-kasowy.*", ".vendrola-*"},
                                                    QDir::Files | QDir::Hidden);
    for (const QString& name : QDir(ScratchRootFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        left << "tymczasowe/" + name;
    return left;
}

class KilledWriters : public testing::Test {
protected:
    void SetUp() override
    {
        WritePersonBases();
        env.insert("VENDROLA_ROOT", CurrentTestRoot().Path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("XDG_RUNTIME_DIR");
    }

    // Every base is whole and so is its small copy, and a small copy once there stays.
    void ExpectBasesWhole()
    {
        for (int kind : kBases) {
            SCOPED_TRACE(DefaultFileNameOfKind(kind).toStdString());
            if (QFileInfo::exists(BasePath(kind)))
                ReadBase(kind);  // fails the test when the base does not read whole
            const QString copy = SmallCopyName(BasePath(kind), QDate::currentDate());
            const bool hasCopy = QFileInfo::exists(copy);
            EXPECT_TRUE(hasCopy || !hadCopy.contains(kind)) << "small copy lost";
            if (hasCopy) {
                hadCopy.insert(kind);
                auto list = std::make_unique<tZunList>();
                QString error;
                EXPECT_TRUE(list->ParseFile(copy, &error)) << "torn small copy: " << error.toStdString();
            }
        }
    }

    // The next start (a slip made whole) mends what the kill interrupted; then nothing is twice,
    // the journal and the cash report agree, and the counters are where the numbers are.
    void StartAgainAndExpectConsistency()
    {
        QString out, err;
        ASSERT_EQ(RunCli(Command(0, 0), &out, &err), 0) << err.toStdString();
        ExpectBasesWhole();
        const auto journal = ReadBase(kJournalBaseKind);
        const QStringList slips = SlipNumbers(*journal);
        EXPECT_EQ(Duplicates(slips), QStringList()) << "a slip number given twice";
        EXPECT_EQ(SlipNumbers(*ReadBase(kCashReportBaseKind)), slips) << "the journal and the cash report differ";
        EXPECT_TRUE(slips.contains(out.trimmed())) << out.toStdString();
        QStringList trips;
        const auto tripBase = ReadBase(kTripBaseKind);
        for (int k = 0; k < tripBase->Count(); ++k)
            trips << tripBase->ViewAs<TDelegacja>(k)->Numer();
        EXPECT_EQ(Duplicates(trips), QStringList()) << "a trip number given twice";
        ForgetRegistryStores();
        for (bool kw : {false, true}) {
            int highest = 0;
            for (const QString& number : slips)
                if (number.startsWith(kw ? "KW/" : "KP/"))
                    highest = std::max(highest, number.section('/', 1, 1).toInt());
            const NumberingRow& row = SlipNumberingRow(kw);
            EXPECT_GE(ReadIniInt({}, kNumberingSection, row.counterKey, 0), highest);
            EXPECT_GE(ReadSettingInt(kNumberingSection, row.counterKey, 0), highest);
        }
        EXPECT_EQ(LeftBehind(), QStringList());
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QSet<int> hadCopy;
};
}  // namespace

TEST_F(KilledWriters, AtTheMomentsBetweenTheStepsOfRecording)
{
    const struct {
        const char* point;
        int command;
    } moments[] = {
        {"slip-number-given", 0},          {"journal-cash-report-saved", 1}, {"trip-saved", 2},
        {"plik-tymczasowy", 0},            {"plik-zamieniony", 1},           {"kopia-na-miejscu", 3},
    };
    int n = 1;
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.point);
        QProcess child;
        QProcessEnvironment pointed = env;
        pointed.insert("VENDROLA_FAULT_POINT", moment.point);
        child.setProcessEnvironment(pointed);
        child.start(CliPath(), Command(moment.command, n++));
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the run never reached " << moment.point;
        ExpectBasesWhole();
        StartAgainAndExpectConsistency();
    }
}

TEST_F(KilledWriters, AtRandomMoments)
{
    const int kills = EnvNumber("VENDROLA_CRASH_KILLS", kShortRunKills);
    QRandomGenerator random(quint32(EnvNumber("VENDROLA_CRASH_SEED", 20240315)));
    QList<qint64> durations;
    for (int which = 0; which < 4; ++which) {
        QElapsedTimer timer;
        timer.start();
        QString err;
        ASSERT_EQ(RunCli(Command(which, 1000 + which), nullptr, &err), 0) << err.toStdString();
        durations << timer.elapsed() + 1;
    }
    int finished = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int which = int(random.bounded(4));
        SCOPED_TRACE(QString("zabicie %1: %2").arg(kill).arg(Command(which, kill).join(' ')).toStdString());
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(CliPath(), Command(which, kill));
        ASSERT_TRUE(child.waitForStarted());
        if (child.waitForFinished(int(random.bounded(durations[which]))))
            ++finished;
        else {
            child.kill();
            child.waitForFinished();
        }
        ExpectBasesWhole();
        StartAgainAndExpectConsistency();
        if (HasFailure())
            break;
    }
    std::printf("%d zabić, %d poleceń skończyło się przed zabiciem\n", kills, finished);
}
