/*
 * Checks the table of base kinds and the path each kind's file is given: resolving it from the
 * registry, falling back to the data folder, searching for a misplaced file, mapping file names
 * back to kinds, and moving every base to another folder. Registry stores 1 and 2 are read and
 * written under kBasePathsKey, and the answers queued in Script() reply to the dialogs in the
 * order they are asked. Paths inside the root folder are kept relative to it, which is why the
 * last test switches the root to a copy and back.
 */
#include "StorageFixture.h"

#include "platform/Clock.h"
#include "platform/RootFolder.h"
#include "platform/Registry.h"
#include "platform/Settings.h"
#include "storage/GenericItem.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// Joins the n-th recorded warning's heading and body with CRLF; a warning with an empty body gives
// its heading alone.
QString Said(int n)
{
    const auto& w = Script().History().at(n).warning;
    return w.body.isEmpty() ? w.heading : w.heading + "\r\n" + w.body;
}
}  // namespace

using BaseKinds = StorageTest;

TEST_F(BaseKinds, KindTable)
{
    // One row per kind: its registry name, its default file name and whether it counts as a
    // reference kind.
    struct Case {
        int kind;
        const char* registryName;
        const char* fileName;
        bool reference;
    };
    // The last row expects kind 5 to have neither a registry name nor a default file name.
    const Case cases[] = {
        {0, "tts_Brak", "ttsBrak.dat", true},
        {3, "tts_Uzytkownicy", "Użytkownicy.dat", false},
        {9, "tts_Kody_Pocztowe", "Kody.dat", true},
        {29, "tts_Zbiorowka", "zbiorówka.dat", false},
        {32, "tts_TypowiKontrahenci", "Typowi kontrahenci.dat", true},
        {33, "tts_Ravavurev", "Rivazedur.dat", false},
        {43, "tts_StaleTrasy", "Stałe trasy.dat", false},
        {5, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(BaseKind(c.kind).registryName, QString::fromUtf8(c.registryName));
        EXPECT_EQ(DefaultFileNameOfKind(c.kind), QString::fromUtf8(c.fileName));
        EXPECT_EQ(IsReferenceKind(c.kind), c.reference);
    }
    // Counts over every kind from 0 to kBaseKindCount - 1, so changing the reference flag of any
    // kind changes the expected total of 8.
    int references = 0;
    for (int k = 0; k < kBaseKindCount; ++k)
        references += IsReferenceKind(k);
    EXPECT_EQ(references, 8);
}

TEST_F(BaseKinds, ResolveFallsBackToTheDataFolderAndRemembers)
{
    // The registry names a deleted folder: the data folder and the default name are used.
    WriteRegString(1, kBasePathsKey, "tts_Ravavurev", CurrentTestRoot().Path() + "/usunięty/stary.dat");
    // With the last argument false and the registered file missing, the result is the data folder
    // plus the default name, and no question is asked (the history stays empty).
    const QString path = ResolveBasePath(33, QString(), false);
    EXPECT_EQ(path, DataFolder() + "Rivazedur.dat");
    // The resolved path is kept, so BasePath returns it without resolving again.
    EXPECT_EQ(BasePath(33), path);
    // Remembered relative to the root folder, so that a copied root keeps to its own files.
    EXPECT_EQ(ReadRegString(1, kBasePathsKey, "tts_Ravavurev", ""), "dane/Rivazedur.dat");
    EXPECT_EQ(ReadRegString(2, kBasePathsKey, "tts_Ravavurev", ""), "dane/Rivazedur.dat");

    // An existing file named by the local machine wins over the configured name.
    const QString elsewhere = CurrentTestRoot().Path() + "/inne/moje.dat";
    WriteFile(elsewhere, QByteArray(6, '\0'));
    WriteRegString(2, kBasePathsKey, "tts_Kontrahenci", elsewhere);
    // The path passed as the second argument is not returned, because store 2 names a file that
    // exists.
    EXPECT_EQ(ResolveBasePath(2, DataFolder() + "x.dat", true), elsewhere);
    EXPECT_TRUE(Script().History().isEmpty());
}

TEST_F(BaseKinds, MissingFileFoundElsewhereIsOffered)
{
    // The file sits in a subfolder of the data folder, not where the default name points, so only
    // the search enabled by the last argument true finds it.
    const QString found = DataFolder() + "stare/Rivazedur.dat";
    WriteFile(found, QByteArray(6, '\0'));
    for (bool take : {false, true}) {
        SCOPED_TRACE(take);
        // Each round clears the history and, at its end, the remembered paths in both stores, so
        // the second round resolves afresh instead of reusing the first round's result.
        Script().Clear();
        take ? Script().Yes() : Script().No();
        const QString path = ResolveBasePath(33, QString(), true);
        // Yes opens the found file; No falls back to the default place for a new, empty base.
        EXPECT_EQ(path, take ? found : DataFolder() + "Rivazedur.dat");
        ASSERT_EQ(Script().History().size(), 1);
        EXPECT_EQ(Said(0), found + ": Znalazłem plik z danymi. Czy mam go otworzyć?\r\n"
                                   "Ten plik znajduje się w nieoczekiwanej lokalizacji. Prawdopodobnie jednak "
                                   "zawiera potrzebne dane.\r\nNaciśnij OK, aby otworzyć tę bazę. Naciśnij Anuluj, "
                                   "aby zostawić ten plik w spokoju i wybrać inną lokalizację dla nowej, pustej bazy.");
        DeleteRegKey(1, kBasePathsKey);
        DeleteRegKey(2, kBasePathsKey);
    }
}

TEST_F(BaseKinds, SeveralFilesFoundArePickedFromAList)
{
    const QString a = DataFolder() + "a/Kody.dat";
    const QString b = RootFolder() + "/Dokumenty/Kody.dat";
    WriteFile(a, QByteArray(6, '\0'));
    // Two candidates in different places (6 and 7 bytes long) make a pick list appear first, then
    // the confirming question, hence two history entries; Answer(1) picks the second line.
    WriteFile(b, QByteArray(7, '\0'));
    Script().Answer(1).Yes();
    const QString path = ResolveBasePath(9, QString(), true);
    ASSERT_EQ(Script().History().size(), 2);
    const auto& pick = Script().History().at(0);
    EXPECT_EQ(pick.kind, "pick");
    EXPECT_EQ(pick.caption, "Wybierz plik, który chcesz użyć!");
    EXPECT_EQ(pick.text, "Pliki baz danych");
    ASSERT_EQ(pick.lines.size(), 2);
    // The first CRLF-separated line of an entry carries a 5-character prefix before the path,
    // which mid(5) drops; the order of the candidates is not fixed, so either path is accepted.
    const QString chosen = pick.lines[1].section("\r\n", 0, 0).mid(5);
    EXPECT_TRUE(chosen == a || chosen == b);
    EXPECT_TRUE(pick.lines[1].contains("\r\nzajmuje "));
    EXPECT_TRUE(pick.lines[1].contains("\r\nostatnio zapisany: "));
    EXPECT_EQ(path, chosen);

    // Cancelling the list gives no candidate: the default place is used.
    Script().Clear();
    DeleteRegKey(1, kBasePathsKey);
    DeleteRegKey(2, kBasePathsKey);
    Script().Answer(ScriptedDialogs::Cancel{});
    EXPECT_EQ(ResolveBasePath(9, QString(), true), DataFolder() + "Kody.dat");
}

TEST_F(BaseKinds, FileNamesToKindsAndPaths)
{
    struct Case {
        const char* name;
        int kind;
        const char* registryName;
    };
    // Matching ignores the folder and letter case, as the second and third rows show; an unknown
    // name gives kind 0 and the marker text, the same kind as the ttsBrak.dat file.
    const Case cases[] = {
        {"Rivazedur.dat", 33, "tts_Ravavurev"},
        {"/gdzies/RIVAZEDUR.DAT", 33, "tts_Ravavurev"},
        {"użytkownicy.dat", 3, "tts_Uzytkownicy"},
        {"ttsBrak.dat", 0, "tts_Brak"},
        {"inny.dat", 0, "(nieznany plik!)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KindOfFile(QString::fromUtf8(c.name)), c.kind);
        EXPECT_EQ(RegistryNameOfFile(QString::fromUtf8(c.name)), QString::fromUtf8(c.registryName));
    }
    // A kind whose file was moved under another name is found by its current name.
    BasePath(33) = CurrentTestRoot().Path() + "/inne/Podróże.dat";
    EXPECT_EQ(KindOfFile("podróże.dat"), 33);
    EXPECT_EQ(KindOfFile("Rivazedur.dat"), 0);
    EXPECT_EQ(CurrentPathOfFile("Podróże.dat"), BasePath(33));
    EXPECT_EQ(CurrentPathOfFile("Kontrahenci.dat"), DataFolder() + "Kontrahenci.dat");
    // Files that are not bases are also found: the shared ini file and a file in the root folder;
    // an unknown name gives an empty path.
    EXPECT_EQ(CurrentPathOfFile("zun.ini"), SharedIniPath());
    EXPECT_EQ(CurrentPathOfFile("wyjatki.nip"), RootFolder() + "/wyjatki.nip");
    EXPECT_EQ(CurrentPathOfFile("inny.dat"), QString());
}

TEST_F(BaseKinds, MoveBasesMovesEachFileOnConfirmation)
{
    const QString target = CurrentTestRoot().Path() + "/nowe";
    QDir().mkpath(target);
    WriteFile(Data("Kontrahenci.dat"), QByteArray(6, '\0'));
    WriteFile(Data("Rivazedur.dat"), QByteArray(6, '\0'));
    tZunList trips;
    // The list opened before the move must follow its file, which is checked through its FileName
    // afterwards.
    trips.OpenBase(33);
    // Start: the general question; then one per used kind. Only the first two files exist; say yes
    // to every question.
    int kinds = 0;
    // One yes for the general question, then one for each used kind, whether or not its file
    // exists; the history must hold exactly 1 + kinds entries.
    for (int k = 0; k < kBaseKindCount; ++k)
        kinds += IsUsedKind(k);
    Script().Yes();
    for (int k = 0; k < kinds; ++k)
        Script().Yes();
    MoveBases(target);
    EXPECT_EQ(Script().History().size(), 1 + kinds);
    EXPECT_EQ(Script().History().at(0).warning.heading, "Czy przenieść wszystkie bazy do tego katalogu?");
    EXPECT_TRUE(QFileInfo::exists(target + "/Kontrahenci.dat"));
    EXPECT_TRUE(QFileInfo::exists(target + "/Rivazedur.dat"));
    EXPECT_FALSE(QFileInfo::exists(Data("Rivazedur.dat")));
    EXPECT_EQ(trips.FileName, target + "/Rivazedur.dat");
    EXPECT_EQ(BasePath(2), target + "/Kontrahenci.dat");
    EXPECT_EQ(ReadRegString(1, kBasePathsKey, "tts_Kontrahenci", ""), "nowe/Kontrahenci.dat");
    const auto& perFile = Script().History().at(1).warning;
    // The per-file question's key joins DayNumber of the fixture's day divided by 10, a fixed
    // prefix and the target folder with a trailing slash.
    EXPECT_EQ(perFile.key, QString::number(DayNumber(QDate(2024, 3, 15)) / 10) + "przenies_" + target + "/");
    // A base whose file did not exist is written to the new folder at its next save.
    EXPECT_EQ(ReadRegString(1, kBasePathsKey, "tts_Miasta", ""), "nowe/Miasta.dat");

    // A target folder that does not exist makes MoveBases throw ZunError.
    EXPECT_THROW(MoveBases(CurrentTestRoot().Path() + "/brak"), ZunError);
}

TEST_F(BaseKinds, ACopiedRootWorksOnItsOwnFiles)
{
    // The original root remembers its contractors' base.
    WriteFile(Data("Kontrahenci.dat"), QByteArray(6, '\0'));
    {
        // The inner scope ends the list before the root is copied.
        tZunList contractors;
        contractors.OpenBase(2);
    }
    const QString original = CurrentTestRoot().Path();
    const QByteArray before = ReadFile(Data("Kontrahenci.dat"));

    // The whole root is copied elsewhere and the program started on the copy.
    QTemporaryDir copy;
    // Only the data and registry folders are copied, files only.
    for (const QString sub : {"dane", "rejestr"}) {
        QDir().mkpath(copy.filePath(sub));
        for (const QString& name : QDir(original + "/" + sub).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(original + "/" + sub + "/" + name, copy.filePath(sub + "/" + name)));
    }
    // The cached registry stores and base paths are dropped around the root switch, so that
    // opening kind 2 resolves the copy's stored relative path against the new root, as the next
    // check confirms.
    ForgetRegistryStores();
    SetRootFolder(copy.path());
    ForgetBasePaths();
    {
        tZunList contractors;
        contractors.OpenBase(2);
        EXPECT_EQ(contractors.FileName, copy.path() + "/dane/Kontrahenci.dat");
        // Adding a record and saving changes the copy's file, so its bytes can be compared with
        // the untouched original.
        contractors.Add(std::make_unique<TzunGenericItem>());
        EXPECT_TRUE(contractors.Save());
    }
    EXPECT_EQ(ReadFile(original + "/dane/Kontrahenci.dat"), before);  // the original is never touched
    EXPECT_NE(ReadFile(copy.filePath("dane/Kontrahenci.dat")), before);

    // A path outside the root stays as it is; inside, it is kept relative.
    EXPECT_EQ(PathForStore("/gdzie/indziej/Kontrahenci.dat"), "/gdzie/indziej/Kontrahenci.dat");
    EXPECT_EQ(PathForStore(copy.path() + "/dane/Kontrahenci.dat"), "dane/Kontrahenci.dat");
    // A path sharing the root's text as a prefix, but in a sibling folder, must stay absolute;
    // matching on the text alone would wrongly make it relative.
    EXPECT_EQ(PathForStore(copy.path() + "2/dane/x.dat"), copy.path() + "2/dane/x.dat");  // a sibling, not inside
    EXPECT_EQ(PathFromStore("dane/Kontrahenci.dat"), copy.path() + "/dane/Kontrahenci.dat");
    EXPECT_EQ(PathFromStore("/gdzie/x.dat"), "/gdzie/x.dat");
    // An empty stored path stays empty rather than becoming the root folder.
    EXPECT_EQ(PathFromStore(""), "");

    // The original root is restored so that the rest of the run works on it again.
    ForgetRegistryStores();
    SetRootFolder(original);
}
