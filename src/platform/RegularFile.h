#pragma once
#include <QByteArray>
#include <QString>

// The one way the program reads a file whole. Only a regular file is read: a pipe would block, a
// device never end, a folder is no file. And never more than a limit that fits what the caller reads
// (each reader names its own, with why): a wrong or hostile file costs a message, not the machine's
// memory. What is appended while the file is read belongs to the next read.

// The whole of path into bytes; false with the reason, in Polish and naming the file, in error.
bool ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes, QString& error);

// The same for a file the user chose: the bytes, or a user-facing error with the reason.
QByteArray ReadChosenFile(const QString& path, qint64 limit);

// Why a file of size bytes is refused under limit: "plik jest za duży (...)".
QString TooLargeText(qint64 size, qint64 limit);

// Up to size bytes from the open descriptor fd into buffer, going on after interrupted reads; how
// many were read (fewer when the file ends first), or -1 on an error (errno tells which).
qint64 ReadUpTo(int fd, char* buffer, qint64 size);
