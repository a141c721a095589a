// "persons", "persons-import", "merge" and "dedupe": the person bases as the person database
// window, its table view and the database editor handle them.
#include "CliCommand.h"
#include "CliFiles.h"

#include "persons/Clones.h"
#include "persons/DatabaseTabs.h"
#include "persons/MergeBase.h"
#include "persons/PersonBases.h"
#include "persons/PersonLine.h"
#include "persons/PersonLists.h"
#include "persons/PersonSort.h"
#include "persons/PersonTable.h"
#include "platform/Errors.h"
#include "platform/FileErrors.h"
#include "storage/BaseKinds.h"
#include "platform/WriterLock.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QFileInfo>
#include <QSaveFile>

void RegisterBaseReaders();  // ExportCommand.cpp

namespace {
// The base file read whole; a user-facing error when it cannot be.
std::unique_ptr<tZunList> ReadBase(const QString& file, bool mayBeMissing = false)
{
    RegisterBaseReaders();
    SetCommandLineTask(true);
    // Read and written by this run alone: another writer's change waits for it or comes first.
    LockFolderForThisRun(FolderOfFile(file));
    std::unique_ptr<tZunList> list = MakeBaseListForFile(file, -1);
    if (mayBeMissing && !QFileInfo::exists(file)) {
        list->FileName = file;
        return list;
    }
    QString error;
    if (!QFileInfo(file).isFile() || !list->ParseFile(file, &error))
        throw ZunError("Nie udało się odczytać pliku " + file + (error.isEmpty() ? QString() : ": " + error));
    return list;
}

// Writes the list to its file; a user-facing error with the reason when it could not.
void SaveBase(tZunList& list)
{
    LastStorageError().clear();
    if (!list.SaveToFile(list.FileName, true))
        throw ZunError("Nie udało się zapisać pliku " + list.FileName +
                       (LastStorageError().isEmpty() ? QString() : ": " + LastStorageError()));
}

void WriteFile(const QString& file, const QByteArray& bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw ZunError("Nie udało się zapisać pliku " + file + ": " + WriteFailure(file));
}

int Persons(const QStringList& argsIn);
int PersonsImport(const QStringList& args);
int Merge(const QStringList& args);
int Dedupe(const QStringList& args);

const CliCommand persons{"persons", "persons PLIK_BAZY [--sort KLUCZ]",
                         "Wypisuje osoby z bazy, po jednej w wierszu: 22 pola wiersza CSV rozdzielone tabulatorem "
                         "(KLUCZ: nazwa pola lub porządku sortowania, np. NIP, Nazwa, Miejscowość)",
                         Persons};
const CliCommand personsImport{"persons-import", "persons-import PLIK_BAZY PLIK_CSV",
                               "Dopisuje do bazy osoby z pliku CSV (jak import w tabeli) i wypisuje ich liczbę",
                               PersonsImport};
const CliCommand merge{"merge", "merge PLIK_BAZY INNY_PLIK",
                       "Dodaje do bazy pozycje innego pliku tej bazy, pomijając duplikaty (jak edytor baz danych)",
                       Merge};
const CliCommand dedupe{"dedupe", "dedupe PLIK_BAZY --removed PLIK_WYNIKOWY",
                        "Usuwa zbędne klony osób; usunięte zapisuje w PLIK_WYNIKOWY jako wiersze CSV", Dedupe};

int Persons(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString keyName = TakeOption(args, "--sort");
    if (args.size() != 1 || (argsIn.contains("--sort") && keyName.isEmpty()))
        return UsageError(persons);
    int key = -1;
    if (!keyName.isEmpty() && (key = FindPersonSortKey(keyName)) < 0) {
        ErrLine("Nieznany klucz sortowania: " + keyName + " (dostępne: " + PersonSortFieldNames() + ")");
        return 1;
    }
    std::unique_ptr<tZunList> list = ReadBase(args[0]);
    if (key >= 0)
        SortPersons(*list, key);  // only what is printed; the file stays as it is
    for (const tZunItem* person : PersonsOf(*list))
        OutLine(PersonLine(DaneOf(*person)));
    return 0;
}

int PersonsImport(const QStringList& args)
{
    if (args.size() != 2)
        return UsageError(personsImport);
    QByteArray bytes;
    if (!ReadInputFile(args[1], kPersonLinesFileLimit, bytes))
        return 1;
    std::unique_ptr<tZunList> list = ReadBase(args[0], true);
    const int added = AppendPersonLines(*list, bytes);
    if (added == 0) {
        ErrLine("Plik " + args[1] + " nie zawiera żadnej osoby.");
        return 1;
    }
    SaveBase(*list);
    OutLine(QString::number(added));
    return 0;
}

// The tab whose base the file is: by its name, else the contractors (a copy under another name).
const DatabaseTab& TabOfFile(const QString& file)
{
    const DatabaseTab* tab = DatabaseTabOfKind(KindOfFile(file));
    return tab && !tab->foreignText.isEmpty() ? *tab : *DatabaseTabOfKind(kContractorsKind);
}

int Merge(const QStringList& args)
{
    if (args.size() != 2)
        return UsageError(merge);
    std::unique_ptr<tZunList> list = ReadBase(args[0]);
    const MergeOutcome outcome = MergeBaseFile(*list, TabOfFile(args[0]), args[1], false);
    if (outcome.after != outcome.before)
        SaveBase(*list);
    OutLine(outcome.message);
    return 0;
}

int Dedupe(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString removedFile = TakeOption(args, "--removed");
    if (args.size() != 1 || removedFile.isEmpty())
        return UsageError(dedupe);
    std::unique_ptr<tZunList> list = ReadBase(args[0]);
    CloneRemoval removal = TakeOutClones(*list);
    if (removal.removed.empty()) {
        ErrLine("Nie było klonów.");
        return 1;
    }
    // The removed persons are kept safe before the base loses them.
    QList<const tZunItem*> removed;
    for (const auto& entry : removal.removed)
        if (const auto* person = dynamic_cast<const tZunItem*>(entry.second.get()))
            removed << person;
    WriteFile(removedFile, PersonLinesText(removed));
    SaveBase(*list);
    OutLine(CloneCountsText(removal.before, removal.after));
    return 0;
}
}  // namespace
