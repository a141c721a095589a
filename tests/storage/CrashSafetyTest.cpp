// What a save leaves on the disk when the program stops at any moment of it: the base whole (old
// or new), the small copy never missing, and the temporaries of an interrupted save removed the next
// time the base is opened or saved, touching no other file.
#include "StorageFixture.h"

#include "storage/GenericItem.h"
#include "storage/SafeFiles.h"
#include "storage/SmallCopy.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <unistd.h>

namespace {
const char* const kSteps[] = {save_step::kCopyStaged, save_step::kCopyInPlace, save_step::kFileStaged,
                              save_step::kFileReplaced};

std::shared_ptr<TzunGenericItem> Item(const QString& text)
{
    auto item = std::make_shared<TzunGenericItem>();
    item->G.s[0] = text;
    return item;
}


QStringList Temporaries(const QString& folder) { return FilesIn(folder).filter(".~zapis."); }

// A process number that surely ran and has ended.
qint64 EndedProcess()
{
    QProcess p;
    p.start("true", {});
    p.waitForFinished();
    return p.processId() > 0 ? p.processId() : 999999;
}

// A file of another process's interrupted save, as the pattern names it.
QString TemporaryOf(const QString& target, qint64 pid)
{
    return target + QString(".~zapis.%1.0123abcd").arg(pid);
}

// Whether bytes read as a base without any message.
bool ReadsWhole(const QByteArray& bytes, int* count = nullptr)
{
    tZunList list;
    tZunStream stream(bytes);
    try {
        list.LoadFromStream(stream);
    } catch (const std::exception&) {
        return false;
    }
    if (count)
        *count = list.ItemCountInMemory();
    return true;
}

class CrashSafety : public StorageTest {
protected:
    void TearDown() override
    {
        SetSaveStepHook({});
        StorageTest::TearDown();
    }
    const QString base = Data("Rivazedur.dat");
    const QString copy = Data("Kopia 2423 Rivazedur.dat");
};
}  // namespace

// The folder as a crash at each step of a save would leave it, taken while the save runs.
TEST_F(CrashSafety, AtEveryStepTheBaseIsWholeAndTheSmallCopyIsThere)
{
    tZunList list;
    list.Add(Item("pierwsza"));
    ASSERT_TRUE(list.SaveToFile(base, false));
    WriteFile(copy, ReadFile(base) + "stara kopia");  // the copy made by an earlier save this week
    const QByteArray oldCopy = ReadFile(copy);
    const QByteArray oldBase = ReadFile(base);
    list.Add(Item("druga"));
    tZunStream s;
    list.StoreToStream(s);
    const QByteArray newBase = s.Bytes();

    QStringList reached;
    SetSaveStepHook([&](const QString& step) {
        const QString snapshot = CurrentTestRoot().File("stan-" + step);
        QDir().mkpath(snapshot);
        for (const QString& name : FilesIn(DataFolder()))
            QFile::copy(DataFolder() + name, snapshot + "/" + name);
        reached << step;
    });
    ASSERT_TRUE(list.SaveToFile(base, true));
    SetSaveStepHook({});
    ASSERT_EQ(reached, QStringList({kSteps[0], kSteps[1], kSteps[2], kSteps[3]}));
    EXPECT_TRUE(Temporaries(DataFolder()).isEmpty());

    struct Expected {
        const char* step;
        QByteArray base, copy;
        int temporaries;
    };
    const Expected cases[] = {
        {save_step::kCopyStaged, oldBase, oldCopy, 1},  // the new copy waits next to the old one
        {save_step::kCopyInPlace, oldBase, oldBase, 0},
        {save_step::kFileStaged, oldBase, oldBase, 1},  // the new base waits next to the old one
        {save_step::kFileReplaced, newBase, oldBase, 0},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.step);
        const QString folder = CurrentTestRoot().File(QString("stan-") + c.step) + "/";
        EXPECT_EQ(ReadFile(folder + "Rivazedur.dat"), c.base);
        EXPECT_EQ(ReadFile(folder + "Kopia 2423 Rivazedur.dat"), c.copy);
        ASSERT_EQ(Temporaries(folder).size(), c.temporaries);
        // The program started again: the base reads without a message and the leftovers go.
        Script().Clear();
        tZunList again;
        EXPECT_TRUE(again.LoadFromFile(folder + "Rivazedur.dat", false));
        EXPECT_TRUE(Script().History().isEmpty());
        EXPECT_EQ(FilesIn(folder), QStringList({"Kopia 2423 Rivazedur.dat", "Rivazedur.dat"}));
    }
}

// Opening or saving a base removes its own leftovers whose process has ended, nothing else.
TEST_F(CrashSafety, OnlyTheBasesOwnStaleTemporariesAreRemoved)
{
    const qint64 ended = EndedProcess();
    struct Case {
        QString name;
        bool removed;
    };
    const Case cases[] = {
        {TemporaryOf("Rivazedur.dat", ended), true},
        {TemporaryOf("Rivazedur.dat", ::getpid()), true},  // this process is not saving it now
        {TemporaryOf("Kopia 2423 Rivazedur.dat", ended), true},
        {TemporaryOf("Kopia 2311 Rivazedur.dat", ended), true},
        {TemporaryOf("Rivazedur.dat.akz.20240315.103000", ended), true},  // an emergency copy's
        {TemporaryOf("Rivazedur.dat", 1), false},   // a running process may still be saving it
        {TemporaryOf("Kontrahenci.dat", ended), false},  // another base: removed when that one is opened
        {TemporaryOf("XRivazedur.dat", ended), false},
        {"Rivazedur.dat.~zapis." + QString::number(ended) + ".0123ABCD", false},  // not the exact pattern
        {"Rivazedur.dat.~zapis." + QString::number(ended) + ".0123abcd.bak", false},
        {"Rivazedur.dat.~zapis.12a.0123abcd", false},
        {"Rivazedur.dat.backup", false},
        {"Rivazedur.dat.qWeRtY", false},
        {"Kopia 2423 Rivazedur.dat", false},
        {"Rivazedur.dat.akz.20240315.103000", false},
    };
    for (const bool bySave : {false, true}) {
        SCOPED_TRACE(bySave ? "save" : "open");
        QDir(DataFolder()).removeRecursively();
        QDir().mkpath(DataFolder());
        tZunList list;
        list.Add(Item("a"));
        ASSERT_TRUE(list.SaveToFile(base, false));
        for (const Case& c : cases)
            WriteFile(Data(c.name), "resztki");
        // A folder of the exact pattern is never a leftover of a save.
        QDir().mkpath(Data(TemporaryOf("Rivazedur.dat", ended + 1)));
        if (bySave) {
            ASSERT_TRUE(list.SaveToFile(base, false));
        } else {
            tZunList opened;
            ASSERT_TRUE(opened.LoadFromFile(base, false));
        }
        for (const Case& c : cases)
            EXPECT_EQ(QFileInfo::exists(Data(c.name)), !c.removed) << c.name.toStdString();
        EXPECT_TRUE(QFileInfo(Data(TemporaryOf("Rivazedur.dat", ended + 1))).isDir());
    }
    // A base whose first save was interrupted: its leftover goes when it is opened, though it has no file.
    WriteFile(Data(TemporaryOf("Nowa.dat", ended)), "resztki");
    tZunList fresh;
    EXPECT_FALSE(fresh.LoadFromFile(Data("Nowa.dat"), false));
    EXPECT_FALSE(QFileInfo::exists(Data(TemporaryOf("Nowa.dat", ended))));
}

TEST_F(CrashSafety, SmallCopyReplacesTheOldCopyInOneStep)
{
    tZunList list;
    list.Add(Item("1"));
    ASSERT_TRUE(list.SaveToFile(base, false));
    WriteFile(copy, "stara kopia");
    // Whatever the replace flag, the copy is the base as it is, and nothing else is left.
    for (const bool replace : {false, true}) {
        EXPECT_TRUE(MakeSmallCopy(base, replace, false));
        EXPECT_EQ(ReadFile(copy), ReadFile(base));
        EXPECT_EQ(FilesIn(DataFolder()), QStringList({"Kopia 2423 Rivazedur.dat", "Rivazedur.dat"}));
        WriteFile(copy, "stara kopia");
    }
    // A copy that cannot be put in place leaves the old one.
    QFile::remove(copy);
    QDir().mkpath(copy);
    EXPECT_FALSE(MakeSmallCopy(base, false, false));
    EXPECT_TRUE(QFileInfo(copy).isDir());
    EXPECT_TRUE(Temporaries(DataFolder()).isEmpty());
}

// The program killed for real, at each step, by a fault injected into a child process.
TEST_F(CrashSafety, ChildKilledAtEachStep)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VENDROLA_ROOT", CurrentTestRoot().Path());
    struct Case {
        const char* step;
        bool baseReplaced, copyReplaced;
        int temporaries;
    };
    const Case cases[] = {
        {save_step::kCopyStaged, false, false, 1},
        {save_step::kCopyInPlace, false, true, 0},
        {save_step::kFileStaged, false, true, 1},
        {save_step::kFileReplaced, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        QDir(DataFolder()).removeRecursively();
        QDir().mkpath(DataFolder());
        tZunList list;
        for (int k = 0; k < 500; ++k)
            list.Add(Item(QString("pozycja %1 ").arg(k) + QString(100, 'o')));
        ASSERT_TRUE(list.SaveToFile(base, false));
        WriteFile(copy, "kopia z początku tygodnia");
        const QByteArray oldBase = ReadFile(base);

        QProcess child;
        child.setProcessEnvironment(env);
        child.start(VENDROLA_SAVE_HELPER, {base, c.step});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

        int count = 0;
        EXPECT_TRUE(ReadsWhole(ReadFile(base), &count));
        EXPECT_EQ(count, c.baseReplaced ? 503 : 500);
        EXPECT_EQ(ReadFile(copy), c.copyReplaced ? oldBase : QByteArray("kopia z początku tygodnia"));
        EXPECT_EQ(Temporaries(DataFolder()).size(), c.temporaries);

        Script().Clear();
        tZunList again;
        EXPECT_TRUE(again.LoadFromFile(base, false));
        EXPECT_TRUE(Script().History().isEmpty());
        EXPECT_EQ(FilesIn(DataFolder()), QStringList({"Kopia 2423 Rivazedur.dat", "Rivazedur.dat"}));
    }
}

// The program killed from outside at random moments while it saves again and again.
TEST_F(CrashSafety, ChildKilledAtRandomMoments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VENDROLA_ROOT", CurrentTestRoot().Path());
    tZunList list;
    for (int k = 0; k < 3000; ++k)
        list.Add(Item(QString("pozycja %1 ").arg(k) + QString(200, 'o')));
    ASSERT_TRUE(list.SaveToFile(base, false));
    QRandomGenerator random(20240315);
    int leftovers = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(VENDROLA_SAVE_HELPER, {base, "petla"});
        ASSERT_TRUE(child.waitForStarted());
        QThread::msleep(80 + random.bounded(400));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the helper ended before it was killed";

        EXPECT_TRUE(ReadsWhole(ReadFile(base)));
        if (QFileInfo::exists(copy)) {
            EXPECT_TRUE(ReadsWhole(ReadFile(copy)));
        }
        leftovers += int(Temporaries(DataFolder()).size());
        tZunList again;
        EXPECT_TRUE(again.LoadFromFile(base, false));
        EXPECT_TRUE(Temporaries(DataFolder()).isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(copy));
    RecordProperty("leftovers", leftovers);
}
