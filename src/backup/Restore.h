#pragma once
#include <QList>
#include <QString>
#include <functional>

class Cabinet;

// Restoring files from a backup cabinet, all the chosen files or none (storage/ReplaceFromCabinet.h):
// each is unpacked beside its target and checked before any target is replaced, and a file is
// replaced only after its small copy. After any restore the program ends at once and writes nothing
// more over the restored files.

// One file of a cabinet as the restore window shows it.
struct RestoreLine {
    QString name;          // as in the cabinet
    QString target;        // its current path (empty: not a file of the program)
    QString title;         // what the file holds, in Polish (storage/BaseKinds.h TitleOfFile)
    qint64 size = 0;
    QString markup;        // the check-list line
    QString link;          // the line's link: name + "|" + target
};
QList<RestoreLine> RestoreLines(const Cabinet& cabinet);

// Extracts the named file of the cabinet as target; the size extracted, or -1 with the reason.
qint64 ExtractFromCabinet(const QString& cabinetPath, const QString& name, const QString& target, QString* error);

// Restores the chosen lines (asking for each first, then all of them or none); when any was
// restored, says the program must end and ends it. Returns the number restored.
int RestoreChosenFiles(const QString& cabinetPath, const QList<RestoreLine>& chosen);
// The button "Odtwórz zaznaczone pliki": the warning about other programs, then the restore.
int RestoreCheckedFiles(const QString& cabinetPath, const QList<RestoreLine>& checked);

// Opens the restore window on the cabinet (installed by the windows); true when a file was
// restored. Raises "Plik nie istnieje!" for a missing cabinet.
bool RestoreFromCabinet(const QString& cabinetPath);
void SetRestoreWindow(std::function<bool(const QString& cabinetPath)> window);

// A restore from the options window's list: asks, makes a copy of the current data first
// (always when makeCopyFirst, otherwise when the user wants one), then RestoreFromCabinet.
void RestoreFromBackupList(const QString& cabinetPath, bool makeCopyFirst);

// Extracts one file of a cabinet to a chosen path, with its questions and messages.
bool RestoreOneFile(const QString& cabinetPath, const QString& name, const QString& target);

// The database editor's merge from a backup cabinet: asks where to put the base's file (desktop
// by default), extracts it there and returns that path; empty when cancelled or failed.
QString ExtractBaseForMerge(const QString& cabinetPath, const QString& baseFileName);

// Ends the program after a restore: the base files are frozen (nothing more is written over
// them) and the installed end runs (the program installs one that leaves the event loop).
void EndProgramAfterRestore();
void SetProgramEndAfterRestore(std::function<void()> end);

// A line of the options window's list of large copies.
QString BackupListLine(const QString& path);
