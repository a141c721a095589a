// Two programs writing one data folder: the writer lock and the merge of another program's save.
#include "StorageFixture.h"

#include "storage/BaseChange.h"
#include "storage/GenericItem.h"
#include "storage/RecordMerge.h"

#include <QElapsedTimer>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Each character one record.
RecordSequence Records(const QByteArray& letters)
{
    RecordSequence records;
    for (qsizetype k = 0; k < letters.size(); ++k)
        records.emplace_back(letters.constData() + k, 1);
    return records;
}

// The merged records as letters, "!" when the resolver gave up.
QByteArray Merged(const QByteArray& base, const QByteArray& ours, const QByteArray& theirs,
                  std::optional<bool> keepOurs = std::nullopt, int* conflicts = nullptr)
{
    const auto merged = MergeRecords(Records(base), Records(ours), Records(theirs), [&](const RecordConflict&) {
        if (conflicts)
            ++*conflicts;
        return keepOurs;
    });
    if (!merged)
        return "!";
    QByteArray letters;
    for (const MergedRecord& r : *merged)
        letters += (r.ours ? ours : theirs).at(r.index);
    return letters;
}

std::shared_ptr<TzunGenericItem> Item(const QString& text)
{
    auto item = std::make_shared<TzunGenericItem>();
    item->G.s[0] = text;
    return item;
}

QStringList Texts(tZunList& list)
{
    QStringList texts;
    for (int k = 0; k < list.Count(); ++k)
        texts << list.ViewAs<TzunGenericItem>(k)->G.s[0];
    return texts;
}

// A child process that holds the writer lock of folder (as another program would) until killed.
pid_t HoldLockInChild(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder + '/' + kWriterLockFileName);
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(path.constData(), O_RDWR | O_CREAT, 0666);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        if (fd < 0 || fcntl(fd, F_OFD_SETLK, &lock) != 0)
            _exit(1);
        const char holder[] = "komputer test, proces drugi (inny-program)\n";
        if (ftruncate(fd, 0) != 0 || write(fd, holder, sizeof holder - 1) < 0 || write(ready[1], "x", 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    char x = 0;
    close(ready[1]);
    const bool held = read(ready[0], &x, 1) == 1;
    close(ready[0]);
    return held ? child : -1;
}

void EndChild(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}
}  // namespace

TEST(RecordMerge, ChangesOfBothSidesMeet)
{
    struct Case {
        const char* what;
        QByteArray base, ours, theirs, merged;
    };
    const Case cases[] = {
        {"nothing changed", "abc", "abc", "abc", "abc"},
        {"only ours", "abc", "abXc", "abc", "abXc"},
        {"only theirs", "abc", "abc", "bc", "bc"},
        {"both appended: theirs first", "ab", "abX", "abY", "abYX"},
        {"both added in front: theirs first", "ab", "Xab", "Yab", "YXab"},
        {"both added to an empty base", "", "X", "Y", "YX"},
        {"ours replaced, theirs appended", "abc", "aBc", "abcD", "aBcD"},
        {"ours removed, theirs replaced another", "abc", "bc", "abC", "bC"},
        {"the same change on both sides", "abc", "aBc", "aBc", "aBc"},
        {"ours inserted right after theirs' change", "abcd", "abcXd", "aBCd", "aBCXd"},
        {"ours inserted right before theirs' change", "abcd", "aXbcd", "abCd", "aXbCd"},
        {"both removed different records", "abcde", "acde", "abce", "ace"},
        {"equal records on both sides", "aaa", "aaaa", "aa", "aaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int conflicts = 0;
        EXPECT_EQ(Merged(c.base, c.ours, c.theirs, std::nullopt, &conflicts), c.merged);
        EXPECT_EQ(conflicts, 0);
    }
}

TEST(RecordMerge, ARecordBothChangedIsTheResolversChoice)
{
    struct Case {
        QByteArray base, ours, theirs, keepOurs, keepTheirs;
    };
    const Case cases[] = {
        {"abc", "aBc", "aQc", "aBc", "aQc"},
        {"abcd", "abXcd", "aQRd", "abXcd", "aQRd"},  // ours inserted inside what theirs replaced
        {"abc", "ac", "aQc", "ac", "aQc"},           // ours removed what theirs changed
        {"abcd", "aBcD", "aQcR", "aBcD", "aQcR"},    // two places, each a conflict of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.base + " " + c.ours + " " + c.theirs).toStdString());
        int conflicts = 0;
        EXPECT_EQ(Merged(c.base, c.ours, c.theirs, true, &conflicts), c.keepOurs);
        EXPECT_GE(conflicts, 1);
        EXPECT_EQ(Merged(c.base, c.ours, c.theirs, false), c.keepTheirs);
        EXPECT_EQ(Merged(c.base, c.ours, c.theirs, std::nullopt), "!");
    }
}

TEST(RecordMerge, LargeSequencesMergeAtTheirEnds)
{
    // Far past what the longest common run is worked out for: the changed middle is one run.
    QByteArray base(3000, 'a'), ours = base, theirs = base;
    for (int k = 0; k < 3000; k += 2)
        base[k] = 'b';
    ours = base;
    theirs = base;
    ours.append('X');
    theirs.prepend('Y');
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(Merged(base, ours, theirs), 'Y' + base + 'X');
    EXPECT_LT(timer.elapsed(), 2000);
}

using TwoWriters = StorageTest;

TEST_F(TwoWriters, AnotherProgramsRecordsSurviveThisProgramsSave)
{
    const QString path = Data("Kontrahenci.dat");
    tZunList first;
    for (const char* text : {"Adamski", "Bednarek", "Cichy"})
        first.Add(Item(text));
    ASSERT_TRUE(first.SaveToFile(path, false));

    tZunList mine, theirs;  // two programs that read the same file
    ASSERT_TRUE(mine.LoadFromFile(path, false));
    ASSERT_TRUE(theirs.LoadFromFile(path, false));
    const auto* kept = mine.ViewAs<TzunGenericItem>(0);
    theirs.Add(Item("Dudek"));
    theirs.GetAs<TzunGenericItem>(2)->G.s[0] = "Cichy-Nowak";
    ASSERT_TRUE(theirs.SaveToFile(path, false));

    mine.GetAs<TzunGenericItem>(1)->G.s[0] = "Bednarczyk";
    mine.Add(Item("Ewert"));
    ASSERT_TRUE(mine.SaveToFile(path, false));
    EXPECT_TRUE(Script().History().isEmpty());
    const QStringList expected{"Adamski", "Bednarczyk", "Cichy-Nowak", "Dudek", "Ewert"};
    EXPECT_EQ(Texts(mine), expected);
    // A record nobody changed is still the one windows were showing.
    EXPECT_EQ(mine.ViewAs<TzunGenericItem>(0), kept);
    tZunList reread;
    ASSERT_TRUE(reread.LoadFromFile(path, false));
    EXPECT_EQ(Texts(reread), expected);
    // The other program catches up before its next change.
    theirs.CatchUpWithFile();
    EXPECT_EQ(Texts(theirs), expected);
}

TEST_F(TwoWriters, WithoutAnybodyToAskARecordBothChangedIsNotSaved)
{
    const QString path = Data("Kontrahenci.dat");
    tZunList first;
    first.Add(Item("Adamski"));
    ASSERT_TRUE(first.SaveToFile(path, false));
    tZunList mine, theirs;
    ASSERT_TRUE(mine.LoadFromFile(path, false));
    ASSERT_TRUE(theirs.LoadFromFile(path, false));
    theirs.GetAs<TzunGenericItem>(0)->G.s[0] = "Adamska";
    ASSERT_TRUE(theirs.SaveToFile(path, false));
    const QByteArray theirBytes = ReadFile(path);

    mine.GetAs<TzunGenericItem>(0)->G.s[0] = "Adamczyk";
    {
        NobodyToAsk commandLine;
        EXPECT_FALSE(mine.SaveToFile(path, false));
    }
    EXPECT_EQ(ReadFile(path), theirBytes);
    EXPECT_TRUE(LastStorageError().contains("te same pozycje")) << LastStorageError().toStdString();

    // Asked, the user keeps this program's change.
    Script().Answer(0);
    EXPECT_TRUE(mine.SaveToFile(path, false));
    tZunList reread;
    ASSERT_TRUE(reread.LoadFromFile(path, false));
    EXPECT_EQ(Texts(reread), QStringList{"Adamczyk"});
}

TEST_F(TwoWriters, TheLockWaitsForItsHolderAndNamesIt)
{
    const pid_t child = HoldLockInChild(DataFolder());
    ASSERT_GT(child, 0);
    SetWriterLockWait(50);
    // Without anybody to ask, the wait ends in an error that names the holder.
    QElapsedTimer timer;
    timer.start();
    try {
        NobodyToAsk commandLine;
        WriterLock lock(DataFolder());
        ADD_FAILURE() << "the lock was had while another process held it";
    } catch (const ZunError& e) {
        EXPECT_TRUE(e.Text().contains("proces drugi (inny-program)")) << e.Text().toStdString();
    }
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(HoldsWriterLock(DataFolder()));

    // A user who gives up leaves the base untouched: the save fails and says who holds the folder.
    const QString path = Data("Kontrahenci.dat");
    WriteFile(path, QByteArray(6, '\0'));
    tZunList list;
    list.Add(Item("Adamski"));
    Script().No();  // no more waiting; the failure is shown with OK only
    EXPECT_FALSE(list.SaveToFile(path, false));
    EXPECT_EQ(ReadFile(path), QByteArray(6, '\0'));
    EXPECT_TRUE(Script().History().at(0).text.contains("Czy spróbować ponownie?"));

    // The system lets the lock go with its holder; the next try has it.
    EndChild(child);
    EXPECT_TRUE(list.SaveToFile(path, false));
    SetWriterLockWait(15000);
}

TEST_F(TwoWriters, LocksNestInOneProcessAndEndWithTheOutermost)
{
    EXPECT_FALSE(HoldsWriterLock(DataFolder()));
    {
        WriterLock outer(DataFolder());
        {
            WriterLock inner(DataFolder() + "/.");  // the same folder by another name
            EXPECT_TRUE(HoldsWriterLock(DataFolder()));
        }
        EXPECT_TRUE(HoldsWriterLock(DataFolder()));
        EXPECT_TRUE(WriterLockHolder(DataFolder()).contains(QString("proces %1").arg(getpid())));
    }
    EXPECT_FALSE(HoldsWriterLock(DataFolder()));
    // Another process can have it now.
    const pid_t child = HoldLockInChild(DataFolder());
    EXPECT_GT(child, 0);
    if (child > 0)
        EndChild(child);
}

TEST_F(TwoWriters, AChangeCatchesUpBeforeItIsApplied)
{
    const QString path = Data("Kontrahenci.dat");
    tZunList list, other;
    list.Add(Item("Adamski"));
    ASSERT_TRUE(list.SaveToFile(path, false));
    ASSERT_TRUE(other.LoadFromFile(path, false));
    other.Add(Item("Bednarek"));
    ASSERT_TRUE(other.SaveToFile(path, false));
    {
        BaseChange change({&list});
        EXPECT_TRUE(HoldsWriterLock(DataFolder()));
        EXPECT_EQ(Texts(list), (QStringList{"Adamski", "Bednarek"}));
        list.Insert(0, Item("Zawada"));
        ASSERT_TRUE(list.SaveToFile(path, false));
    }
    EXPECT_FALSE(HoldsWriterLock(DataFolder()));
    tZunList reread;
    ASSERT_TRUE(reread.LoadFromFile(path, false));
    EXPECT_EQ(Texts(reread), (QStringList{"Zawada", "Adamski", "Bednarek"}));
}
