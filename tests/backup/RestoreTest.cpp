// Restoring files from a backup cabinet: the restore lines, the safe replacement, the end of the
// program, one file to a chosen place, and a kill in the middle of a restore.
#include "BackupFixture.h"

#include "RunCli.h"
#include "backup/LargeCopy.h"
#include "platform/Cabinet.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace {
// A cabinet holding the given base kinds' current files.
QString BackupOf(const QList<int>& kinds, const QString& name = "zunKopiaZapasowa_test.zun")
{
    QStringList files;
    for (int kind : kinds)
        files << DataFolder() + DefaultFileNameOfKind(kind);
    const QString path = CurrentTestRoot().File(name);
    EXPECT_TRUE(BuildCabinet(path, files));
    return path;
}

QList<RestoreLine> LinesOf(const QString& cabinetPath)
{
    Cabinet cabinet;
    EXPECT_TRUE(cabinet.Load(cabinetPath));
    return RestoreLines(cabinet);
}
}  // namespace

using Restore = BackupTest;

TEST_F(Restore, LinesNameTheBaseAndItsCurrentPath)
{
    WriteBase(3, {"a"});
    QStringList files{DataFolder() + DefaultFileNameOfKind(3)};
    craft::WriteFile(CurrentTestRoot().File("obcy.txt"), "?");
    files << CurrentTestRoot().File("obcy.txt");
    const QString cab = CurrentTestRoot().File("k.cab");
    ASSERT_TRUE(BuildCabinet(cab, files));
    const QList<RestoreLine> lines = LinesOf(cab);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].target, DataFolder() + "Użytkownicy.dat");
    EXPECT_EQ(lines[0].title, "Użytkownicy");
    // The base's Polish name first, then its file; the link behind the target path.
    EXPECT_TRUE(lines[0].markup.startsWith("<b>Użytkownicy</b> (plik Użytkownicy.dat) ")) << lines[0].markup.toStdString();
    EXPECT_TRUE(lines[0].markup.endsWith("<br>odtwórz jako: <a href=\"Użytkownicy.dat|" + DataFolder() + "Użytkownicy.dat\">" +
                                         DataFolder() + "Użytkownicy.dat</a>"));
    EXPECT_EQ(lines[1].title, "plik spoza danych programu");
    EXPECT_TRUE(lines[1].markup.startsWith("<b>plik spoza danych programu</b> (plik obcy.txt) "));
    EXPECT_TRUE(lines[1].markup.endsWith("<br>nie jest plikiem programu, nie można go odtworzyć"));
    EXPECT_TRUE(lines[1].target.isEmpty());
}

TEST_F(Restore, ChosenFilesReplaceTheBasesAndTheProgramEndsWithoutWriting)
{
    WriteBase(3, {"stary"});
    WriteBase(2, {"k-stary"});
    const QString cab = BackupOf({3, 2});
    const QString users = WriteBase(3, {"nowszy", "wpis"});
    tZunList* base = OpenKind(3);
    ASSERT_EQ(Texts(*base), QStringList({"nowszy", "wpis"}));

    const QList<RestoreLine> lines = LinesOf(cab);
    Dialogs().Yes();  // "Czy odtworzyć plik z kopii zapasowej?..."
    // "Plik odtworzono pomyślnie." needs no answer; the closing message has a body.
    Dialogs().Yes();
    EXPECT_EQ(RestoreCheckedFiles(cab, {lines[0]}), 1);
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(BaseFilesFrozen());
    const QStringList texts = Dialogs().Texts();
    EXPECT_TRUE(texts[0].contains("Jeśli aktualnie są uruchomione jakieś inne programy korzystające z tych danych"));
    EXPECT_TRUE(texts[1].contains("Czy odtworzyć plik z kopii zapasowej? Aktualna zawartość tego pliku zostanie utracona!"));
    EXPECT_EQ(texts[2], "Plik odtworzono pomyślnie.");
    EXPECT_TRUE(texts[3].contains("Liczba odtworzonych plików: 1"));

    // What is on disk is the restored file, and the bases in memory can no longer overwrite it.
    const QByteArray restored = craft::ReadFile(users);
    EXPECT_FALSE(SaveAllBases());
    EXPECT_FALSE(base->Save());
    EXPECT_EQ(craft::ReadFile(users), restored);
    tZunList check;
    ASSERT_TRUE(check.ParseFile(users, nullptr));
    EXPECT_EQ(Texts(check), QStringList{"stary"});
}

TEST_F(Restore, NothingChosenOrRefusedRestoresNothing)
{
    WriteBase(3, {"a"});
    const QString cab = BackupOf({3});
    EXPECT_THROW(RestoreCheckedFiles(cab, {}), ZunError);
    Dialogs().No();
    EXPECT_EQ(RestoreChosenFiles(cab, LinesOf(cab)), 0);
    EXPECT_EQ(Dialogs().LastText(), "Nie udało się odtworzyć żadnych plików!");
    EXPECT_EQ(programEnds, 0);
    EXPECT_FALSE(BaseFilesFrozen());
}

TEST_F(Restore, DamagedCabinetLeavesTheBaseAsItWas)
{
    const QString users = WriteBase(3, QStringList(400, "rekord o pewnej długości"));
    const QString cab = BackupOf({3});
    craft::WriteFile(cab, craft::CorruptData(craft::ReadFile(cab)));
    const QString current = WriteBase(3, {"bieżący"});
    const QByteArray before = craft::ReadFile(current);
    Dialogs().Yes();  // restore this file?
    Dialogs().Yes();  // failure message (with its reason)
    EXPECT_EQ(RestoreChosenFiles(cab, LinesOf(cab)), 0);
    EXPECT_TRUE(Dialogs().Texts().join("\n").contains("Nie udało się odtworzyć pliku!"));
    EXPECT_EQ(craft::ReadFile(users), before);
    EXPECT_EQ(FilesIn(DataFolder()), QStringList{"Użytkownicy.dat"});
}

TEST_F(Restore, OneFileToAChosenPlace)
{
    WriteBase(2, {"k"});
    const QString cab = BackupOf({2});
    const QString target = CurrentTestRoot().File("Pulpit/Kontrahenci.dat");
    EXPECT_TRUE(RestoreOneFile(cab, "kontrahenci.dat", target));
    EXPECT_EQ(craft::ReadFile(target), craft::ReadFile(DataFolder() + "Kontrahenci.dat"));
    EXPECT_TRUE(Dialogs().LastText().contains("Plik wypakowano pomyślnie, rozmiar: "));

    craft::WriteFile(target, "mine");
    Dialogs().No();
    EXPECT_FALSE(RestoreOneFile(cab, "Kontrahenci.dat", target));
    EXPECT_TRUE(Dialogs().LastText().contains("Plik docelowy już istnieje. Czy chcesz utracić całą jego zawartość??"));
    EXPECT_EQ(craft::ReadFile(target), QByteArray("mine"));

    const QList<std::tuple<QString, QString, QString, QString>> guards = {
        {cab + "x", "Kontrahenci.dat", target, "Plik nie istnieje!"},
        {cab, "", target, "Nie podano nazwy pliku!"},
        {cab, "Kontrahenci.dat", "", "Nie podano lokalizacji docelowej!"},
        {cab, "Rivazedur.dat", CurrentTestRoot().File("r.dat"), "Nie znalazłem pliku Rivazedur.dat"},
    };
    for (const auto& [c, name, to, text] : guards) {
        try {
            RestoreOneFile(c, name, to);
            ADD_FAILURE() << text.toStdString();
        } catch (const ZunError& e) {
            EXPECT_TRUE(e.Text().contains(text)) << e.Text().toStdString();
        }
    }
}

TEST_F(Restore, MergeExtractsTheBaseWhereTheUserWants)
{
    WriteBase(3, {"u"});
    const QString cab = BackupOf({3});
    const QString target = CurrentTestRoot().File("Pulpit/użytkownicy z kopii.dat");
    Dialogs().Answer(target);
    EXPECT_EQ(ExtractBaseForMerge(cab, "Użytkownicy.dat"), target);
    EXPECT_EQ(Dialogs().History()[0].caption, "Gdzie wypakować ten plik?");
    EXPECT_EQ(craft::ReadFile(target), craft::ReadFile(DataFolder() + "Użytkownicy.dat"));
    Dialogs().Answer(ScriptedDialogs::Cancel{});
    EXPECT_TRUE(ExtractBaseForMerge(cab, "Użytkownicy.dat").isEmpty());
}

TEST_F(Restore, FromTheListAsksMakesACopyFirstAndOpensTheRestoreWindow)
{
    WriteBase(3, {"a"});
    const QString cab = BackupOf({3}, "zunKopiaZapasowa_lista.zun");
    QString opened;
    SetRestoreWindow([&](const QString& path) { opened = path; return true; });
    Dialogs().Yes();  // try to restore? (the copy's report and the closing notice need only OK)
    RestoreFromBackupList(cab, true);
    EXPECT_EQ(opened, cab);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(LargeCopiesIn(BackupFolder()).size(), 1);
    EXPECT_THROW(RestoreFromBackupList(cab + ".brak", true), ZunError);
}

// A kill at any moment of a restore leaves the old file or the new one, never neither.
TEST_F(Restore, KilledRestoreLeavesTheOldOrTheNewFile)
{
    const QString users = WriteBase(3, QStringList(300, "z kopii"));
    const QString cab = BackupOf({3});
    const QByteArray fromCopy = craft::ReadFile(users);
    for (const char* point : {"restore-files-checked", "restore-copies-made", "restore-file-replaced"}) {
        SCOPED_TRACE(point);
        WriteBase(3, {"bieżący"});
        const QByteArray current = craft::ReadFile(users);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VENDROLA_ROOT", CurrentTestRoot().Path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VENDROLA_FAULT_POINT", point);
        child.setProcessEnvironment(env);
        child.start(VENDROLA_CLI, {"backup", "restore", cab, "Użytkownicy.dat", "--force"});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        const QByteArray after = craft::ReadFile(users);
        EXPECT_EQ(after, QString(point) == "restore-file-replaced" ? fromCopy : current);
    }
}
