#include "backup/LargeCopy.h"

#include "backup/BackupSettings.h"
#include "platform/Cabinet.h"
#include "platform/Clock.h"
#include "platform/FaultPoint.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/RootFolder.h"
#include "platform/ScratchFolder.h"
#include "platform/Settings.h"
#include "platform/ShellFolders.h"
#include "platform/WriterLock.h"
#include "storage/BaseKinds.h"
#include "storage/CompanionFiles.h"
#include "storage/SmallCopyPruning.h"
#include "text/DateText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>
#include <stdexcept>

namespace {
void LogBackup(const QString& text) { AppendLog(ProgramFolder() + kBackupLog, text); }

void AddExisting(QStringList& files, const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const QString& f : files) {
        if (QFileInfo(f).absoluteFilePath() == absolute)
            return;
    }
    files.append(absolute);
}

// The tax-number exceptions file, where the shared settings name it.
QString TaxExceptionsFile()
{
    const QString iniFolder = QFileInfo(SharedIniPath()).absolutePath() + "/";
    return ReadIni({}, "Wyjątki NIP", "Plik", iniFolder + "wyjatki.nip");
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

QString LargeCopyName()
{
    const QString stem = BackupFolder() + "zunKopiaZapasowa_" + Now().toString("yyyyMMdd_hhmmss");
    QString name = stem + ".zun";
    QString suffix;
    while (QFileInfo::exists(name)) {
        suffix += QString::number(QRandomGenerator::global()->bounded(100));
        name = stem + "_" + suffix + ".zun";
    }
    return name;
}

QStringList LargeCopyFiles(const QString& extraFile, bool includeReference)
{
    QStringList files;
    AddExisting(files, extraFile);
    for (int kind = 0; kind < kBaseKindCount; ++kind) {
        if (!IsUsedKind(kind) || (IsReferenceKind(kind) && !includeReference))
            continue;
        AddExisting(files, BasePath(kind).isEmpty() ? ResolveBasePath(kind, QString(), false) : BasePath(kind));
    }
    for (const QString& file : CompanionFiles())  // the journal's archives
        AddExisting(files, file);
    AddExisting(files, SharedIniPath());
    AddExisting(files, TaxExceptionsFile());
    return files;
}

bool VerifyLargeCopy(const QString& cabinetPath, const QStringList& files, QString* error)
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    Cabinet cabinet;
    QString loadError;
    if (!cabinet.Load(cabinetPath, &loadError))
        return fail(loadError);
    // Unpacked in the root's scratch folder: a kill leaves it where the next start removes it.
    const ScratchDir scratch;
    if (!scratch.IsValid())
        return fail("Nie mogę utworzyć folderu tymczasowego w " + ScratchRootFolder());
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        const int index = cabinet.Find(name);
        if (index < 0 || cabinet.Files()[index].size != QFileInfo(file).size())
            return fail("Kopia nie zawiera pliku " + name);
        QString extractError;
        if (!cabinet.ExtractInto(name, scratch.Path(), &extractError))
            return fail(extractError);
        if (ReadAll(scratch.FilePath(cabinet.Files()[index].name)) != ReadAll(file))
            return fail("Plik w kopii różni się od oryginału: " + name);
    }
    FaultPoint("large-copy-unpacked");
    return true;
}

LargeCopyResult BuildLargeCopy(const QString& path, const QStringList& files)
{
    LargeCopyResult result;
    result.path = path;
    LogBackup("Cabber: " + path);
    LogBackup("Cabber: START");
    CursorScope saving(181);
    try {
        if (files.isEmpty())
            throw std::runtime_error("Nie ma żadnych plików danych do skopiowania");
        // The files are copied and compared with the copy as one set: nobody saves them meanwhile.
        QStringList folders;
        for (const QString& f : files)
            folders << FolderOfFile(f);
        const auto locks = LockFolders(folders);
        ShowStatus("Wykonuję " + path);
        if (!BuildCabinet(path, files, [](qint64 done, qint64 total) { ShowProgress(done, total); }, &result.error)) {
            LogBackup("Cabber: ERROR");
            LogBackup("Cabber: " + result.error);
            return result;
        }
        if (!VerifyLargeCopy(path, files, &result.error)) {
            // A copy that does not read back is worse than none: nobody should rely on it.
            QFile::remove(path);
            LogBackup("Cabber: ERROR");
            LogBackup("Cabber: " + result.error);
            return result;
        }
    } catch (const std::exception& e) {
        LogBackup("Cabber: ERROR");
        result.error = WithoutMarkers(QString::fromUtf8(e.what()));
        return result;
    }
    LogBackup("Cabber: CREATED");
    result.built = true;
    for (const QString& f : files)
        result.names.append(QFileInfo(f).fileName());
    WriteSetting(kLastCopySection, kLastCopyPath, path);
    WriteSettingInt(kLastCopySection, kLastCopyDay, TodayNumber());
    return result;
}

bool MakeLargeCopy(const QString& extraFile, bool askFirst, bool includeReference, bool prune, bool report)
{
    if (!CurrentBackupSettings().makeLarge)
        return false;
    if (askFirst &&
        !Warn("Pora wykonać kopię zapasową. Czy mam ją zrobić teraz?\r\nKopia zapasowa zajmuje od 250 kB do 1,5 MB, "
              "powstanie w folderze Moje dokumenty i będzie zawierać wszystkie pliki danych, używane przez nasze programy. "
              "Zalecamy zrobienie takiej kopii. Zawsze będziesz mógł ją usunąć...")) {
        WriteSettingInt(kLastCopySection, kLastCopyDay, TodayNumber());
        return false;
    }
    ShowStatus("Wykonuję kopię zapasową...");
    QElapsedTimer timer;
    timer.start();
    const LargeCopyResult result = BuildLargeCopy(LargeCopyName(), LargeCopyFiles(extraFile, includeReference));
    if (report) {
        if (result.built)
            Warn("*Kopia zapasowa została wykonana pomyślnie.\r\n" + result.path + "\r\n- zajmuje: " +
                 SizeText(QFileInfo(result.path).size()) + "\r\nWykonanie tej kopii trwało " +
                 DurationText((timer.elapsed() + 1000) / 86400000.0));
        else
            Warn("Nie udało się wykonać kopii zapasowej!");
    }
    // Old copies go only once the new one has been read back intact.
    if (prune && result.built)
        PruneLargeCopies(result.path);
    EndStatus();
    return result.built;
}

QStringList LargeCopiesIn(const QString& folder)
{
    QStringList paths;
    const QFileInfoList entries =
        QDir(folder).entryInfoList({"zunKopia*.zun", "zunKopia*.cab"}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : entries)
        paths.append(info.absoluteFilePath());
    return paths;
}

int PruneLargeCopies(const QString& keep)
{
    const BackupSettings& settings = CurrentBackupSettings();
    if (settings.largePruning == LargeCopyPruning::Never)
        return 0;
    const QString kept = QFileInfo(keep).absoluteFilePath();
    int count = 0;
    qint64 bytes = 0;
    for (const QString& path : LargeCopiesIn(BackupFolder())) {
        if (path == kept || !QFileInfo::exists(kept))
            continue;
        if (TodayNumber() - int(std::floor(FileTimeOf(path))) < settings.largeAgeDays)
            continue;
        if (settings.largePruning == LargeCopyPruning::Ask &&
            !Warn("Czy mam usunąć starą, zapewne zbędną kopię zapasową?\r\nnazwa pliku: " + path +
                  "\r\nUwaga: nie usuwaj tej kopii, jeśli nie jesteś pewien, czy jest zbędna. "
                  "Nazwa pliku zawiera datę wykonania (rok i numer tygodnia), więc od razu zorientujesz się, "
                  "czy jest bardzo stara, czy nie."))
            continue;
        DeleteOldCopy(path, count, bytes);
    }
    ReportDeletedCopies(count, bytes);
    return count;
}

bool MakeBackupFromDatabaseEditor() { return MakeLargeCopy(QString(), false, false, true, true); }
