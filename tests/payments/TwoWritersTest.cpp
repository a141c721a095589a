// Several copies of the program writing one data folder at the same time, as real processes: every
// document reported saved is in the bases, and no number is given twice.
#include "PersonsJournalFixture.h"
#include "RunCli.h"

#include "payments/CashSlips.h"
#include "payments/Journal.h"
#include "payments/SlipNumbering.h"
#include "payments/TDziennikItem.h"
#include "platform/Clock.h"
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

// Two copies of the program in one process: this one through the program's bases, the other
// through lists of its own on the same files.
class PersonsJournalTestInProcess : public PersonsJournalTest {
protected:
    static CashSlip SlipOfDay(bool kw)
    {
        CashSlip s;
        s.kw = kw;
        s.cashier = SampleIssuer();
        s.hasCashier = true;
        s.client = SampleRecipient();
        s.title = "wpłata";
        s.amount = Money::FromGrosze(1000);
        s.date = TodayNumber();
        s.counter = NextSlipCounter(kw, s.date);
        s.numberText = SlipNumberText(kw, s.counter, s.date);
        s.reportNumber = ProposedCashReportNumber();
        s.position = ProposedCashReportPosition();
        return s;
    }
};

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

// Another copy of the program recorded a slip while this one stood with its bases read: the next
// slip here lands on top without any question, although both copies had read (and so written anew)
// the entries they share.
TEST_F(PersonsJournalTestInProcess, ASlipRecordedMeanwhileIsKeptWithoutAQuestion)
{
    CashSlip first = SlipOfDay(false);
    ASSERT_NE(IssueCashSlip(first, false), nullptr);
    // This copy starts again and reads its entries from the files, as the slip dialog does.
    CloseAllBases();
    OpenStartupBases();
    ASSERT_GT(ProposedCashReportNumber(), 0);
    ASSERT_EQ(JournalBase().Count(), 1);
    const CashSlip proposed = SlipOfDay(false);  // the dialog proposes its number when it opens
    ASSERT_EQ(proposed.numberText, "KP/2/2024");

    // The other copy: reads both bases, hands their first entries out and adds a slip of its own
    // (the same record in both, as the program shares it).
    for (int kind : {kJournalBaseKind, kCashReportBaseKind}) {
        tZunList other;
        ASSERT_TRUE(other.LoadFromFile(DataFolder() + DefaultFileNameOfKind(kind), false));
        auto copy = std::make_shared<TDziennikItem>();
        copy->AssignFrom(other.GetAs<TDziennikItem>(0));
        copy->SetNumber("KP/2/2024");
        SlipBlockData block = DecodeSlipBlock(copy->SlipBlock);
        block.counter = 2;  // its counter file is not touched: the number is in the bases alone
        copy->SlipBlock = EncodeSlipBlock(block);
        other.Add(copy);
        ASSERT_TRUE(other.SaveToFile(DataFolder() + DefaultFileNameOfKind(kind), false));
    }

    TDziennikItem* second = IssueCashSlip(proposed, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Number(), "KP/3/2024") << "the number the other copy gave is not given again";
    // The only word said: the number proposed was taken meanwhile.
    ASSERT_EQ(Script().History().size(), 1);
    EXPECT_EQ(Script().LastText(),
              "Numer KP/2/2024 nadał w międzyczasie inny program; ten dokument ma numer KP/3/2024.");
    for (int kind : {kJournalBaseKind, kCashReportBaseKind}) {
        const auto base = Reread(kind);
        QStringList numbers;
        for (int k = 0; k < base->Count(); ++k)
            numbers << base->ViewAs<TDziennikItem>(k)->Number();
        numbers.sort();
        EXPECT_EQ(numbers, (QStringList{"KP/1/2024", "KP/2/2024", "KP/3/2024"})) << DefaultFileNameOfKind(kind).toStdString();
    }
}
