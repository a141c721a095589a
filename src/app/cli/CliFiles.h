#pragma once
#include <QByteArray>
#include <QString>

class tZunList;

// Files read and written by the commands. Errors are printed in Polish, naming the file and what
// went wrong; an output file appears only when the command succeeded (it is written under a
// temporary name and renamed at the end, so a failure or a kill leaves no empty or partial file).

// The whole file (a regular file of at most limit bytes); prints the error and returns false when it
// cannot be read.
bool ReadInputFile(const QString& path, qint64 limit, QByteArray& bytes);

enum class BaseFileRead { Unreadable, Damaged, Whole };
// Reads a base file into list without any question. Unreadable: nothing read, the error printed.
// Damaged: the records before the damage are in list, which describes the file; the error is given
// back in damage for the command to print when it has shown what it read.
BaseFileRead ParseBaseFile(tZunList& list, const QString& path, QString& damage);

