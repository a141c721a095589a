#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The About window's information page: mark-up lines, some of which open a folder or a file.
struct AboutInfoLine {
    QString markup;
    QString opens;  // the folder or file a click opens; empty when the line is only text
};
QList<AboutInfoLine> AboutInformation();

// "Lista aplikacji": the user's own programs running now, one program file a line, sorted, without
// repeats.
QStringList RunningApplicationNames();
struct RunningProgram;
// The same from a list of processes: only those of the user owner whose program is a real file;
// kernel threads (no file), programs run from memory ("/memfd:...") or from deleted files
// ("... (deleted)") and other users' processes are left out.
QStringList ApplicationNamesOf(const QList<RunningProgram>& programs, qint64 owner);
