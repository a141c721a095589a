// The journal's yearly archives: what moves where, what stays, the numbering of slips across archived
// years, the notices of a filling journal, data sets, the window showing an archive year, and a
// vendrola-cli killed in the middle of a move.
#include "JournalFixture.h"

#include "RunCli.h"
#include "payments/CashSlips.h"
#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/JournalArchive.h"
#include "payments/JournalListing.h"
#include "payments/SlipBooks.h"
#include "payments/SlipNumbering.h"
#include "payments/ui/JournalModel.h"
#include "payments/ui/TeDziennikFormika.h"
#include "platform/Cabinet.h"
#include "platform/Errors.h"
#include "platform/Settings.h"
#include "storage/BaseKinds.h"
#include "storage/DataSet.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "text/ui/TzunDateEdit.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QRandomGenerator>

namespace {
QString ArchivePath(int year) { return DataFolder() + QString("Dziennik Formika %1.dat").arg(year); }

QStringList Titles(tZunList& base)
{
    QStringList titles;
    for (int k = 0; k < base.Count(); ++k)
        titles << base.ViewAs<TDziennikItem>(k)->Title();
    return titles;
}

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

std::unique_ptr<tZunList> ReadFile(const QString& path)
{
    auto list = std::make_unique<tZunList>();
    QString error;
    EXPECT_TRUE(list->ParseFile(path, &error)) << path.toStdString() << ": " << error.toStdString();
    return list;
}

class JournalArchive : public JournalTest {
protected:
    // Entries titled "<year>-<n>" for each year, oldest printed first, and one without a date;
    // slips are held by the cash report too. Saved.
    void Fill(const QList<int>& years, int perYear, int kind = 0)
    {
        for (int year : years)
            for (int n = 0; n < perYear; ++n)
                Record(kind, Day(year, 1 + n % 12, 10), QString("%1-%2").arg(year).arg(n));
        Record(kind, 0, "bez daty");
        ASSERT_TRUE(JournalBase().Save());
        ASSERT_TRUE(CashReportBase().Save());
    }
    void Record(int kind, double date, const QString& title, int counter = 0)
    {
        auto entry = SampleEntry(kind, Zl(10), date, title);
        if (IsCashSlipKind(kind)) {
            SlipBlockData slip;
            slip.counter = counter;
            slip.numberText = QString("KP/%1").arg(counter);
            entry->SlipBlock = EncodeSlipBlock(slip);
            entry->SetNumber(slip.numberText);
            CashReportBase().Add(entry);
        }
        JournalBase().Insert(0, entry);
    }
    static QStringList TitlesOfYears(const QList<int>& years, int perYear)
    {
        QStringList titles;
        for (int year : years)
            for (int n = 0; n < perYear; ++n)
                titles << QString("%1-%2").arg(year).arg(n);
        return titles;
    }
};
}  // namespace

TEST_F(JournalArchive, TheYearsBeforeTheChosenOneMoveIntoAnArchiveEachAndTheRestStays)
{
    Fill({2021, 2022, 2023, 2024}, 3);
    const QList<ArchivedYear> moved = MoveJournalToArchives(2023);
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved[0].year, 2021);
    EXPECT_EQ(moved[0].moved, 3);
    EXPECT_EQ(moved[0].file, ArchivePath(2021));
    EXPECT_EQ(moved[1].file, ArchivePath(2022));
    EXPECT_EQ(JournalArchiveYears(), (QList<int>{2021, 2022}));
    EXPECT_EQ(Sorted(Titles(*Reread(kJournalBaseKind))), Sorted(TitlesOfYears({2023, 2024}, 3) << "bez daty"));
    EXPECT_EQ(Titles(JournalBase()), Titles(*Reread(kJournalBaseKind))) << "the journal in memory is its file";
    for (int year : {2021, 2022}) {
        EXPECT_EQ(Sorted(Titles(*ReadFile(ArchivePath(year)))), TitlesOfYears({year}, 3));
        EXPECT_EQ(Titles(*ReadJournalArchive(year)), Titles(*ReadFile(ArchivePath(year))));
    }
    // Newest first, as in the journal.
    EXPECT_EQ(Titles(*ReadJournalArchive(2021)), (QStringList{"2021-2", "2021-1", "2021-0"}));
    EXPECT_TRUE(MoveJournalToArchives(2023).isEmpty()) << "nothing that old is left";
    EXPECT_TRUE(QDir(DataFolder()).entryList({".archiwum-dziennika.*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(JournalArchive, OnlyYearsThatEndedMove)
{
    Fill({2023, 2024}, 2);
    // Today is 15 March 2024: 2024 is the last year that may be named, 2025 the first refused.
    EXPECT_THROW(MoveJournalToArchives(2025), ZunError);
    EXPECT_EQ(JournalBase().Count(), 5);
    EXPECT_TRUE(JournalArchiveYears().isEmpty());
    const QList<ArchivedYear> moved = MoveJournalToArchives(2024);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].year, 2023);
    EXPECT_EQ(Sorted(Titles(*Reread(kJournalBaseKind))), (QStringList{"2024-0", "2024-1", "bez daty"}));
}

TEST_F(JournalArchive, ALaterMovePutsTheYearsNewEntriesOnTopOfItsArchive)
{
    Fill({2021}, 2);
    MoveJournalToArchives(2022);
    Record(0, Day(2021, 12, 31), "dopisany później");
    ASSERT_TRUE(JournalBase().Save());
    const QList<ArchivedYear> moved = MoveJournalToArchives(2022);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].moved, 1);
    EXPECT_EQ(Titles(*ReadJournalArchive(2021)), (QStringList{"dopisany później", "2021-1", "2021-0"}));
}

TEST_F(JournalArchive, AnArchiveNeverPassesTheLimitOfABase)
{
    // An archive one short of full takes one entry more and refuses the second, before anything moves.
    tZunList archive;
    for (int k = 0; k < kShortListLimit - 1; ++k)
        archive.Add(SampleEntry(0, Zl(1), Day(2021, 5, 5), "stary"));
    ASSERT_TRUE(archive.SaveToFile(ArchivePath(2021), false));
    Record(0, Day(2021, 6, 1), "pierwszy");
    ASSERT_TRUE(JournalBase().Save());
    EXPECT_EQ(MoveJournalToArchives(2022).size(), 1);
    EXPECT_EQ(ReadFile(ArchivePath(2021))->Count(), kShortListLimit);
    Record(0, Day(2021, 6, 2), "drugi");
    ASSERT_TRUE(JournalBase().Save());
    EXPECT_THROW(MoveJournalToArchives(2022), ZunError);
    EXPECT_EQ(Titles(*Reread(kJournalBaseKind)), (QStringList{"drugi"}));
    EXPECT_EQ(ReadFile(ArchivePath(2021))->Count(), kShortListLimit);
}

TEST_F(JournalArchive, ArchivedSlipsStayInTheCashReportAndKeepTheirNumbersCounting)
{
    Record(kKindKP, Day(2022, 11, 3), "wpłata 2022", 7);
    Record(kKindKP, Day(2024, 1, 8), "wpłata 2024", 1);
    ASSERT_TRUE(JournalBase().Save());
    ASSERT_TRUE(CashReportBase().Save());
    MoveJournalToArchives(2024);
    EXPECT_EQ(Titles(*Reread(kJournalBaseKind)), (QStringList{"wpłata 2024"}));
    EXPECT_EQ(Titles(*Reread(kCashReportBaseKind)), (QStringList{"wpłata 2022", "wpłata 2024"}));
    // The slip books count the archived slip as recorded: nothing comes back into the journal.
    EXPECT_EQ(MendSlipBooks(), 0);
    EXPECT_EQ(Titles(JournalBase()), (QStringList{"wpłata 2024"}));
    // A slip dated in the archived year is numbered past that year's archive, even with the cash
    // report not read.
    CloseAllBases();
    ForgetBasePaths();
    JournalBase();
    EXPECT_EQ(HighestRecordedSlipCounter(false, 2022), 7);
    EXPECT_EQ(NextSlipCounter(false, Day(2022, 12, 1)), 8);
    EXPECT_EQ(HighestRecordedSlipCounter(false, 2024), 1);
}

TEST_F(JournalArchive, TheJournalIsNearlyFullPastNinetyPercent)
{
    EXPECT_FALSE(JournalNearlyFull(29490));  // 90 % of 32,767 is 29,490.3
    EXPECT_TRUE(JournalNearlyFull(29491));
    EXPECT_TRUE(JournalNearlyFull(kShortListLimit));
}

TEST_F(JournalArchive, ANearlyFullJournalSaysSoOnceADayAndOffersTheArchive)
{
    for (int k = 0; k < 29491; ++k)
        JournalBase().Add(SampleEntry(0, Zl(1), Day(2022, 5, 5), "stary"));
    ASSERT_TRUE(JournalBase().Save());
    int offered = 0;
    SetJournalArchiveOffer([&] { return ++offered > 0; });
    CurrentTestRoot().Dialogs().No();
    NoticeJournalFilling();
    EXPECT_EQ(offered, 0) << "declined";
    ASSERT_EQ(CurrentTestRoot().Dialogs().History().size(), 1);
    EXPECT_TRUE(CurrentTestRoot().Dialogs().LastText().startsWith(
        "<b>Dziennik dokumentów jest prawie pełny: przenieść wpisy minionych lat do archiwum?</b>"))
        << CurrentTestRoot().Dialogs().LastText().toStdString();
    EXPECT_EQ(CurrentTestRoot().Dialogs().History().last().layout.okCaption, "&Tak");
    NoticeJournalFilling();  // the same day: nothing more
    EXPECT_EQ(CurrentTestRoot().Dialogs().History().size(), 1);
    WriteSettingInt("Dziennik Formika", "Przypomnienie o archiwum", TodayNumber() - 1);
    CurrentTestRoot().Dialogs().Yes();
    NoticeJournalFilling();
    EXPECT_EQ(offered, 1);
    SetJournalArchiveOffer({});
}

TEST_F(JournalArchive, AFullJournalOffersTheArchiveInTheMessageThatRefusesThePrint)
{
    for (int k = 0; k < kShortListLimit; ++k)
        JournalBase().Add(SampleEntry(0, Zl(1), Day(2022, 5, 5), "stary"));
    ASSERT_TRUE(JournalBase().Save());
    SetJournalArchiveOffer([] { return !MoveJournalToArchives(2023).isEmpty(); });
    CurrentTestRoot().Dialogs().No();
    EXPECT_THROW(RequireJournalRoom(false), ZunError) << "declined: refused as before";
    const QString question = CurrentTestRoot().Dialogs().LastText();
    EXPECT_TRUE(question.contains("32767") || question.contains("32 767")) << question.toStdString();
    EXPECT_TRUE(question.startsWith("<b>Przenieść wpisy minionych lat do archiwum, aby zrobić miejsce?</b>"))
        << question.toStdString();
    CurrentTestRoot().Dialogs().Yes();
    EXPECT_NO_THROW(RequireJournalRoom(false));
    EXPECT_EQ(JournalBase().Count(), 0);
    EXPECT_EQ(ReadFile(ArchivePath(2022))->Count(), kShortListLimit);
    SetJournalArchiveOffer({});
}

TEST_F(JournalArchive, TheUserChoosesTheLastYearToMoveFromAPickList)
{
    Fill({2020, 2021, 2023}, 2);
    CurrentTestRoot().Dialogs().Answer(1).Yes();  // "do roku 2021 włącznie"
    EXPECT_TRUE(ChooseAndMoveJournalYears());
    const auto& shown = CurrentTestRoot().Dialogs().History();
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[0].lines, (QStringList{"do roku 2020 włącznie (2 wpisy)", "do roku 2021 włącznie (4 wpisy)",
                                           "do roku 2023 włącznie (6 wpisów)"}));
    EXPECT_TRUE(shown.last().text.contains("Dziennik Formika 2021.dat")) << shown.last().text.toStdString();
    EXPECT_EQ(JournalArchiveYears(), (QList<int>{2020, 2021}));
    EXPECT_EQ(Sorted(Titles(JournalBase())), (QStringList{"2023-0", "2023-1", "bez daty"}));
}

TEST_F(JournalArchive, DataSetsHoldTheArchivesAndBringThemBack)
{
    Fill({2021, 2023}, 2);
    MoveJournalToArchives(2022);
    EXPECT_TRUE(DataSetFiles().contains(ArchivePath(2021)));
    EXPECT_EQ(CurrentPathOfFile("Dziennik Formika 2021.dat"), ArchivePath(2021));
    EXPECT_EQ(TitleOfFile("Dziennik Formika 2021.dat"), "Dziennik dokumentów 2021 (archiwum)");
    EXPECT_EQ(CurrentPathOfFile("Dziennik Formika 21.dat"), QString());
    const QString set = CurrentTestRoot().File("zestaw.zun");
    QString error;
    ASSERT_TRUE(BuildCabinet(set, DataSetFiles(), {}, &error)) << error.toStdString();
    const QByteArray archived = [] {
        QFile file(ArchivePath(2021));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_TRUE(QFile::remove(ArchivePath(2021)));
    RestoreDataSet(set, false);
    QFile back(ArchivePath(2021));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), archived);
}

TEST_F(JournalArchive, TheWindowShowsAnArchiveYearReadOnlyAndPrintsFromIt)
{
    Fill({2021, 2023}, 3);
    MoveJournalToArchives(2022);
    TeDziennikFormika window;
    window.show();
    auto* years = window.findChild<QComboBox*>("cbRok");
    ASSERT_NE(years, nullptr);
    ASSERT_EQ(years->count(), 2);
    EXPECT_EQ(years->itemText(1), "archiwum 2021");
    // The same filters as for the journal: every date.
    for (auto* field : {"deDziennikOd", "deDziennikDo"})
        window.findChild<TzunDateEdit*>(field)->SetValue(0);
    window.ShowYear(2021);
    EXPECT_EQ(window.windowTitle(), "Dziennik dokumentów 2021 (archiwum)");
    EXPECT_EQ(years->currentIndex(), 1);
    QStringList listed;
    for (int row = 0; row < window.Model().rowCount(); ++row)
        listed << window.Model().EntryAt(row)->Title();
    EXPECT_EQ(Sorted(listed), TitlesOfYears({2021}, 3));
    window.SelectEntry(window.Model().EntryAt(0));
    ASSERT_NE(window.SelectedEntry(), nullptr);
    EXPECT_FALSE(window.Menu().findChild<QAction*>("miUsun")->isEnabled()) << "an archive is read only";
    EXPECT_FALSE(window.Menu().findChild<QAction*>("miEdytuj")->isEnabled());
    window.DeleteSelected();
    EXPECT_EQ(ReadFile(ArchivePath(2021))->Count(), 3) << "nothing leaves an archive";
    EXPECT_NE(window.SelectedForChange(), nullptr) << "an archived entry can be printed again";
    window.ShowYear(0);
    EXPECT_EQ(window.windowTitle(), "Dziennik dokumentów");
    window.close();
}

// vendrola-cli journal-archive killed at every step of a move and at random moments: after the next
// start every entry is in exactly one place, the journal or its year's archive.
TEST_F(JournalArchive, AKilledMoveLeavesEveryEntryInExactlyOnePlace)
{
    const QList<int> years{2019, 2020, 2021, 2022, 2023};
    Fill(years, 40);
    CloseAllBases();
    const QStringList all = Sorted(TitlesOfYears(years, 40) << "bez daty");
    const QString data = DataFolder();
    // The starting state, put back before every kill.
    QMap<QString, QByteArray> start;
    for (const QString& name : QDir(data).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(data + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        start[name] = file.readAll();
    }
    auto reset = [&] {
        for (const QString& name : QDir(data).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(data + name);
        for (auto it = start.begin(); it != start.end(); ++it) {
            QFile file(data + it.key());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
    };
    auto expectOnce = [&](const QString& what) {
        SCOPED_TRACE(what.toStdString());
        // The next start completes the move (a command on the root's bases; nothing that old).
        QString err;
        EXPECT_EQ(RunCli({"journal-archive", "--before", "1990"}, nullptr, &err), 0) << err.toStdString();
        QStringList everywhere = Titles(*ReadFile(data + "Dziennik Formika.dat"));
        const QStringList inJournal = everywhere;
        for (int year : years)
            if (QFileInfo::exists(ArchivePath(year))) {
                const QStringList archived = Titles(*ReadFile(ArchivePath(year)));
                for (const QString& title : archived)
                    EXPECT_TRUE(title.startsWith(QString::number(year))) << title.toStdString();
                everywhere += archived;
            }
        EXPECT_EQ(Sorted(everywhere), all);
        EXPECT_TRUE(QDir(data).entryList({".archiwum-dziennika.*"}, QDir::Files | QDir::Hidden).isEmpty());
        return inJournal;
    };
    QProcessEnvironment env = CliEnvironment();
    const QStringList move{"journal-archive", "--before", "2023"};
    QStringList points{"journal-archive-marked", "journal-archive-journal-saved"};
    for (int n = 1; n <= 4; ++n)  // one save of an archive a year, the journal's last
        points << QString("journal-archive-year-saved#%1").arg(n);
    for (int n = 1; n <= 5; ++n)  // four archives and the journal
        points << QString("plik-tymczasowy#%1").arg(n) << QString("plik-zamieniony#%1").arg(n);
    for (const QString& point : points) {
        reset();
        QProcess child;
        QProcessEnvironment pointed = env;
        pointed.insert("VENDROLA_FAULT_POINT", point);
        child.setProcessEnvironment(pointed);
        child.start(CliPath(), move);
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << point.toStdString() << " never reached";
        expectOnce(point);
    }
    // A run that is not killed moves every entry before 2023.
    reset();
    QElapsedTimer timer;
    timer.start();
    QString out;
    ASSERT_EQ(RunCli(move, &out), 0);
    const qint64 duration = timer.elapsed() + 1;
    EXPECT_EQ(Sorted(expectOnce("bez zabicia")), Sorted(TitlesOfYears({2023}, 40) << "bez daty"));
    const char* killsText = std::getenv("VENDROLA_CRASH_KILLS");
    const int kills = killsText && atoi(killsText) > 0 ? atoi(killsText) : 12;
    QRandomGenerator random(20240315);
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        reset();
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(CliPath(), move);
        ASSERT_TRUE(child.waitForStarted());
        if (!child.waitForFinished(int(random.bounded(duration)))) {
            child.kill();
            child.waitForFinished();
        }
        expectOnce(QString("zabicie %1").arg(kill));
    }
}

TEST_F(JournalArchive, TheCommandLineMovesAndReadsAnArchive)
{
    Fill({2021, 2022, 2024}, 2);
    CloseAllBases();
    QString out, err;
    EXPECT_EQ(RunCli({"journal-archive", "--before", "2023"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, QString("2021\t2\t%1\n2022\t2\t%2\n").arg(ArchivePath(2021), ArchivePath(2022)));
    EXPECT_EQ(RunCli({"journal-archive", "--before", "2023"}, &out, &err), 0);
    EXPECT_EQ(out, QString()) << "nothing left that old";
    // The command runs on the computer's clock: this year is the last that may be named.
    const int thisYear = QDate::currentDate().year();
    EXPECT_EQ(RunCli({"journal-archive", "--before", QString::number(thisYear + 1)}, &out, &err), 1);
    EXPECT_TRUE(err.contains(QString::number(thisYear))) << err.toStdString();
    for (const QStringList& wrong : {QStringList{"journal-archive"}, QStringList{"journal-archive", "--before", "23"},
                                      QStringList{"journal-archive", "--before", "2023", "x"}})
        EXPECT_EQ(RunCli(wrong, &out, &err), 2) << wrong.join(' ').toStdString();
    ASSERT_EQ(RunCli({"journal", ArchivePath(2021)}, &out, &err), 0) << err.toStdString();
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains("2021-1"));
    EXPECT_TRUE(lines[1].contains("2021-0"));
    EXPECT_TRUE(lines[2].contains("2 druki")) << lines[2].toStdString();
}
