// A save whose bytes are those the file already holds leaves the same file, small copy and times as
// a rewrite would; whatever touched the file since the list read or wrote it makes it a rewrite.
#include "StorageFixture.h"

#include "platform/FileUtils.h"
#include "storage/GenericItem.h"
#include "storage/SafeFiles.h"
#include "storage/SmallCopy.h"

#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

namespace {
std::unique_ptr<TzunGenericItem> Item(const QString& text)
{
    auto item = std::make_unique<TzunGenericItem>();
    item->G.s[0] = text;
    return item;
}

class UnchangedSave : public StorageTest {
protected:
    const QString path = Data("Rivazedur.dat");
    const QString copy = Data("Kopia 2423 Rivazedur.dat");
    QStringList steps;

    void SetUp() override
    {
        StorageTest::SetUp();
        SetSaveStepHook([this](const QString& step) { steps << step; });
    }
    void TearDown() override
    {
        SetSaveStepHook({});
        StorageTest::TearDown();
    }

    // A base of two records read from its file, the file an hour old.
    std::unique_ptr<tZunList> ReadBase()
    {
        tZunList written;
        written.Add(Item("pierwsza"));
        written.Add(Item("druga"));
        EXPECT_TRUE(written.SaveToFile(path, false));
        AgeFile(path);
        auto list = std::make_unique<tZunList>();
        EXPECT_TRUE(list->LoadFromFile(path, false));
        steps.clear();
        return list;
    }
};
}  // namespace

TEST_F(UnchangedSave, LeavesTheFileButRenewsItsTimeAndMakesTheSmallCopy)
{
    auto list = ReadBase();
    const QByteArray bytes = ReadFile(path);
    const QDateTime aged = QFileInfo(path).lastModified();
    ASSERT_TRUE(list->SaveToFile(path, true));
    EXPECT_FALSE(steps.contains(save_step::kFileStaged)) << steps.join(", ").toStdString();  // not rewritten
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_GT(QFileInfo(path).lastModified(), aged.addSecs(3000));
    EXPECT_EQ(list->FileTime, FileTimeOf(path));  // no concurrent-writer question at the next save
    EXPECT_EQ(ReadFile(copy), bytes);
    EXPECT_GT(QFileInfo(copy).lastModified(), aged.addSecs(3000));
    EXPECT_TRUE(Script().History().empty());

    // The next change is written as always, with the copy of the file as it was.
    list->Add(Item("trzecia"));
    ASSERT_TRUE(list->SaveToFile(path, true));
    EXPECT_TRUE(steps.contains(save_step::kFileReplaced));
    EXPECT_EQ(ReadFile(path), Body(*list));
    EXPECT_EQ(ReadFile(copy), bytes);
}

TEST_F(UnchangedSave, SmallCopyFollowsTheFileThroughChangedAndUnchangedSaves)
{
    auto list = ReadBase();
    ASSERT_TRUE(list->SaveToFile(path, true));
    list->Add(Item("trzecia"));
    ASSERT_TRUE(list->SaveToFile(path, true));
    const QByteArray changed = ReadFile(path);
    // Unchanged after a change: the copy becomes the file as it is now, not the one before.
    ASSERT_TRUE(list->SaveToFile(path, true));
    EXPECT_EQ(ReadFile(copy), changed);
    // Without the small copy flag, a save changes the file and leaves the copy; the unchanged save
    // after it must copy the file again rather than trust the copy it made before.
    list->Add(Item("czwarta"));
    ASSERT_TRUE(list->SaveToFile(path, false));
    ASSERT_TRUE(list->SaveToFile(path, true));
    EXPECT_EQ(ReadFile(copy), Body(*list));
    // A copy changed by someone else is made again.
    WriteFile(copy, "obca treść");
    ASSERT_TRUE(list->SaveToFile(path, true));
    EXPECT_EQ(ReadFile(copy), Body(*list));
    // With small copies off, none is touched.
    WriteSmallCopySettings({false, false, 21});
    WriteFile(copy, "stara kopia");
    ASSERT_TRUE(list->SaveToFile(path, true));
    EXPECT_EQ(ReadFile(copy), "stara kopia");
}

// What another program did to the file, with the time and size the list remembers put back: the
// file is still known to be another one, and what that program wrote stays.
TEST_F(UnchangedSave, AFileTouchedByAnotherProgramKeepsItsChange)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> touch;
    };
    const Case cases[] = {
        {"written in place, same size", [](const QString& p) {
             QByteArray other = ReadFile(p);
             other[other.size() - 1] = 'X';
             WriteFile(p, other);
         }},
        {"replaced by another file, same size", [](const QString& p) {
             const QByteArray other = ReadFile(p);
             QFile::remove(p);
             WriteFile(p, other);
         }},
    };
    for (const Case& c : cases) {
        auto list = ReadBase();
        const double time = list->FileTime;
        const QDateTime modified = QFileInfo(path).lastModified();
        c.touch(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        const QByteArray theirs = ReadFile(path);
        ASSERT_EQ(FileTimeOf(path), time) << c.what;
        ASSERT_TRUE(list->SaveToFile(path, false)) << c.what;
        EXPECT_TRUE(Script().History().empty()) << c.what;
        EXPECT_EQ(ReadFile(path), theirs) << c.what;
    }
}

TEST_F(UnchangedSave, SavingUnderAnotherNameOrAfterAFailedReadWrites)
{
    auto list = ReadBase();
    const QString other = Data("Rivazedur kopia.dat");
    ASSERT_TRUE(list->SaveToFile(other, false));
    EXPECT_EQ(ReadFile(other), ReadFile(path));

    // A list that appended a file to what it held does not hold that file's bytes.
    tZunList appended;
    appended.Add(Item("w pamięci"));
    ASSERT_TRUE(appended.LoadFromFile(path, false));
    steps.clear();
    ASSERT_TRUE(appended.SaveToFile(path, false));
    EXPECT_TRUE(steps.contains(save_step::kFileReplaced));
    EXPECT_EQ(ReadFile(path), Body(appended));
}

TEST_F(UnchangedSave, RecordsHandedOutButNotChangedLeaveTheFileAndAnyChangeOfThemIsWritten)
{
    auto list = ReadBase();
    const QByteArray bytes = ReadFile(path);
    auto* first = dynamic_cast<TzunGenericItem*>(list->Get(0));
    ASSERT_NE(first, nullptr);
    list->Get(1);
    ASSERT_TRUE(list->SaveToFile(path, true));
    EXPECT_FALSE(steps.contains(save_step::kFileStaged)) << steps.join(", ").toStdString();
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(ReadFile(copy), bytes);

    // A change of the same length, through the pointer kept since, is written.
    first->G.s[0] = "pierwszX";
    steps.clear();
    ASSERT_TRUE(list->SaveToFile(path, true));
    EXPECT_TRUE(steps.contains(save_step::kFileReplaced));
    EXPECT_EQ(ReadFile(path), Body(*list));
    EXPECT_TRUE(ReadFile(path).contains("pierwszX"));
    EXPECT_EQ(ReadFile(copy), bytes);

    // After that write the records are compared with what the file holds now.
    steps.clear();
    ASSERT_TRUE(list->SaveToFile(path, true));
    EXPECT_FALSE(steps.contains(save_step::kFileStaged)) << steps.join(", ").toStdString();
    first->G.s[0] = "pierwsza";
    ASSERT_TRUE(list->SaveToFile(path, true));
    EXPECT_TRUE(steps.contains(save_step::kFileReplaced));
    EXPECT_EQ(ReadFile(path), bytes);
}
