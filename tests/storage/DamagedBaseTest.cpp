// A base file whose bytes do not end where its list body ends, or whose records cannot all be read,
// is damaged: the records before the damage are kept, the file is copied aside once, and no save
// writes over it unless the user types the confirmation.
#include "StorageFixture.h"

#include "platform/RootFolder.h"
#include "storage/GenericItem.h"

namespace {
constexpr const char* kHeading = "Plik istnieje, ale nie mogę go otworzyć! Tworzę awaryjną kopię zapasową.";

std::unique_ptr<TzunGenericItem> Item(const QString& text)
{
    auto item = std::make_unique<TzunGenericItem>();
    item->G.s[0] = text;
    return item;
}

// The body of five generic items "p1" ... "p5", as a save writes it.
QByteArray FiveItems()
{
    tZunList list;
    for (int k = 1; k <= 5; ++k)
        list.Add(Item(QString("p%1").arg(k)));
    tZunStream out;
    list.StoreToStream(out);
    return out.Bytes();
}

int UnreadableCopies()
{
    return QDir(ProgramFolderPath()).entryList({"_akz_*Kontrahenci.dat.akz"}, QDir::Files).size();
}

struct Damage {
    const char* what;
    QByteArray bytes;
    int kept;  // records read before the damage
};

// One flipped bit or one byte more, each somewhere else.
QList<Damage> Damages()
{
    const QByteArray whole = FiveItems();
    QByteArray countDown = whole;
    countDown[0] = char(5 ^ 4);  // count 1: four records left behind the body
    QByteArray countUp = whole;
    countUp[0] = char(5 ^ 2);  // count 7: the records run out before the count
    QByteArray type = whole;
    const int third = 6 + 2 * (whole.size() - 6) / 5;  // each item takes the same bytes
    type[third + 1] = char(type[third + 1] ^ 0x01);       // 711 becomes 967, a class nobody registered
    return {
        {"count damaged downwards", countDown, 1},
        {"count damaged upwards", countUp, 5},
        {"one byte after the body", whole + QByteArray(1, '\0'), 5},
        {"type number of the third record", type, 2},
    };
}

class DamagedBase : public StorageTest {
protected:
    const QString path = Data("Kontrahenci.dat");
};
}  // namespace

TEST_F(DamagedBase, ABodyEndingExactlyAtTheFilesEndIsWhole)
{
    WriteFile(path, FiveItems());
    tZunList list;
    EXPECT_TRUE(list.LoadFromFile(path, false));
    EXPECT_EQ(list.Count(), 5);
    EXPECT_FALSE(list.Damaged());
    EXPECT_TRUE(Script().History().isEmpty());
    EXPECT_EQ(UnreadableCopies(), 0);
    list.Add(Item("p6"));
    EXPECT_TRUE(list.SaveToFile(path, false));
}

TEST_F(DamagedBase, IsReportedCopiedOnceAndNeverWrittenOverWithoutConfirmation)
{
    for (const Damage& d : Damages()) {
        SCOPED_TRACE(d.what);
        Script().Clear();
        for (const QString& copy : QDir(ProgramFolderPath()).entryList({"_akz_*"}, QDir::Files))
            QFile::remove(ProgramFolderPath() + copy);
        WriteFile(path, d.bytes);

        // Read on first use, as the program's bases are.
        tZunList list;
        list.OpenBase(2);
        Script().Yes();
        EXPECT_EQ(list.Count(), d.kept);
        EXPECT_TRUE(list.Damaged());
        ASSERT_EQ(Script().History().size(), 1);
        EXPECT_EQ(Script().History().at(0).warning.heading, kHeading);
        EXPECT_EQ(UnreadableCopies(), 1);

        // A change and a save, with nobody typing the confirmation: the file stays as it was.
        list.Add(Item("nowy"));
        Script().Answer(ScriptedDialogs::Cancel{});
        EXPECT_FALSE(list.SaveToFile(path, true));
        EXPECT_EQ(Script().History().last().kind, "input");
        EXPECT_EQ(ReadFile(path), d.bytes);
        EXPECT_TRUE(list.DamageWarning().startsWith(QString(kHeading) + "\r\n"));
        EXPECT_TRUE(LastStorageError().startsWith(list.DamageWarning()));
        EXPECT_TRUE(LastStorageError().contains("Nie zapisuję pliku " + path));
        ASSERT_FALSE(DamagedBaseRefusals().isEmpty());
        EXPECT_TRUE(DamagedBaseRefusals().contains(LastStorageError()));
        // SaveAllBases tries again, and is refused again; the copy is not made twice.
        Script().Answer(ScriptedDialogs::Cancel{});
        EXPECT_FALSE(SaveAllBases());
        EXPECT_EQ(ReadFile(path), d.bytes);
        EXPECT_EQ(UnreadableCopies(), 1);
        EXPECT_EQ(Script().PendingAnswers(), 0);
    }
}

TEST_F(DamagedBase, IsWrittenOverOnlyWhenTheWordIsTyped)
{
    const QList<Damage> damages = Damages();
    const Damage& d = damages.first();
    struct Case {
        QString typed;
        bool written;
    };
    const Case cases[] = {{"zapiszz", false}, {"tak", false}, {" ZAPISZ ", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Script().Clear();
        WriteFile(path, d.bytes);
        tZunList list;
        Script().Yes();
        EXPECT_FALSE(list.LoadFromFile(path, false));
        list.Add(Item("nowy"));
        Script().Answer(c.typed);
        if (c.written)
            Script().Yes();  // then the file shrinks to what was read: the save chain's own question
        EXPECT_EQ(list.SaveToFile(path, false), c.written);
        EXPECT_EQ(list.Damaged(), !c.written);
        if (!c.written) {
            EXPECT_EQ(ReadFile(path), d.bytes);
            continue;
        }
        // What was read and the new record are the file now; the next save asks nothing.
        tZunList back;
        EXPECT_TRUE(back.LoadFromFile(path, false));
        EXPECT_EQ(back.Count(), d.kept + 1);
        Script().Clear();
        list.Add(Item("jeszcze"));
        EXPECT_TRUE(list.SaveToFile(path, false));
        EXPECT_TRUE(Script().History().isEmpty());
    }
}

TEST_F(DamagedBase, ParsingReportsTheDamageAndTheListRemembersIt)
{
    WriteFile(path, FiveItems() + QByteArray(1, 'x'));
    tZunList list;
    QString error;
    bool unreadable = true;
    EXPECT_FALSE(list.ParseFile(path, &error, &unreadable));
    EXPECT_FALSE(unreadable);
    EXPECT_TRUE(error.contains("zostało jeszcze 1 bajt"));
    EXPECT_TRUE(list.Damaged());
    EXPECT_EQ(list.Count(), 5);
    // No message and no copy at parsing; the save that would write over the file makes the copy.
    EXPECT_TRUE(Script().History().isEmpty());
    EXPECT_EQ(UnreadableCopies(), 0);
    Script().Answer(ScriptedDialogs::Cancel{});
    EXPECT_FALSE(list.SaveToFile(path, false));
    EXPECT_EQ(UnreadableCopies(), 1);
    // Another file is not the damaged one.
    EXPECT_TRUE(list.SaveToFile(Data("Inny.dat"), false));
}

TEST_F(DamagedBase, AnUnreadBaseSavedUnchangedKeepsItsFileWithoutReadingIt)
{
    const QByteArray damaged = FiveItems() + QByteArray(1, '\0');
    WriteFile(path, damaged);
    tZunList list;
    list.OpenBase(2);
    EXPECT_TRUE(SaveAllBases());
    EXPECT_TRUE(list.Unloaded);
    EXPECT_FALSE(list.Damaged());
    EXPECT_EQ(ReadFile(path), damaged);
    // Saved under another name it is read first, and the damage found.
    Script().Yes();
    EXPECT_TRUE(list.SaveToFile(Data("Kopia.dat"), false));
    EXPECT_TRUE(list.Damaged());
    EXPECT_EQ(list.Count(), 5);
}
