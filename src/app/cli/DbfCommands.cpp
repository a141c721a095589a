// "dbf-fields" and "dbf-import": persons from a dBase table, as the import wizard takes them.
#include "CliCommand.h"

#include "platform/WriterLock.h"

#include "persons/DbfImport.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "storage/BaseKinds.h"
#include "storage/ZunList.h"

#include <QFileInfo>

void RegisterBaseReaders();  // ExportCommand.cpp

namespace {
int Fields(const QStringList& args);
int Import(const QStringList& args);

// The wizard's messages as the command's errors (exit code 1), without their marker.
template <typename Work>
int Guarded(Work work)
{
    try {
        return work();
    } catch (const ZunError& e) {
        ErrLine(e.Text().startsWith('%') ? e.Text().mid(1) : e.Text());
        return 1;
    }
}

const CliCommand dbfFields{"dbf-fields", "dbf-fields PLIK_DBF",
                           "Wypisuje dziewięć danych importu z tabeli dBase z polami wybranymi na start "
                           "(podpis, tabulator, pole) i liczbę rekordów",
                           Fields};
const CliCommand dbfImport{"dbf-import",
                           "dbf-import PLIK_DBF PLIK_BAZY [--map KLUCZ=POLE]... [--cp852] [--mazovia] [--case] "
                           "[--dry-run]",
                           "Importuje osoby z tabeli dBase do bazy (KLUCZ: imie, firma, adres, kod, miasto, nip, "
                           "telefon, faks, konto; POLE - to brak pola); --dry-run wypisuje tylko wiersze",
                           Import};

int Fields(const QStringList& args)
{
    if (args.size() != 1)
        return UsageError(dbfFields);
    return Guarded([&] {
        DbfImport import;
        import.file = args[0];
        import.OpenTable();
        const QStringList entries = import.ChoiceEntries();
        for (int i = 0; i < kDbfMappingCount; ++i)
            OutLine(QString::fromUtf8(DbfMappings()[i].caption) + "\t" + entries[import.choices[i]]);
        OutLine("rekordy: " + QString::number(import.Table().records.size()));
        return 0;
    });
}

// "KEY=FIELD" into the import's choices; false for an unknown key or field.
bool ApplyMap(DbfImport& import, const QString& map)
{
    const int equals = int(map.indexOf('='));
    const int mapping = DbfMappingOfKey(map.left(equals));
    if (equals < 0 || mapping < 0)
        return false;
    const QString field = map.mid(equals + 1);
    if (field == "-") {
        import.choices[mapping] = 0;
        return true;
    }
    const QStringList entries = import.ChoiceEntries();
    for (int e = 1; e < entries.size(); ++e) {
        if (entries[e].compare(field, Qt::CaseInsensitive) == 0) {
            import.choices[mapping] = e;
            return true;
        }
    }
    ErrLine("W tabeli nie ma pola " + field);
    return false;
}

int Import(const QStringList& argsIn)
{
    QStringList args = argsIn;
    QStringList maps;
    for (QString map; !(map = TakeOption(args, "--map")).isEmpty();)
        maps << map;
    DbfImport import;
    import.conversion.cp852 = TakeFlag(args, "--cp852");
    import.conversion.mazovia = TakeFlag(args, "--mazovia");
    import.conversion.recase = TakeFlag(args, "--case");
    const bool dryRun = TakeFlag(args, "--dry-run");
    if (args.size() != 2 || args.contains("--map"))
        return UsageError(dbfImport);
    return Guarded([&] {
        import.file = args[0];
        import.OpenTable();
        for (const QString& map : maps)
            if (!ApplyMap(import, map))
                return UsageError(dbfImport);
        import.RequireChoice();
        const QList<DbfRow> rows = import.BuildRows();
        if (dryRun) {
            for (int r = 0; r < rows.size(); ++r)
                OutLine(QString::number(r + 1) + "\t" + QStringList(rows[r].begin(), rows[r].end()).join('\t'));
            return 0;
        }
        if (rows.isEmpty())
            RaiseUserError("Nie ma czego importować!");
        RegisterBaseReaders();
        SetCommandLineTask(true);
        const QString baseFile = args[1];
        LockFolderForThisRun(FolderOfFile(baseFile));
        std::unique_ptr<tZunList> base = MakeBaseListForFile(baseFile, -1);
        QString error;
        if (QFileInfo::exists(baseFile) && !base->ParseFile(baseFile, &error))
            RaiseUserError("Nie udało się odczytać pliku " + baseFile + (error.isEmpty() ? "" : ": " + error));
        const int count = AppendDbfRows(*base, rows);
        LastStorageError().clear();
        if (!base->SaveToFile(baseFile, true))
            RaiseUserError("Nie udało się zapisać pliku " + baseFile +
                           (LastStorageError().isEmpty() ? QString() : ": " + LastStorageError()));
        OutLine("Ilość zaimportowanych danych: " + QString::number(count));
        return 0;
    });
}
}  // namespace
