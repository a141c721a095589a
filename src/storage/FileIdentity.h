#pragma once
#include <QString>
#include <QtGlobal>

// What tells that a file is still the very file the program last read or wrote: its device and
// inode, its size and its times to the nanosecond. The status-change time moves with every write,
// rename over it, change of permissions or of the modification time, whatever that time says.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;  // -1: no such file
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool Exists() const { return size >= 0; }
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const QString& path);

// Gives a file the current modification time, as writing it would; false when it cannot.
bool TouchFile(const QString& path);
