// Large copies: name, files, building with its log and report, pruning; small-copy pruning.
#include "BackupFixture.h"

#include "backup/LargeCopy.h"
#include "platform/Cabinet.h"
#include "platform/Clock.h"
#include "platform/RootFolder.h"
#include "platform/Settings.h"
#include "platform/ShellFolders.h"
#include "storage/SmallCopyPruning.h"

#include <QDir>

namespace {
void Age(const QString& path, const QDate& day)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(day, QTime(12, 0)), QFileDevice::FileModificationTime));
}
}  // namespace

using LargeCopy = BackupTest;

TEST_F(LargeCopy, NameIsDatedAndAClashGetsANumberBeforeTheExtension)
{
    const QString first = LargeCopyName();
    EXPECT_EQ(first, BackupFolder() + "zunKopiaZapasowa_20240315_103000.zun");
    craft::WriteFile(first, "x");
    const QString second = LargeCopyName();
    EXPECT_NE(second, first);
    EXPECT_TRUE(QDir::match("zunKopia*.zun", QFileInfo(second).fileName())) << second.toStdString();
    EXPECT_TRUE(QFileInfo(second).fileName().startsWith("zunKopiaZapasowa_20240315_103000_"));
}

TEST_F(LargeCopy, BackupFolderFallsBackAndIsRemembered)
{
    CurrentBackupSettings().folder = CurrentTestRoot().Path() + "/nie-ma";
    EXPECT_EQ(BackupFolder(), DocumentsFolder());
    QDir().mkpath(CurrentTestRoot().Path() + "/kopie");
    CurrentBackupSettings().folder = CurrentTestRoot().Path() + "/kopie";
    EXPECT_EQ(BackupFolder(), CurrentTestRoot().Path() + "/kopie/");
    EXPECT_EQ(ReadSetting("ZUN", kBackupFolderValue, {}), CurrentTestRoot().Path() + "/kopie/");
}

TEST_F(LargeCopy, FilesComeFromKnownPathsWithoutSearchingOrAsking)
{
    const QString users = WriteBase(3, {"a"});
    const QString trips = WriteBase(33, {"b"});
    WriteBase(24, {"bank"});  // a reference kind
    // A contractors file elsewhere on the disk is not searched for (the scripted dialogs would
    // fail on the question that offers it).
    QDir().mkpath(DataFolder() + "gdzies");
    craft::WriteFile(DataFolder() + "gdzies/Kontrahenci.dat", "x");
    craft::WriteFile(SharedIniPath(), "[ZUN]\r\n");
    const QString extra = CurrentTestRoot().File("extra.txt");
    craft::WriteFile(extra, "e");

    QStringList names;
    for (const QString& f : LargeCopyFiles(extra, false))
        names << QFileInfo(f).fileName();
    EXPECT_EQ(names, (QStringList{"extra.txt", "Użytkownicy.dat", "Rivazedur.dat", "zun.ini"}));
    names.clear();
    for (const QString& f : LargeCopyFiles(QString(), true))
        names << QFileInfo(f).fileName();
    EXPECT_TRUE(names.contains("banki.dat"));
    EXPECT_EQ(Dialogs().History().size(), 0);
}

TEST_F(LargeCopy, MakeBuildsLogsRemembersAndReports)
{
    WriteBase(3, {"a", "b"});
    WriteBase(2, {"c"});
    ASSERT_TRUE(MakeLargeCopy(QString(), false, false, false, true));
    const QString path = ReadSetting(kLastCopySection, kLastCopyPath, {});
    EXPECT_EQ(path, BackupFolder() + "zunKopiaZapasowa_20240315_103000.zun");
    EXPECT_EQ(ReadSettingInt(kLastCopySection, kLastCopyDay, 0), TodayNumber());
    Cabinet cabinet;
    ASSERT_TRUE(cabinet.Load(path));
    EXPECT_GE(cabinet.Find("Użytkownicy.dat"), 0);
    EXPECT_GE(cabinet.Find("Kontrahenci.dat"), 0);
    const QString log = QString::fromLocal8Bit(craft::ReadFile(ProgramFolder() + kBackupLog));
    EXPECT_TRUE(log.contains("Cabber: " + path));
    EXPECT_LT(log.indexOf("Cabber: START"), log.indexOf("Cabber: CREATED"));
    ASSERT_EQ(Dialogs().History().size(), 1);
    EXPECT_TRUE(Dialogs().LastText().contains("Kopia zapasowa została wykonana pomyślnie.")) << Dialogs().LastText().toStdString();
    EXPECT_TRUE(Dialogs().LastText().contains("Wykonanie tej kopii trwało"));
}

TEST_F(LargeCopy, DeclinedSwitchedOffOrNothingToCopy)
{
    WriteBase(3, {"a"});
    Dialogs().No();
    EXPECT_FALSE(MakeLargeCopy(QString(), true, false, false, true));
    EXPECT_TRUE(Dialogs().LastText().contains("Pora wykonać kopię zapasową."));
    EXPECT_EQ(ReadSettingInt(kLastCopySection, kLastCopyDay, 0), TodayNumber());
    EXPECT_TRUE(LargeCopiesIn(BackupFolder()).isEmpty());

    CurrentBackupSettings().makeLarge = false;
    EXPECT_FALSE(MakeLargeCopy(QString(), false, false, false, true));
    EXPECT_TRUE(LargeCopiesIn(BackupFolder()).isEmpty());

    CurrentBackupSettings().makeLarge = true;
    QFile::remove(DataFolder() + DefaultFileNameOfKind(3));
    Dialogs().Clear();
    EXPECT_FALSE(MakeLargeCopy(QString(), false, false, false, true));
    EXPECT_EQ(Dialogs().LastText(), "Nie udało się wykonać kopii zapasowej!");
    EXPECT_TRUE(QString::fromLocal8Bit(craft::ReadFile(ProgramFolder() + kBackupLog)).contains("Cabber: ERROR"));
}

TEST_F(LargeCopy, PruningFollowsTheModeAndKeepsTheNewCopy)
{
    struct Case {
        LargeCopyPruning mode;
        QList<int> answers;  // to the question for each old copy, oldest name first
        QStringList left;
    };
    const QList<Case> cases = {
        {LargeCopyPruning::Automatically, {}, {"zunKopiaZapasowa_20240101_120000.zun", "zunKopiaZapasowa_20240314_120000.zun"}},
        {LargeCopyPruning::Never, {}, {"zunKopia_stara.cab", "zunKopiaZapasowa_20231201_120000_57.zun",
                                       "zunKopiaZapasowa_20240101_120000.zun", "zunKopiaZapasowa_20240314_120000.zun"}},
        {LargeCopyPruning::Ask, {2, 1}, {"zunKopiaZapasowa_20231201_120000_57.zun",
                                         "zunKopiaZapasowa_20240101_120000.zun", "zunKopiaZapasowa_20240314_120000.zun"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        const QString folder = BackupFolder();
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            QFile::remove(folder + name);
        // Old: 2023-12-01 (with a clash number) and a .cab; young: the day before; not a copy: 2024-01-01.
        const QList<std::pair<QString, QDate>> files = {
            {"zunKopia_stara.cab", QDate(2023, 11, 1)},
            {"zunKopiaZapasowa_20231201_120000_57.zun", QDate(2023, 12, 1)},
            {"zunKopiaZapasowa_20240314_120000.zun", QDate(2024, 3, 14)},
        };
        for (const auto& [name, day] : files) {
            craft::WriteFile(folder + name, "x");
            Age(folder + name, day);
        }
        const QString keep = folder + "zunKopiaZapasowa_20240101_120000.zun";
        craft::WriteFile(keep, "the new one");
        Age(keep, QDate(2023, 1, 1));  // even an old-looking new copy is kept
        CurrentBackupSettings().largePruning = c.mode;
        Dialogs().Clear();
        for (int a : c.answers)
            Dialogs().Answer(a);
        PruneLargeCopies(keep);
        QStringList left = QDir(folder).entryList(QDir::Files);
        QStringList expected = c.left;
        left.sort();
        expected.sort();
        EXPECT_EQ(left, expected);
        EXPECT_EQ(Dialogs().PendingAnswers(), 0);
        if (c.mode == LargeCopyPruning::Ask) {
            EXPECT_TRUE(Dialogs().Texts()[0].contains("Czy mam usunąć starą, zapewne zbędną kopię zapasową?"));
        }
        if (c.mode != LargeCopyPruning::Never) {
            EXPECT_TRUE(Dialogs().LastText().contains("Usunąłem stare, niepotrzebne kopie zapasowe."));
        }
    }
}

TEST_F(LargeCopy, SmallCopyNamesMatchExactly)
{
    const QList<std::tuple<QString, QString, bool>> cases = {
        {"Kopia 223 Kontrahenci.dat", "Kontrahenci.dat", true},
        {"Kopia 2425 kontrahenci.dat", "Kontrahenci.dat", true},
        {"Kopia 223 Typowi kontrahenci.dat", "Kontrahenci.dat", false},
        {"Kopia 223 Kontrahenci.dat.bak", "Kontrahenci.dat", false},
        {"Kopia x Kontrahenci.dat", "Kontrahenci.dat", false},
        {"Kopia  Kontrahenci.dat", "Kontrahenci.dat", false},
        {"XKopia 223 Kontrahenci.dat", "Kontrahenci.dat", false},
    };
    for (const auto& [file, base, match] : cases)
        EXPECT_EQ(IsSmallCopyOf(file, base), match) << file.toStdString();
}

TEST_F(LargeCopy, SmallCopyPruningSparesOtherBasesAndYoungCopies)
{
    const QString base = WriteBase(2, {"k"});
    const QString folder = DataFolder();
    for (const QString name : {"Kopia 223 Kontrahenci.dat", "Kopia 223 Typowi kontrahenci.dat", "Kopia 2410 Kontrahenci.dat",
                                "Kopia 2421 Kontrahenci.dat"}) {
        craft::WriteFile(folder + name, "copy");
        Age(folder + name, name.contains("2421") ? QDate(2024, 3, 10) : QDate(2022, 3, 1));
    }
    EXPECT_EQ(PruneOldSmallCopies(base, folder + "Kopia 2410 Kontrahenci.dat", 21), 1);
    EXPECT_FALSE(QFileInfo::exists(folder + "Kopia 223 Kontrahenci.dat"));
    EXPECT_TRUE(QFileInfo::exists(folder + "Kopia 223 Typowi kontrahenci.dat"));
    EXPECT_TRUE(QFileInfo::exists(folder + "Kopia 2410 Kontrahenci.dat"));
    EXPECT_TRUE(QFileInfo::exists(folder + "Kopia 2421 Kontrahenci.dat"));
    for (const char* line : {"Usunąłem stare, niepotrzebne kopie zapasowe.", "Liczba usuniętych plików: 1", "Zaoszczędziłem ogółem: 4 B"})
        EXPECT_TRUE(Dialogs().LastText().contains(QString::fromUtf8(line))) << Dialogs().LastText().toStdString();
}
