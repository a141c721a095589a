#pragma once
#include <QList>
#include <QString>

class Cabinet;

// Replacing files by files of a cabinet (reading a data set, restoring from a backup), all or
// nothing. Before any file is touched:
//  - every declared size is within the cabinet's limits (Cabinet.h) and all of them, with the small
//    copies to be made, fit the free space of their disks, and every target can be written;
//  - every file is unpacked into a temporary file beside its target and checked: its size, the
//    cabinet's block checksums, and, for a base file, that the program's base reader reads it as a
//    base of its kind.
// Only then is each target that exists given its small copy (SmallCopy.h; when small copies are on
// and one cannot be made, nothing is replaced), and each is replaced by rename. When anything
// fails, no target is replaced and the temporaries are removed. A kill leaves each target whole:
// the old file or the new one.

struct CabinetFileTarget {
    QString name;    // in the cabinet
    QString target;  // the file it replaces (or becomes)
};

// True when every target now holds its file; false with the reason (Polish, naming the file) in
// error when none was replaced.
bool ReplaceFromCabinet(const Cabinet& cabinet, const QList<CabinetFileTarget>& files, QString* error);
