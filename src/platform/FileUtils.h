#pragma once
#include <QString>

// Small file services: size and time of a file, sizes as text, appending to text files and logs.

double FileTimeOf(const QString& path);   // modification time as a day-count value, 0 when missing
qint64 FileSizeOf(const QString& path);   // bytes, 0 when missing
// Bytes this user may still write on the disk holding folder; -1 when it cannot be told.
qint64 FreeDiskSpace(const QString& folder);

// Every size the program shows: bytes below 1 kB, else one decimal in the largest unit reached,
// binary units ("1023 B", "1,0 kB", "9,4 MB", "1,0 GB").
QString SizeText(qint64 bytes);
QString SizeWords(qint64 bytes, bool longForm);  // longForm: "1,5 kilobajta", "512 bajtów"; else SizeText

bool AppendLine(const QString& path, const QString& text);  // one CRLF line in Windows-1250
void AppendLog(const QString& path, const QString& text);   // stamped "dd-mm-yyyy hh:mm:ss - "
void ProgramLog(const QString& text);                       // the program's own log, also kept in memory
QString ProgramLogText();
QString ProgramLogPath();

// A path without a folder is placed in the program's folder.
QString InProgramFolder(const QString& path);

// Whether two names point at one file: canonical full paths, or absolute clean paths for a file that
// does not exist yet (so an output is never written over its own input, a base never merged into itself).
bool SameFile(const QString& a, const QString& b);
