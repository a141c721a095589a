#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One writer at a time in a data folder. Whoever applies a change to the bases (a command's whole
// run; in the window, the moment a change is applied and saved) holds an exclusive advisory lock of
// the folder: an fcntl lock on the hidden file ".blokada-zapisu.lck" beside the bases, which holds on local
// disks and on NFSv4 and SMB shares, and which the system lets go when the holder dies. The file
// records who holds it (host, process, program, since when), for whoever waits.
//
// Locks nest inside one process: a save inside a change of the same folder takes nothing more.
// Waiting is bounded: a window shows the wait in the progress window and then tells the user who
// holds the lock and offers to try again; without anybody to ask, the wait ends in a user-facing
// error naming the holder.

inline constexpr const char* kWriterLockFileName = ".blokada-zapisu.lck";

class WriterLock {
public:
    // Takes the lock of folder (a data folder, or the folder of a base file). Raises a user-facing
    // error when the lock cannot be had (the user gave up waiting, or the file cannot be made).
    explicit WriterLock(const QString& folder);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    QString key_;
};

// The folder that holds a file, whose lock a change of the file takes.
QString FolderOfFile(const QString& fileName);
// The locks of the folders that exist among these, taken in one order (by name), so that two
// writers taking several never wait for each other crosswise. Raises as WriterLock does.
std::vector<std::unique_ptr<WriterLock>> LockFolders(QStringList folders);
// Whether this process holds the lock of folder now.
bool HoldsWriterLock(const QString& folder);
// Who holds the lock of folder, as its file tells ("" when nobody ever took it).
QString WriterLockHolder(const QString& folder);

// How long one wait lasts before the user is told (tests shorten it); the default is 15 s.
void SetWriterLockWait(int milliseconds);
