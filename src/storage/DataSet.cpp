#include "storage/DataSet.h"

#include "platform/Cabinet.h"
#include "platform/Dialogs.h"
#include "platform/FileErrors.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/Settings.h"
#include "platform/ShellFolders.h"
#include "storage/BaseFilesFrozen.h"
#include "storage/BaseKinds.h"
#include "storage/CompanionFiles.h"
#include "storage/ReplaceFromCabinet.h"
#include "storage/ZunList.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString g_activeDataSet;
DataSetHooks g_hooks;

void Rebuild()
{
    if (g_hooks.rebuildWindows)
        g_hooks.rebuildWindows();
}

QString PathOfBase(const tZunList& base)
{
    return base.FileName.isEmpty() ? BasePath(base.BaseKind) : base.FileName;
}

QList<tZunList*> OrdinaryBases()
{
    QList<tZunList*> bases;
    for (tZunList* base : OpenBases()) {
        if (!IsReferenceKind(base->BaseKind))
            bases.append(base);
    }
    return bases;
}

FileDialogRequest DataSetDialog(const QString& caption)
{
    return FileDialogRequest{caption, ProgramFolder(), ProgramFolder() + kDataSetDefaultName, kDataSetFilter};
}
}  // namespace

void SetDataSetHooks(DataSetHooks hooks) { g_hooks = std::move(hooks); }

void InitDataSets()
{
    g_activeDataSet = ReadSetting(kDataSetSection, kDataSetValue, QString());
    SetDataSetWriter(WriteDataSet);
}

QString ActiveDataSet() { return g_activeDataSet; }

QString DataSetCaption()
{
    if (!g_activeDataSet.isEmpty() && QFileInfo(g_activeDataSet).isFile())
        return ApplicationTitle() + "    [" + QFileInfo(g_activeDataSet).fileName() + "]";
    return ApplicationTitle();
}

bool SetActiveDataSet(const QString& path)
{
    g_activeDataSet = path;
    WriteSetting(kDataSetSection, kDataSetValue, path);
    if (g_hooks.setMainCaption)
        g_hooks.setMainCaption(DataSetCaption());
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool IsBackupCabinetName(const QString& path)
{
    return QFileInfo(path).fileName().startsWith("zunKopia", Qt::CaseInsensitive);
}

QStringList DataSetFiles()
{
    QStringList files;
    QStringList names;
    for (tZunList* base : OrdinaryBases()) {
        const QString path = PathOfBase(*base);
        const QString name = QFileInfo(path).fileName().toLower();
        if (!path.isEmpty() && QFileInfo(path).isFile() && !names.contains(name)) {
            files.append(path);
            names.append(name);
        }
    }
    // Files beside the bases that belong to the data (the journal's archives).
    for (const QString& path : CompanionFiles())
        if (!names.contains(QFileInfo(path).fileName().toLower())) {
            files.append(path);
            names.append(QFileInfo(path).fileName().toLower());
        }
    return files;
}

bool WriteDataSet()
{
    if (BaseFilesFrozen())
        return false;
    bool written = true;
    if (!g_activeDataSet.isEmpty()) {
        ShowStatus("Zapisuję zestaw " + g_activeDataSet);
        CursorScope hourglass(-1);
        QString error;
        written = BuildCabinet(g_activeDataSet, DataSetFiles(), [](qint64 done, qint64 total) { ShowProgress(done, total); },
                               &error);
        if (!written)
            ProgramLog("CABBER: Nie udało się zapisać zestawu danych " + g_activeDataSet + ": " + error);
    }
    SetActiveDataSet(g_activeDataSet);  // remembers it and shows its name once the file exists
    return written;
}

bool CloseDataSet()
{
    if (g_hooks.otherProgramsRunning && g_hooks.otherProgramsRunning())
        RaiseUserError("Nie mogę przełączyć zestawu danych, gdy są uruchomione inne programy korzystające z tych danych. Zamknij je wszystkie!");
    if (!g_activeDataSet.isEmpty()) {
        if (!Warn("Czy chcesz zamknąć ten zestaw danych?\r\nObecne dane zostaną zapisane w zestawie.\r\n" + g_activeDataSet))
            return false;
    } else {
        if (!Warn("Czy chcesz zmienić zestaw danych?\r\nObecne dane zostaną zachowane w specjalnym skompresowanym "
                  "zestawie danych, z którego będziesz mógł później z powrotem je odczytać."))
            return false;
        const QString path = Dialogs().SaveFileName(DataSetDialog("Zapisz zestaw danych"));
        if (path.isEmpty())
            RaiseUserError("Zapisz zestaw danych: Nie wybrano lokalizacji.");
        // The new set is written at once below, so that the switch that follows never starts
        // from data that is in no set.
        SetActiveDataSet(path);
    }
    if (!SaveAllBases())
        return false;
    ProgramLog("CABBER: Zamykamy zestaw danych " + g_activeDataSet);
    return true;
}

DataSetRestore RestoreDataSet(const QString& path, bool confirm)
{
    DataSetRestore result;
    ProgramLog("CABBER: Odtwarzamy zestaw danych " + path);
    Cabinet cabinet;
    QString error;
    const QList<tZunList*> bases = OrdinaryBases();
    int known = 0;
    if (cabinet.Load(path, &error)) {
        for (tZunList* base : bases)
            known += cabinet.Find(QFileInfo(PathOfBase(*base)).fileName()) >= 0 ? 1 : 0;
    } else {
        ProgramLog("CABBER: " + error);
    }
    // A set written by this program holds only the bases that had files; it is refused only
    // when it holds none of them.
    if (known == 0)
        RaiseUserError(path + "\r\nTen zestaw jest pusty lub o złym formacie!" + (error.isEmpty() ? QString() : "\r\n" + error));
    // This program never writes a name with a folder part or "..": such a set is no set of its.
    for (const CabinetEntry& entry : cabinet.Files()) {
        if (!entry.safeName)
            RaiseUserError(path + "\r\nTen zestaw zawiera niedozwoloną nazwę pliku (z folderem, \"..\" albo dyskiem): " +
                           entry.name + "\r\nNie odczytano zestawu danych, żadna baza nie została zmieniona.");
    }
    const int files = int(cabinet.Files().size());
    if (confirm && files != bases.size() &&
        !Warn(QString("Dotychczas używany zestaw baz zawierał %1 plików, ten który próbujesz otworzyć zawiera plików %2.\r\n"
                      "Czy chcesz użyć takiego zestawu danych? Bazy, których nie będzie w zestawie, zostaną utworzone jako puste.")
                  .arg(bases.size())
                  .arg(files)))
        RaiseUserError("Przerwano zmianę zestawu danych.");

    // Every file of the set is unpacked and checked before any base is replaced: a set that fails
    // anywhere changes nothing, neither the files nor the bases in memory.
    QList<CabinetFileTarget> restored;
    QList<tZunList*> restoredBases, missingBases;
    for (tZunList* base : bases) {
        const QString target = PathOfBase(*base);
        const int index = cabinet.Find(QFileInfo(target).fileName());
        if (index < 0 || !QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
            missingBases.append(base);
            continue;
        }
        restored.append({cabinet.Files()[index].name, target});
        restoredBases.append(base);
    }
    // The set's files beside the bases (the journal's archives) come back where they belong.
    for (const CabinetEntry& entry : cabinet.Files())
        if (const QString target = CompanionPathOf(entry.name);
            !target.isEmpty() && QFileInfo(QFileInfo(target).absolutePath()).isDir())
            restored.append({entry.name, target});
    if (!ReplaceFromCabinet(cabinet, restored, &error)) {
        ProgramLog("CABBER: Nie odczytano zestawu danych " + path + ": " + error);
        RaiseUserError(path + "\r\nNie odczytano zestawu danych, żadna baza nie została zmieniona.\r\n" + error);
    }
    for (tZunList* base : missingBases) {
        base->FreeAll();
        ++result.missing;
        ProgramLog("CABBER: " + PathOfBase(*base) + " - nie było pliku w zestawie " + path);
    }
    for (int k = 0; k < restoredBases.size(); ++k) {
        tZunList* base = restoredBases[k];
        base->FreeAll();
        if (base->LoadFromFile(restored[k].target, false)) {
            ++result.read;
        } else {
            ++result.failed;
            ProgramLog("CABBER: " + restored[k].target + " - nie udało się odczytać bazy: " + LastStorageError());
        }
    }
    return result;
}

bool OpenDataSet(const QString& path)
{
    const QString obstacle = ReadObstacle(path);
    if (!obstacle.isEmpty()) {
        Warn(ReadErrorText(path, obstacle));
        return false;
    }
    DataSetRestore result;
    try {
        result = RestoreDataSet(path, true);
        QString report = "Odczytano zestaw danych " + path + "\r\n" +
                         QString("- baz odczytanych: %1, brakowało %2 baz.").arg(result.read).arg(result.missing);
        if (result.failed > 0)
            report += QString("\r\n- baz, których nie udało się odtworzyć: %1.").arg(result.failed);
        if (Warn(report + "\r\nCzy wyświetlić szczegółowy raport?"))
            ShowTextList("Raport", "Raport odtwarzania", ProgramLogText().split("\r\n", Qt::SkipEmptyParts));
        if (IsBackupCabinetName(path)) {
            // A backup is read but stays a backup: later saves must neither rewrite nor prune it.
            ProgramLog("CABBER: Kopia zapasowa " + path + " nie staje się zestawem danych");
            SetActiveDataSet(QString());
        } else {
            SetActiveDataSet(path);
        }
    } catch (const ZunError& e) {
        // Nothing was replaced: the data and the active set stay as they were.
        ShowError(e);
    }
    Rebuild();
    return result.read > 0;
}

void UseOtherDataSet()
{
    if (!CloseDataSet())
        return;
    const QString path = Dialogs().OpenFileName(DataSetDialog("Odczytaj zestaw danych"));
    if (path.isEmpty())
        RaiseUserError("Nie wybrano żadnego pliku.");
    OpenDataSet(path);
}

void DisableDataSet()
{
    if (g_activeDataSet.isEmpty())
        RaiseUserError("Zestaw danych nie był aktywny.");
    if (!Warn("Czy wyłączyć zestaw danych?\r\n" + g_activeDataSet +
              "\r\nWszystkie dane zostaną zachowane tam gdzie były, utracisz natomiast "
              "synchronizację plików baz z plikiem zestawu danych. Wyłącz zestaw danych "
              "tylko wtedy, jeśli nie chcesz już używać funkcji przełączania."))
        return;
    SetActiveDataSet(QString());
    SaveAllBases();
}

void UseEmptyDataSet()
{
    if (!Warn("Czy na pewno użyć pustego zestawu danych?\r\nAktualnie używane dane zostaną zamknięte jako zestaw danych, "
              "a następnie wszystkie bazy zostaną wyczyszczone.\r\n" + g_activeDataSet))
        return;
    if (!CloseDataSet())
        return;
    if (!Warn("Czy na pewno opróżnić wszystkie bazy?"))
        return;
    for (tZunList* base : OpenBases())
        base->FreeAll();
    SetActiveDataSet(QString());
    SaveAllBases();
    Rebuild();
}
