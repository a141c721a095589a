// vendrola-cli backup and dataset: large copies, restoring one file, data sets, without questions.
#include "CliCommand.h"

#include "backup/BackupSettings.h"
#include "backup/LargeCopy.h"
#include "backup/Restore.h"
#include "platform/Cabinet.h"
#include "platform/FileErrors.h"
#include "storage/BaseKinds.h"
#include "storage/DataSet.h"
#include "storage/ReplaceFromCabinet.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"

#include <QFileInfo>

void RegisterBaseReaders();  // ExportCommand.cpp

namespace {
int Backup(const QStringList& args);
int DataSet(const QStringList& args);

CliCommand backupCommand{"backup", "backup make [--out PLIK] | backup list PLIK | backup restore PLIK NAZWA [--to ŚCIEŻKA] [--force]",
                         "Kopie zapasowe: robi dużą kopię baz, wypisuje pliki kopii, odtwarza jeden plik", Backup};
CliCommand dataSetCommand{"dataset", "dataset write PLIK | dataset read PLIK",
                          "Zapisuje bazy do zestawu danych albo odtwarza je z zestawu", DataSet};

int Make(QStringList args)
{
    const QString out = TakeOption(args, "--out");
    if (!args.isEmpty())
        return UsageError(backupCommand);
    SetCommandLineTask(true);
    LoadBackupSettings();
    const QString path = out.isEmpty() ? LargeCopyName() : QFileInfo(out).absoluteFilePath();
    const LargeCopyResult result = BuildLargeCopy(path, LargeCopyFiles(QString(), false));
    if (!result.built) {
        ErrLine("Nie udało się wykonać kopii zapasowej: " + result.error);
        return 1;
    }
    OutLine(result.path);
    for (const QString& name : result.names)
        OutLine(name);
    return 0;
}

int List(const QStringList& args)
{
    if (args.size() != 1)
        return UsageError(backupCommand);
    Cabinet cabinet;
    QString error;
    if (!cabinet.Load(args[0], &error)) {
        ErrLine(error);
        return 1;
    }
    for (const CabinetEntry& entry : cabinet.Files()) {
        const QString target = entry.safeName ? CurrentPathOfFile(entry.name) : QString();
        OutLine(entry.name + "\t" + QString::number(entry.size) + "\t" + entry.time.toString("yyyy-MM-dd hh:mm:ss") + "\t" +
                RegistryNameOfFile(entry.name) + "\t" + target);
    }
    return 0;
}

int RestoreCommand(QStringList args)
{
    const QString to = TakeOption(args, "--to");
    const bool force = TakeFlag(args, "--force");
    if (args.size() != 2)
        return UsageError(backupCommand);
    const QString& cabinetPath = args[0];
    const QString& name = args[1];
    Cabinet cabinet;
    QString error;
    if (!cabinet.Load(cabinetPath, &error)) {
        ErrLine(error);
        return 1;
    }
    const int index = cabinet.Find(name);
    if (index < 0) {
        ErrLine("Nie znalazłem pliku " + name + " w archiwum " + cabinetPath);
        return 1;
    }
    const CabinetEntry& entry = cabinet.Files()[index];
    const QString target = to.isEmpty() ? (entry.safeName ? CurrentPathOfFile(entry.name) : QString()) : to;
    if (target.isEmpty()) {
        ErrLine("Plik " + name + " nie jest plikiem programu: podaj --to ŚCIEŻKA");
        return 1;
    }
    const QFileInfo existing(target);
    // Times in a cabinet keep two-second steps.
    if (!force && existing.exists() && entry.time.isValid() && existing.lastModified() > entry.time.addSecs(2)) {
        ErrLine("Plik docelowy " + target + " jest nowszy niż plik w archiwum (" + entry.time.toString("yyyy-MM-dd hh:mm:ss") +
                "); użyj --force, aby go zastąpić");
        return 1;
    }
    // Checked whole (a base as a base of its kind) before it replaces the target, after its small copy.
    RegisterBaseReaders();
    if (!ReplaceFromCabinet(cabinet, {{entry.name, target}}, &error)) {
        ErrLine(error + "\nPlik " + target + " pozostał bez zmian.");
        return 1;
    }
    OutLine(QFileInfo(target).absoluteFilePath() + "\t" + QString::number(entry.size));
    return 0;
}

int Backup(const QStringList& argsIn)
{
    QStringList args = argsIn;
    if (args.isEmpty())
        return UsageError(backupCommand);
    const QString verb = args.takeFirst();
    if (verb == "make")
        return Make(args);
    if (verb == "list")
        return List(args);
    if (verb == "restore")
        return RestoreCommand(args);
    return UsageError(backupCommand);
}

void OpenBasesQuietly()
{
    SetCommandLineTask(true);
    RegisterBaseReaders();
    OpenStartupBases();
}

int DataSet(const QStringList& args)
{
    if (args.size() != 2 || (args[0] != "write" && args[0] != "read"))
        return UsageError(dataSetCommand);
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    OpenBasesQuietly();
    if (args[0] == "write") {
        const QStringList files = DataSetFiles();
        QString error;
        if (files.isEmpty() || !BuildCabinet(path, files, {}, &error)) {
            ErrLine("Nie udało się zapisać zestawu danych " + path + ": " + (files.isEmpty() ? "brak plików baz" : error));
            CloseAllBases();
            return 1;
        }
        OutLine(path);
        for (const QString& f : files)
            OutLine(QFileInfo(f).fileName());
        CloseAllBases();
        return 0;
    }
    const QString obstacle = ReadObstacle(path);
    if (!obstacle.isEmpty()) {
        ErrLine(ReadErrorText(path, obstacle));
        return 1;
    }
    // All or nothing: a set that fails anywhere raises its reason, and neither a base nor the
    // active set changes.
    const DataSetRestore result = RestoreDataSet(path, false);
    OutLine("Odczytano zestaw danych " + path);
    OutLine(QString("- baz odczytanych: %1, brakowało %2 baz.").arg(result.read).arg(result.missing));
    if (result.failed > 0)
        OutLine(QString("- baz, których nie udało się odtworzyć: %1.").arg(result.failed));
    // As in the program: once read, the set becomes the active one, a large backup never does.
    InitDataSets();
    SetActiveDataSet(IsBackupCabinetName(path) ? QString() : path);
    CloseAllBases();
    return result.failed == 0 && result.read > 0 ? 0 : 1;
}
}  // namespace
