#pragma once
#include <QString>
#include <QStringList>

// Large copies: cabinets of all data files in the backup folder, made on request.

inline constexpr const char* kBackupLog = "raport.txt";

// BackupFolder + "zunKopiaZapasowa_<yyyymmdd_hhnnss>.zun"; while that file exists a random number
// 0..99 is added before the extension, so that the name still matches "zunKopia*.zun".
QString LargeCopyName();
// The files of a large copy, from the bases' known paths (never a search of the disk, never a
// question): the extra file, every existing base file of kinds 0..43 (reference kinds only when
// asked), then the shared settings file and the tax-number exceptions file.
QStringList LargeCopyFiles(const QString& extraFile, bool includeReference);

struct LargeCopyResult {
    bool built = false;
    QString path;
    QStringList names;  // the files it holds, as named in the cabinet
    QString error;
};
// Builds the cabinet (with progress), logs the attempt in "raport.txt", checks the new cabinet
// against its source files and remembers it as the last large copy.
LargeCopyResult BuildLargeCopy(const QString& path, const QStringList& files);
// Whether the cabinet lists every file under its name and size and every file extracts intact.
bool VerifyLargeCopy(const QString& cabinetPath, const QStringList& files, QString* error = nullptr);

// The whole request: asking, building, report and pruning, as the settings say.
bool MakeLargeCopy(const QString& extraFile, bool askFirst, bool includeReference, bool prune, bool report);

// The large copies in a folder ("zunKopia*.zun", "zunKopia*.cab"), newest first.
QStringList LargeCopiesIn(const QString& folder);
// Deletes (or offers for deletion) the old large copies other than keep, by the settings' mode
// and age; reports what it freed. Returns the number deleted.
int PruneLargeCopies(const QString& keep);

// The database editor's "Zrób kopię zapasową": a large copy without asking, with its report and
// pruning.
bool MakeBackupFromDatabaseEditor();
