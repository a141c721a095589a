// Data sets: written by every save while active, switched only once the current data is in a set,
// reopened whatever number of files they hold, backups read but never made the live set.
#include "BackupFixture.h"

#include "platform/Cabinet.h"
#include "platform/FileUtils.h"
#include "platform/Settings.h"

#include <QDir>

using DataSet = BackupTest;

namespace {
QStringList NamesIn(const QString& cabinetPath)
{
    Cabinet cabinet;
    EXPECT_TRUE(cabinet.Load(cabinetPath));
    QStringList names;
    for (const CabinetEntry& e : cabinet.Files())
        names << e.name;
    return names;
}
}  // namespace

TEST_F(DataSet, EverySaveRewritesTheActiveSet)
{
    WriteBase(3, {"u"});
    WriteBase(33, {"t"});
    WriteBase(24, {"bank"});
    tZunList* users = OpenKind(3);
    OpenKind(33);
    const QString set = CurrentTestRoot().File("firma.zun");
    EXPECT_FALSE(SetActiveDataSet(set));  // not written yet
    EXPECT_EQ(DataSetCaption(), ApplicationTitle());
    ASSERT_TRUE(SaveAllBases());
    EXPECT_EQ(NamesIn(set), (QStringList{"Użytkownicy.dat", "Rivazedur.dat"}));
    EXPECT_EQ(DataSetCaption(), ApplicationTitle() + "    [firma.zun]");
    EXPECT_EQ(ReadSetting(kDataSetSection, kDataSetValue, {}), set);

    users->GetAs<TzunGenericItem>(0)->G.s[0] = "zmieniony";
    ASSERT_TRUE(SaveAllBases());
    QDir().mkpath(CurrentTestRoot().File("x"));
    Cabinet cabinet;
    ASSERT_TRUE(cabinet.Load(set));
    ASSERT_TRUE(cabinet.ExtractInto("Użytkownicy.dat", CurrentTestRoot().File("x")));
    tZunList check;
    ASSERT_TRUE(check.ParseFile(CurrentTestRoot().File("x/Użytkownicy.dat"), nullptr));
    EXPECT_EQ(Texts(check), QStringList{"zmieniony"});
}

TEST_F(DataSet, FailingCabinetMakesTheSaveFail)
{
    WriteBase(3, {"u"});
    OpenKind(3);
    SetActiveDataSet(CurrentTestRoot().File("nie-ma-folderu/firma.zun"));
    EXPECT_FALSE(SaveAllBases());
    EXPECT_TRUE(ProgramLogText().contains("CABBER: Nie udało się zapisać zestawu danych"));
}

TEST_F(DataSet, SwitchWritesTheCurrentSetFirstAndReadsTheOther)
{
    // Set B, made earlier, holds other users and no trips.
    WriteBase(3, {"B-użytkownik"});
    const QString setB = CurrentTestRoot().File("B.zun");
    ASSERT_TRUE(BuildCabinet(setB, {DataFolder() + "Użytkownicy.dat"}));
    // Now the working data: users and trips, in no set yet.
    WriteBase(3, {"A1", "A2"});
    WriteBase(33, {"trasa A"});
    tZunList* users = OpenKind(3);
    tZunList* trips = OpenKind(33);
    const QString setA = CurrentTestRoot().File("A.zun");

    Dialogs().Yes();         // change the data set?
    Dialogs().Answer(setA);  // where to keep the current data
    Dialogs().Answer(setB);  // which set to read
    Dialogs().Yes();         // a set of another number of files
    Dialogs().No();          // no detailed report
    UseOtherDataSet();
    EXPECT_EQ(Dialogs().PendingAnswers(), 0);
    EXPECT_EQ(NamesIn(setA), (QStringList{"Użytkownicy.dat", "Rivazedur.dat"}));
    EXPECT_EQ(Texts(*users), QStringList{"B-użytkownik"});
    EXPECT_EQ(trips->Count(), 0);
    EXPECT_EQ(ActiveDataSet(), setB);
    const QString report = Dialogs().Texts()[Dialogs().Texts().size() - 1];
    EXPECT_TRUE(report.contains("- baz odczytanych: 1, brakowało 1 baz.")) << report.toStdString();
    EXPECT_TRUE(ProgramLogText().contains("Rivazedur.dat - nie było pliku w zestawie " + setB));

    // Back to A: B is written first, then A's data comes back.
    Dialogs().Yes();         // close set B?
    Dialogs().Yes();         // its save writes the emptied trips: the shrink check
    Dialogs().Answer(setA);
    Dialogs().No();          // no report (same number of files: no question)
    UseOtherDataSet();
    EXPECT_EQ(Texts(*users), (QStringList{"A1", "A2"}));
    EXPECT_EQ(Texts(*trips), QStringList{"trasa A"});
    EXPECT_EQ(NamesIn(setB), (QStringList{"Użytkownicy.dat", "Rivazedur.dat"}));
}

TEST_F(DataSet, RefusingToCloseStopsTheSwitch)
{
    WriteBase(3, {"u"});
    OpenKind(3);
    const QByteArray before = craft::ReadFile(DataFolder() + "Użytkownicy.dat");
    Dialogs().No();
    UseOtherDataSet();  // no file dialog follows
    EXPECT_EQ(Dialogs().History().size(), 1);
    Dialogs().Yes();
    Dialogs().Answer(ScriptedDialogs::Cancel{});
    EXPECT_THROW(UseOtherDataSet(), ZunError);
    EXPECT_TRUE(ActiveDataSet().isEmpty());
    EXPECT_EQ(craft::ReadFile(DataFolder() + "Użytkownicy.dat"), before);

    SetDataSetHooks({[] { return true; }, {}, {}});
    EXPECT_THROW(CloseDataSet(), ZunError);
}

TEST_F(DataSet, ABackupIsReadButNeverBecomesTheSet)
{
    WriteBase(3, {"z kopii"});
    const QString backup = CurrentTestRoot().File("zunKopiaZapasowa_20240301_120000.zun");
    ASSERT_TRUE(BuildCabinet(backup, {DataFolder() + "Użytkownicy.dat"}));
    const QByteArray backupBytes = craft::ReadFile(backup);
    WriteBase(3, {"bieżący"});
    tZunList* users = OpenKind(3);
    SetActiveDataSet(CurrentTestRoot().File("firma.zun"));
    Dialogs().No();
    EXPECT_TRUE(OpenDataSet(backup));
    EXPECT_EQ(Texts(*users), QStringList{"z kopii"});
    EXPECT_TRUE(ActiveDataSet().isEmpty());
    users->GetAs<TzunGenericItem>(0)->G.s[0] = "po zmianie";
    ASSERT_TRUE(SaveAllBases());
    EXPECT_EQ(craft::ReadFile(backup), backupBytes);
}

TEST_F(DataSet, EmptyOrForeignCabinetsAreRefusedAndBasesKept)
{
    WriteBase(3, {"u"});
    tZunList* users = OpenKind(3);
    craft::WriteFile(CurrentTestRoot().File("obce.txt"), "x");
    const QString foreign = CurrentTestRoot().File("obcy.zun");
    ASSERT_TRUE(BuildCabinet(foreign, {CurrentTestRoot().File("obce.txt")}));
    craft::WriteFile(CurrentTestRoot().File("zly.zun"), "nie cab");
    for (const QString& path : {foreign, CurrentTestRoot().File("zly.zun")}) {
        EXPECT_FALSE(OpenDataSet(path));  // the error shows OK only
        EXPECT_TRUE(Dialogs().LastText().contains("Ten zestaw jest pusty lub o złym formacie!"));
        EXPECT_EQ(Texts(*users), QStringList{"u"});
    }
}

TEST_F(DataSet, DisableAndEmpty)
{
    EXPECT_THROW(DisableDataSet(), ZunError);
    WriteBase(3, QStringList(10, "u"));
    tZunList* users = OpenKind(3);
    const QString set = CurrentTestRoot().File("firma.zun");
    SetActiveDataSet(set);
    ASSERT_TRUE(SaveAllBases());
    Dialogs().Yes();
    DisableDataSet();
    EXPECT_TRUE(ActiveDataSet().isEmpty());

    Dialogs().Yes();          // use the empty set?
    Dialogs().Yes();          // change the data set?
    Dialogs().Answer(CurrentTestRoot().File("stare.zun"));
    Dialogs().Yes();          // empty every base?
    Dialogs().Yes();          // the shrink check of the save
    UseEmptyDataSet();
    EXPECT_EQ(users->Count(), 0);
    EXPECT_TRUE(ActiveDataSet().isEmpty());
    EXPECT_EQ(NamesIn(CurrentTestRoot().File("stare.zun")), QStringList{"Użytkownicy.dat"});
    tZunList check;
    ASSERT_TRUE(check.ParseFile(DataFolder() + "Użytkownicy.dat", nullptr));
    EXPECT_EQ(check.Count(), 0);
}
