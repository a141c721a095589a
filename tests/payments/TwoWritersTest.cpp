// Several copies of the program writing one data folder at the same time, as real processes: every
// document reported saved is in the bases, and no number is given twice.
#include "PersonsJournalFixture.h"
#include "RunCli.h"

#include "payments/CashSlips.h"
#include "payments/Journal.h"
#include "payments/SlipNumbering.h"
#include "payments/TDziennikItem.h"
#include "platform/Registry.h"
#include "platform/Settings.h"
#include "storage/BaseKinds.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <memory>
#include <vector>

namespace {
int CounterOf(const QString& number) { return number.section('/', 1, 1).toInt(); }

std::vector<const TDziennikItem*> EntriesOfKind(tZunList& base, int kind)
{
    std::vector<const TDziennikItem*> entries;
    for (int k = 0; k < base.Count(); ++k)
        if (const auto* entry = base.ViewAs<TDziennikItem>(k); entry && entry->Kind() == kind)
            entries.push_back(entry);
    return entries;
}

QSet<QString> NumbersOf(const std::vector<const TDziennikItem*>& entries)
{
    QSet<QString> numbers;
    for (const TDziennikItem* entry : entries)
        numbers.insert(entry->Number());
    return numbers;
}

class TwoWriters : public PersonsJournalTest {
protected:
    void SetUp() override
    {
        PersonsJournalTest::SetUp();
        CloseAllBases();  // the child processes are the program now
    }
};
}  // namespace

TEST_F(TwoWriters, FourProcessesIssuingSlipsAtOnceLoseNoneAndNumberEachOnce)
{
    const int runs = WriterRuns(50);
    QStringList scripts;
    for (int w = 0; w < 4; ++w)
        scripts << QString("for i in $(seq 1 %1); do"
                           "  if [ $(( (i + %2) % 2 )) = 0 ]; then k=KP; else k=KW; fi;"
                           "  if n=$(\"$CLI\" slip $k x.pdf --cashier 1 --client-name 'Jan Nowak' --title \"p%2-$i\""
                           "         --amount 10 --date 2024-03-15 --no-print); then echo \"$n\"; else echo BŁĄD; fi;"
                           "done")
                       .arg(runs)
                       .arg(w);
    QStringList reported;
    for (const QString& output : RunShellsAtOnce(scripts))
        reported << SavedLines(output);
    EXPECT_EQ(reported.size(), 4 * runs) << "every run saves its slip after waiting for the others";
    EXPECT_EQ(QSet<QString>(reported.begin(), reported.end()).size(), reported.size()) << "a number given twice";

    const auto journal = Reread(kJournalBaseKind);
    const auto cash = Reread(kCashReportBaseKind);
    ForgetRegistryStores();  // what the children wrote, not what this process remembers
    for (bool kw : {false, true}) {
        SCOPED_TRACE(kw ? "KW" : "KP");
        const QString prefix = kw ? "KW/" : "KP/";
        const QStringList ofKind = reported.filter(QRegularExpression("^" + prefix));
        const auto inJournal = EntriesOfKind(*journal, SlipKind(kw));
        const auto inCash = EntriesOfKind(*cash, SlipKind(kw));
        EXPECT_EQ(int(inJournal.size()), ofKind.size());
        EXPECT_EQ(NumbersOf(inJournal), QSet<QString>(ofKind.begin(), ofKind.end()));
        EXPECT_EQ(NumbersOf(inCash), NumbersOf(inJournal));
        int highest = 0;
        for (const QString& number : ofKind)
            highest = std::max(highest, CounterOf(number));
        EXPECT_EQ(highest, ofKind.size()) << "the numbers run without a gap";
        const NumberingRow& row = SlipNumberingRow(kw);
        EXPECT_EQ(ReadIniInt({}, kNumberingSection, row.counterKey, -1), highest);
        EXPECT_EQ(ReadSettingInt(kNumberingSection, row.counterKey, -1), highest);
    }
}

TEST_F(TwoWriters, TwoCopiesRecordingAtTheSameMomentKeepBothEntries)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QString signal = CurrentTestRoot().File(QString("start%1").arg(round));
        std::vector<std::unique_ptr<QProcess>> copies;
        for (const char* name : {"pierwsza", "druga"}) {
            // Each copy its own settings; the data folder is the one they share.
            const QString settings = CurrentTestRoot().File(QString("kopia-%1").arg(name));
            QDir().mkpath(settings);
            QProcessEnvironment env = CliEnvironment();
            env.insert("VENDROLA_ROOT", settings);
            auto copy = std::make_unique<QProcess>();
            copy->setProcessEnvironment(env);
            copy->start(VENDROLA_JOURNAL_WRITER,
                        {QDir(DataFolder()).absolutePath(), signal, QString("list %1 %2").arg(name).arg(round)});
            ASSERT_TRUE(copy->waitForStarted());
            copies.push_back(std::move(copy));
        }
        // Both have read the journal before either records.
        for (auto& copy : copies) {
            ASSERT_TRUE(copy->waitForReadyRead(60000));
            EXPECT_TRUE(copy->readLine().startsWith("gotowe"));
        }
        QFile(signal).open(QIODevice::WriteOnly);
        for (auto& copy : copies) {
            ASSERT_TRUE(copy->waitForFinished(60000));
            EXPECT_EQ(copy->exitCode(), 0) << copy->readAllStandardError().toStdString();
        }
        const auto journal = Reread(kJournalBaseKind);
        QStringList titles;
        for (int k = 0; k < journal->Count(); ++k)
            titles << journal->ViewAs<TDziennikItem>(k)->Title();
        EXPECT_EQ(titles.size(), 2 * (round + 1));
        EXPECT_TRUE(titles.contains(QString("list pierwsza %1").arg(round))) << titles.join(", ").toStdString();
        EXPECT_TRUE(titles.contains(QString("list druga %1").arg(round))) << titles.join(", ").toStdString();
    }
}

