// Nothing left behind: scratch folders and temporaries of processes that ended are removed at the
// next start; a child vendrola-cli killed at random moments of "backup make", "dataset read" and
// "backup restore" tears no base, loses no small copy, and after the next start leaves nothing.
// Every test run makes a short run; VENDROLA_CRASH_KILLS sets the number of kills for a longer
// one and VENDROLA_CRASH_SEED the moments.
#include "HostileSets.h"

#include "RunCli.h"
#include "platform/RootFolder.h"
#include "platform/ScratchFolder.h"
#include "storage/SmallCopy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <unistd.h>

using namespace hostile;
using Leftovers = BackupTest;

namespace {
constexpr int kShortRunKills = 20;

int EnvNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The id of a process that has ended.
qint64 EndedProcess()
{
    QProcess child;
    child.start("sleep", {"0.05"});
    EXPECT_TRUE(child.waitForStarted());
    const qint64 pid = child.processId();
    EXPECT_TRUE(child.waitForFinished());
    return pid;
}

QString TemporaryName(qint64 pid) { return QString(".vendrola-%1-0123456789abcdef.part").arg(pid); }

void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    craft::WriteFile(path, "x");
}

// What the processes left in the root's folders: scratch folders and temporaries.
QStringList LeftInRoot()
{
    QStringList left;
    for (const QString& name : QDir(ScratchRootFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        left << "tymczasowe/" + name;
    for (const QString& folder : {RegistryFolder(), DefaultDataFolder(), ProgramFolderPath(), DocumentsFolder()})
        for (const QString& name : QDir(folder).entryList({".vendrola-*"}, QDir::Files | QDir::Hidden))
            left << folder + name;
    return left;
}
}  // namespace

TEST_F(Leftovers, TheNextStartRemovesWhatEndedProcessesLeft)
{
    const qint64 ended = EndedProcess();
    const qint64 running = ::getpid();
    const QStringList gone = {ScratchRootFolder() + QString::number(ended) + "/a1b2/Kontrahenci.dat",
                              RegistryFolder() + TemporaryName(ended), DefaultDataFolder() + TemporaryName(ended),
                              ProgramFolderPath() + TemporaryName(ended), DocumentsFolder() + TemporaryName(ended)};
    const QStringList kept = {ScratchRootFolder() + QString::number(running) + "/c3d4/Kontrahenci.dat",
                              RegistryFolder() + TemporaryName(running), DefaultDataFolder() + ".vendrola-12-krotka.part",
                              DefaultDataFolder() + "Kopia 2423 Kontrahenci.dat"};
    for (const QString& path : gone + kept)
        Touch(path);
    ASSERT_EQ(RunCli({"--version"}), 0);
    for (const QString& path : gone)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ScratchRootFolder() + QString::number(ended)));
    for (const QString& path : kept)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(Leftovers, ACompleteRunLeavesNothing)
{
    BuildSetB();
    QString err;
    ASSERT_EQ(RunCli({"backup", "make"}, nullptr, &err), 0) << err.toStdString();
    ASSERT_EQ(RunCli({"dataset", "read", CurrentTestRoot().File("B.zun")}, nullptr, &err), 0) << err.toStdString();
    EXPECT_EQ(LeftInRoot(), QStringList());
}

TEST_F(Leftovers, KilledCommandsTearNoBaseLoseNoSmallCopyAndLeaveNothingAfterTheNextStart)
{
    const int kills = EnvNumber("VENDROLA_CRASH_KILLS", kShortRunKills);
    QRandomGenerator random(quint32(EnvNumber("VENDROLA_CRASH_SEED", 20240315)));
    const QString setB = BuildSetB();
    WriteOffice("B");
    const QList<QByteArray> versionB = OfficeBytes();
    const QList<QByteArray> versionA = WriteOffice("A");
    const QStringList make = {"backup", "make"}, read = {"dataset", "read", setB},
                      restore = {"backup", "restore", setB, "Kontrahenci.dat", "--force"};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VENDROLA_ROOT", CurrentTestRoot().Path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // After every kill: each base is version A (each run starts from it) or version B, whole; a
    // base replaced has its small copy (of the child's day), holding version A; a small copy once
    // there stays.
    QList<bool> hadCopy(kKinds.size(), false);
    auto checkBases = [&] {
        for (int k = 0; k < kKinds.size(); ++k) {
            const QByteArray base = craft::ReadFile(BasePathOf(kKinds[k]));
            EXPECT_TRUE(base == versionA[k] || base == versionB[k]) << "torn base " << kKinds[k];
            const QString copy = SmallCopyName(BasePathOf(kKinds[k]), QDate::currentDate());
            const bool hasCopy = QFileInfo::exists(copy);
            EXPECT_TRUE(hasCopy || !hadCopy[k]) << "small copy lost " << kKinds[k];
            EXPECT_TRUE(!hasCopy || craft::ReadFile(copy) == versionA[k]) << "torn small copy " << kKinds[k];
            EXPECT_TRUE(base == versionA[k] || hasCopy) << "replaced without a small copy " << kKinds[k];
            hadCopy[k] = hasCopy;
        }
        WriteOffice("A");
    };

    // Killed at the named moments where a run holds a scratch folder or a temporary: it is left
    // behind, and the next start removes it.
    const QList<std::pair<const char*, QStringList>> named = {{"large-copy-unpacked", make},
                                                              {"cabinet-build-before-commit", make},
                                                              {"restore-files-checked", read},
                                                              {"registry-before-rename", read}};
    for (const auto& [point, command] : named) {
        SCOPED_TRACE(point);
        QProcess child;
        QProcessEnvironment pointed = env;
        pointed.insert("VENDROLA_FAULT_POINT", point);
        child.setProcessEnvironment(pointed);
        child.start(VENDROLA_CLI, command);
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        checkBases();
        EXPECT_FALSE(LeftInRoot().isEmpty());
        ASSERT_EQ(RunCli({"--version"}), 0);
        EXPECT_EQ(LeftInRoot(), QStringList());
    }

    // Killed at random moments: the kills fall anywhere in the time each command takes whole.
    const QList<QStringList> commands = {make, read, restore};
    QList<qint64> durations;
    for (const QStringList& command : commands) {
        QElapsedTimer timer;
        timer.start();
        ASSERT_EQ(RunCli(command), 0) << command.join(' ').toStdString();
        durations << timer.elapsed() + 1;
        checkBases();
    }
    for (int kill = 0; kill < kills; ++kill) {
        const int which = int(random.bounded(commands.size()));
        SCOPED_TRACE(QString("zabicie %1: %2").arg(kill).arg(commands[which].join(' ')).toStdString());
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(VENDROLA_CLI, commands[which]);
        ASSERT_TRUE(child.waitForStarted());
        if (!child.waitForFinished(int(random.bounded(durations[which])))) {
            child.kill();
            child.waitForFinished();
        }
        checkBases();
    }
    ASSERT_EQ(RunCli({"--version"}), 0);
    EXPECT_EQ(LeftInRoot(), QStringList());
}
