// The program's own bases are read on first use, not when they are opened: a base nobody has read
// yet holds nothing that could have changed, so its save leaves the file's bytes as they are.
#include "StorageFixture.h"

#include "platform/FileUtils.h"
#include "platform/Progress.h"
#include "storage/GenericItem.h"
#include "storage/GenericList.h"
#include "storage/SmallCopy.h"

#include <QFileInfo>

namespace {
std::unique_ptr<TzunGenericItem> Item(const QString& text)
{
    auto item = std::make_unique<TzunGenericItem>();
    item->G.s[0] = text;
    return item;
}

QString TextOf(tZunList& list, int index) { return list.GetAs<TzunGenericItem>(index)->G.s[0]; }

class DeferredRead : public StorageTest {
protected:
    const QString path = Data("Kontrahenci.dat");

    // The contractors' file with the given records, an hour old.
    void WriteBase(const QStringList& texts)
    {
        tZunList written;
        for (const QString& text : texts)
            written.Add(Item(text));
        ASSERT_TRUE(written.SaveToFile(path, false));
        AgeFile(path);
    }
};
}  // namespace

TEST_F(DeferredRead, AnOrdinaryBaseIsReadOnFirstUse)
{
    WriteBase({"pierwszy", "drugi"});
    tZunList list;
    list.OpenBase(2);
    EXPECT_TRUE(list.Unloaded);
    EXPECT_EQ(list.ItemCountInMemory(), 0);
    EXPECT_EQ(list.FileName, path);
    EXPECT_TRUE(OpenBases().contains(&list));
    EXPECT_TRUE(Script().History().isEmpty());

    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(LastStatusText(), "Odczytuję dane... " + path);
    EXPECT_FALSE(list.Unloaded);
    EXPECT_EQ(TextOf(list, 1), "drugi");
    EXPECT_EQ(list.FileSize, QFileInfo(path).size());

    // A list emptied by the program is what the base holds from then on, even when it was never read.
    tZunList cleared;
    cleared.OpenBase(2);
    cleared.FreeAll();
    EXPECT_FALSE(cleared.Unloaded);
    EXPECT_EQ(cleared.Count(), 0);
}

TEST_F(DeferredRead, SavingAnUnreadBaseKeepsItsBytesAndGivesItTheSmallCopyAndTimeOfARewrite)
{
    // Damaged bytes after a good record: reading them would report the damage and copy the file aside.
    WriteBase({"pierwszy"});
    QByteArray bytes = ReadFile(path);
    bytes[0] = 2;
    WriteFile(path, bytes);
    AgeFile(path);
    const QDateTime aged = QFileInfo(path).lastModified();
    tZunList list;
    list.OpenBase(2);

    ASSERT_TRUE(SaveAllBases());
    EXPECT_TRUE(list.Unloaded);  // still not read
    EXPECT_TRUE(Script().History().isEmpty());
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_GT(QFileInfo(path).lastModified(), aged.addSecs(3000));
    const QString copy = SmallCopyName(path, QDate(2024, 3, 15));
    EXPECT_EQ(ReadFile(copy), bytes);
}

TEST_F(DeferredRead, AnotherProgramsWriteToAnUnreadBaseIsKeptWithoutAQuestion)
{
    WriteBase({"nasz"});
    tZunList list;
    list.OpenBase(2);
    WriteBase({"z innego programu", "drugi"});  // another copy of the program saved the base meanwhile
    const QByteArray theirs = ReadFile(path);

    ASSERT_TRUE(SaveAllBases());
    EXPECT_TRUE(Script().History().isEmpty());
    EXPECT_EQ(ReadFile(path), theirs);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(TextOf(list, 0), "z innego programu");

    // Once read, a base written by another program meanwhile is merged; both changed its one record,
    // so the user chooses which change stays, and the other program's is kept whole.
    list.GetAs<TzunGenericItem>(0)->G.s[0] = "zmieniony tutaj";
    WriteBase({"znów z innego programu"});
    const QByteArray again = ReadFile(path);
    Script().Answer(1);
    EXPECT_TRUE(SaveAllBases());
    ASSERT_EQ(Script().History().size(), 1);
    EXPECT_TRUE(Script().History().at(0).text.contains("Którą zmianę zachować?"));
    EXPECT_EQ(ReadFile(path), again);
    EXPECT_EQ(TextOf(list, 0), "znów z innego programu");
}

TEST_F(DeferredRead, EmptyingOrAddingToAnUnreadBaseStartsFromWhatItHolds)
{
    WriteBase({"pierwszy", "drugi"});
    {
        // Emptied without being read: the save writes the empty base, not the file's records.
        tZunList list;
        list.OpenBase(2);
        list.FreeAll();
        Script().Yes();  // the much smaller file is meant
        ASSERT_TRUE(SaveAllBases());
        tZunList check;
        ASSERT_TRUE(check.LoadFromFile(path, false));
        EXPECT_EQ(check.Count(), 0);
    }
    CloseAllBases();
    WriteBase({"pierwszy", "drugi"});
    const QString other = Data("inne.dat");
    {
        tZunList source;
        source.Add(Item("z innego pliku"));
        ASSERT_TRUE(source.SaveToFile(other, false));
    }
    // Another file read into an unread base comes after the base's own records.
    tZunList list;
    list.OpenBase(2);
    ASSERT_TRUE(list.LoadFromFile(other, false));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(TextOf(list, 0), "pierwszy");
    EXPECT_EQ(TextOf(list, 2), "z innego pliku");
    // Its own file read explicitly is the deferred read itself, not a second copy of the records.
    tZunList again;
    again.OpenBase(2);
    ASSERT_TRUE(again.LoadFromFile(path, false));
    EXPECT_EQ(again.Count(), 2);
}

TEST_F(DeferredRead, OpeningRemovesWhatACrashLeftAndExportReadsTheBase)
{
    WriteBase({"pierwszy", "drugi"});
    const QString stale = path + ".~zapis.1999999999.0123abcd";
    WriteFile(stale, "połowa zapisu");
    tZunList list;
    list.OpenBase(2);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(list.Unloaded);

    const QByteArray text = list.ExportText('\t');
    EXPECT_EQ(text.count("\r\n"), 3);  // the title and both records
    EXPECT_TRUE(text.contains("drugi"));
}

TEST_F(DeferredRead, TheDescriptionOfAnUnreadBaseTellsItsFile)
{
    const QString codesPath = Data("Kody.dat");
    WriteFile(codesPath, Bytes().i16(2).i16(2).i16(0).u16(711).emptyGeneric().u16(711).emptyGeneric().u8(1));
    tZunGenericLIst codes(false);
    codes.OpenBase(9);
    ASSERT_TRUE(codes.Unloaded);
    const QString info = codes.InfoText();
    EXPECT_TRUE(info.startsWith("baza zawiera 2 ")) << info.toStdString();
    EXPECT_FALSE(info.contains("zajmuje 0")) << info.toStdString();
    EXPECT_TRUE(info.endsWith(codesPath)) << info.toStdString();
}
