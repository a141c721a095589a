#pragma once
#include <QByteArray>
#include <QString>

// Temporary files of this process: ".vendrola-<process id>-<16 hex digits>.part", made in the folder
// of the file they will replace (so that the final rename never crosses file systems). The process
// id in the name tells whether the owner still runs: what an ended (killed) process left behind is
// removed by RemoveEndedTemporaries.

// A new, empty temporary in folder, created exclusively; its path, or empty with the reason
// (Polish, naming the folder) in error.
QString NewTemporaryIn(const QString& folder, QString* error);
// The process id a temporary's name or a scratch folder's name carries; 0 when it carries none.
qint64 OwnerOfTemporary(const QString& fileName);
// Whether the process has ended (the system knows no such process); this process never has.
bool ProcessHasEnded(qint64 pid);
// Removes the temporaries in folder whose process has ended; returns how many.
int RemoveEndedTemporaries(const QString& folder);

// Brings a file (or a folder's entries) to the disk.
bool SyncFile(const QString& path);
void SyncFolder(const QString& folder);

// Writes bytes to a new temporary beside path, brings them to the disk and renames the temporary
// over path (keeping path's permissions), so that path holds the old bytes or the new ones whatever
// happens. faultPoint (when given) names the moment before the rename for the kill tests. False
// with the reason (Polish, naming the file) in error; path is then as it was.
bool ReplaceFileByRename(const QString& path, const QByteArray& bytes, QString* error, const char* faultPoint = nullptr);
