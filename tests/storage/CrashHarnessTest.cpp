// The crash harness: a child process saves large bases one after another, again and again, and is
// killed with SIGKILL at random moments. After every kill each base file must be exactly the body
// it had before the save or the body the save was writing (never torn, empty or missing), its
// small copy must be there and whole, and the temporaries of the killed saves must not pile up.
// Every test run makes a short run; VENDROLA_CRASH_KILLS sets the number of kills for the full one
// and VENDROLA_CRASH_SEED the moments (see tests/README.md).
#include "StorageFixture.h"
#include "helper/Generations.h"

#include "storage/SafeFiles.h"
#include "storage/SmallCopy.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {
constexpr int kShortRunKills = 12;

int EnvNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// One base of the harness: its file, its small copy and the body of every generation.
struct HarnessBase {
    QString path;
    QString copy;
    tZunList list;       // generation 0 in memory; set to any generation to give that body
    int generation = 0;  // the newest generation known to be complete on the disk

    QByteArray Body(int g)
    {
        generations::Set(list, g);
        tZunStream stream;
        stream.WideCounts = list.WideCounts;
        list.StoreToStream(stream);
        return stream.Bytes();
    }
};

// The generation that bytes hold as a whole body; nullopt when they do not read as a base of
// generations.
std::optional<int> GenerationIn(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    tZunList list;
    tZunStream stream(bytes);
    try {
        list.LoadFromStream(stream);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const int g = generations::Of(list);
    return g < 0 ? std::nullopt : std::optional<int>(g);
}


struct KillStats {
    int kills = 0;
    int failedKills = 0;
    int earlyKills = 0;          // before the child had read its bases
    qint64 savesCompleted = 0;   // saves the child reported
    int leftTemporary = 0;       // a kill that left a temporary behind
    int baseAheadOfReport = 0;   // killed between the rename of a base and the report of it
    int copyEqualsBase = 0;      // killed between the copy in place and the base replaced
};

// What a kill left on the disk, against what the child reported; the problems found.
QStringList CheckAfterKill(std::vector<HarnessBase*>& bases, const QList<int>& reported, KillStats& stats)
{
    QStringList problems;
    bool ahead = false, copySame = false;
    for (size_t k = 0; k < bases.size(); ++k) {
        HarnessBase& base = *bases[k];
        const QString name = QFileInfo(base.path).fileName();
        const int known = qMax(base.generation, reported.value(int(k), -1));
        if (!QFileInfo(base.path).isFile()) {
            problems << name + ": brak pliku";
            continue;
        }
        const QByteArray bytes = ReadFile(base.path);
        const std::optional<int> g = GenerationIn(bytes);
        if (!g) {
            problems << QString("%1: plik nie jest całą bazą (%2 bajtów)").arg(name).arg(bytes.size());
            continue;
        }
        if (*g != known && *g != known + 1)
            problems << QString("%1: pokolenie %2 zamiast %3 lub %4").arg(name).arg(*g).arg(known).arg(known + 1);
        else if (bytes != base.Body(*g))
            problems << QString("%1: treść pokolenia %2 inna niż zapisana").arg(name).arg(*g);
        ahead = ahead || *g == known + 1;
        base.generation = *g;

        const QByteArray copyBytes = ReadFile(base.copy);
        const std::optional<int> c = GenerationIn(copyBytes);
        if (!QFileInfo(base.copy).isFile() || !c) {
            problems << QString("%1: małej kopii brak lub nie jest całą bazą (%2 bajtów)").arg(name).arg(copyBytes.size());
            continue;
        }
        if (*c != *g && *c != *g - 1)
            problems << QString("%1: mała kopia z pokolenia %2 przy bazie z pokolenia %3").arg(name).arg(*c).arg(*g);
        else if (copyBytes != base.Body(*c))
            problems << QString("%1: treść małej kopii (pokolenie %2) inna niż zapisana").arg(name).arg(*c);
        copySame = copySame || (*c == *g && *g > 0);
    }
    // Only the bases, their copies and at most the one temporary of the save that was killed.
    QStringList expected;
    for (const HarnessBase* base : bases)
        expected << QFileInfo(base->path).fileName() << QFileInfo(base->copy).fileName();
    int temporaries = 0;
    for (const QString& file : FilesIn(DataFolder())) {
        bool ofBase = false;
        for (const HarnessBase* base : bases)
            ofBase = ofBase || IsTemporaryOfBase(file, QFileInfo(base->path).fileName());
        if (ofBase)
            ++temporaries;
        else if (!expected.contains(file))
            problems << "obcy plik: " + file;
    }
    if (temporaries > 1)
        problems << QString("%1 plików tymczasowych").arg(temporaries);
    stats.leftTemporary += temporaries > 0;
    stats.baseAheadOfReport += ahead;
    stats.copyEqualsBase += copySame;
    return problems;
}

using CrashHarness = StorageTest;
}  // namespace

TEST_F(CrashHarness, LargeBasesAreWholeAfterEveryKill)
{
    const int kills = EnvNumber("VENDROLA_CRASH_KILLS", kShortRunKills);
    const quint32 seed = quint32(EnvNumber("VENDROLA_CRASH_SEED", 20240315));
    // A large base (about 6 MB) and a smaller one saved after it, as SaveAllBases saves one base
    // after another.
    HarnessBase journal, contractors;
    journal.path = Data("Dziennik.dat");
    contractors.path = Data("Kontrahenci.dat");
    std::vector<HarnessBase*> bases = {&journal, &contractors};
    generations::Fill(journal.list, 30000);
    generations::Fill(contractors.list, 2000);
    QStringList arguments;
    for (HarnessBase* base : bases) {
        ASSERT_TRUE(base->list.SaveToFile(base->path, false));
        ASSERT_TRUE(MakeSmallCopy(base->path, false, false));
        base->copy = SmallCopyName(base->path, Today());
        arguments << base->path;
    }
    arguments << "pokolenia";
    ASSERT_GT(QFileInfo(journal.path).size(), 4 * 1024 * 1024);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VENDROLA_ROOT", CurrentTestRoot().Path());
    QRandomGenerator random(seed);
    KillStats stats;
    qint64 roundMs = 400;  // one save of every base, measured as the run goes
    QElapsedTimer total;
    total.start();
    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(VENDROLA_SAVE_HELPER, arguments);
        ASSERT_TRUE(child.waitForStarted());
        // Mostly while it saves; now and then while it starts and reads its bases.
        const bool early = random.bounded(10) == 0;
        QElapsedTimer saving;
        if (early) {
            QThread::msleep(random.bounded(300));
        } else {
            QByteArray head;
            while (!head.contains("gotowe\n") && child.state() == QProcess::Running)
                if (child.waitForReadyRead(60000))
                    head += child.readAllStandardOutput();
            ASSERT_TRUE(head.contains("gotowe\n")) << child.readAllStandardError().toStdString();
            saving.start();
            QThread::msleep(random.bounded(quint32(2 * roundMs + 1)));
        }
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << "the helper ended before it was killed: " << child.readAllStandardError().toStdString();

        QList<int> reported(int(bases.size()), -1);
        int saves = 0;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2 && parts[0].toInt() < reported.size()) {
                reported[parts[0].toInt()] = parts[1].toInt();
                ++saves;
            }
        }
        stats.savesCompleted += saves;
        stats.earlyKills += early;
        if (!early && saves >= int(bases.size()))
            roundMs = (roundMs + saving.elapsed() * qint64(bases.size()) / saves) / 2;
        ++stats.kills;
        const QStringList problems = CheckAfterKill(bases, reported, stats);
        if (!problems.isEmpty()) {
            ++stats.failedKills;
            ADD_FAILURE() << "kill " << kill << " (seed " << seed << "): " << problems.join("; ").toStdString();
            if (stats.failedKills >= 10)
                break;
        }
    }
    // The program started again: each base reads without a message and the leftovers go.
    Script().Clear();
    for (HarnessBase* base : bases) {
        tZunList again;
        EXPECT_TRUE(again.LoadFromFile(base->path, false));
        EXPECT_EQ(generations::Of(again), base->generation);
    }
    EXPECT_TRUE(Script().History().isEmpty());
    EXPECT_EQ(FilesIn(DataFolder()), QStringList({"Dziennik.dat", "Kontrahenci.dat", "Kopia 2423 Dziennik.dat",
                                                  "Kopia 2423 Kontrahenci.dat"}));
    // Saves really happened between the kills.
    EXPECT_GT(journal.generation, 0);

    const QString summary =
        QString("kills %1, failed kills %2, early kills %3, saves completed %4, kills leaving a temporary %5, "
                "base renamed but not reported %6, copy in place before the base %7, generations %8/%9, %10 s, seed %11")
            .arg(stats.kills).arg(stats.failedKills).arg(stats.earlyKills).arg(stats.savesCompleted)
            .arg(stats.leftTemporary).arg(stats.baseAheadOfReport).arg(stats.copyEqualsBase)
            .arg(journal.generation).arg(contractors.generation)
            .arg(double(total.elapsed()) / 1000, 0, 'f', 1).arg(seed);
    std::printf("[ crash harness ] %s\n", qPrintable(summary));
    RecordProperty("summary", summary.toStdString());
}
