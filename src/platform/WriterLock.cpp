#include "platform/WriterLock.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/RootFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace {
int g_waitMs = 15000;
constexpr int kPollMs = 10;
// Without anybody to ask (a command-line run) the wait goes on this many times as long.
constexpr int kUnattendedRounds = 4;

struct HeldLock {
    int fd = -1;
    int depth = 0;
};

// Open file description locks: they belong to the descriptor, not to the process, so reading the
// lock file elsewhere in the program (to tell who holds it) never lets the lock go.
// Outlives every lock, also those held by other statics to the end of the program.
std::map<QString, HeldLock>& HeldLocks()
{
    static auto* held = new std::map<QString, HeldLock>;
    return *held;
}

QString KeyOf(const QString& folder)
{
    const QString absolute = QDir(folder).absolutePath();
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    return canonical.isEmpty() ? absolute : canonical;
}

QString LockPath(const QString& key) { return key + '/' + kWriterLockFileName; }

bool TryLock(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

QString HostName()
{
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? QString::fromLocal8Bit(name) : QString("?");
}

void RecordHolder(int fd)
{
    const QByteArray text = QString("komputer %1, proces %2 (%3), od %4\n")
                                .arg(HostName())
                                .arg(getpid())
                                .arg(QCoreApplication::applicationFilePath().isEmpty()
                                         ? QString(kProgramName)
                                         : QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                                .arg(QDateTime::currentDateTime().toString("dd-MM-yyyy hh:mm:ss"))
                                .toUtf8();
    if (ftruncate(fd, 0) == 0) {
        const ssize_t written = pwrite(fd, text.constData(), size_t(text.size()), 0);
        Q_UNUSED(written);  // who holds the lock is only a hint for whoever waits
    }
}

QString HolderText(const QString& key)
{
    const QString holder = WriterLockHolder(key);
    return holder.isEmpty() ? QString("nieznany program") : holder;
}

// Waits for the lock until it is had or the user gives up; raises the user-facing error then.
void WaitFor(int fd, const QString& key)
{
    const bool attended = DialogsAttended();
    const QString waiting = "Czekam, aż inny program skończy zapisywać dane w folderze " + key;
    for (int round = 1;; ++round) {
        QElapsedTimer timer;
        timer.start();
        ShowStatus(waiting);
        while (timer.elapsed() < g_waitMs) {
            if (TryLock(fd)) {
                EndStatus();
                return;
            }
            ShowProgress(timer.elapsed(), g_waitMs);
            QThread::msleep(kPollMs);
        }
        EndStatus();
        const QString busy = "Dane w folderze " + key + " zapisuje teraz inny program:\r\n" + HolderText(key);
        if (attended ? !Warn("?" + busy + "\r\nCzy spróbować ponownie?") : round >= kUnattendedRounds)
            RaiseUserError(busy + "\r\nZmiana nie została zapisana; spróbuj ponownie, gdy tamten program skończy.");
    }
}
}  // namespace

WriterLock::WriterLock(const QString& folder) : key_(KeyOf(folder))
{
    HeldLock& held = HeldLocks()[key_];
    if (held.depth > 0) {
        ++held.depth;
        return;
    }
    const int fd = open(QFile::encodeName(LockPath(key_)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        HeldLocks().erase(key_);
        RaiseUserError("Nie mogę utworzyć pliku blokady zapisu " + LockPath(key_) + ": " +
                       QString::fromLocal8Bit(strerror(errno)) + ". Zmiana nie została zapisana.");
    }
    if (!TryLock(fd)) {
        try {
            WaitFor(fd, key_);
        } catch (...) {
            close(fd);
            HeldLocks().erase(key_);
            throw;
        }
    }
    RecordHolder(fd);
    held.fd = fd;
    held.depth = 1;
}

WriterLock::~WriterLock()
{
    auto it = HeldLocks().find(key_);
    if (it == HeldLocks().end() || --it->second.depth > 0)
        return;
    // Closing the descriptor lets the lock go; the file stays for the next writer.
    close(it->second.fd);
    HeldLocks().erase(it);
}

QString FolderOfFile(const QString& fileName) { return QFileInfo(fileName).absolutePath(); }

std::vector<std::unique_ptr<WriterLock>> LockFolders(QStringList folders)
{
    QStringList keys;
    for (const QString& folder : folders)
        if (QFileInfo(folder).isDir())
            keys << KeyOf(folder);
    keys.removeDuplicates();
    keys.sort();
    std::vector<std::unique_ptr<WriterLock>> locks;
    for (const QString& key : keys)
        locks.push_back(std::make_unique<WriterLock>(key));
    return locks;
}

bool HoldsWriterLock(const QString& folder)
{
    const auto it = HeldLocks().find(KeyOf(folder));
    return it != HeldLocks().end() && it->second.depth > 0;
}

QString WriterLockHolder(const QString& folder)
{
    QFile file(LockPath(KeyOf(folder)));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(512)).trimmed();
}

void SetWriterLockWait(int milliseconds) { g_waitMs = qMax(0, milliseconds); }
