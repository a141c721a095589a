#include "platform/Temporaries.h"

#include "platform/FaultPoint.h"
#include "platform/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QRegularExpression& TemporaryPattern()
{
    static const QRegularExpression pattern("^\\.vendrola-(\\d{1,10})-[0-9a-f]{16}\\.part$");
    return pattern;
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

bool WriteAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
}  // namespace

QString NewTemporaryIn(const QString& folder, QString* error)
{
    for (int attempt = 0;; ++attempt) {
        const QString path = QDir(folder).absoluteFilePath(
            QString(".vendrola-%1-%2.part").arg(::getpid()).arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0')));
        const int fd = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST || attempt > 20) {
            if (error)
                *error = WriteErrorText(QDir::toNativeSeparators(path), SystemErrorText(errno));
            return {};
        }
    }
}

qint64 OwnerOfTemporary(const QString& fileName)
{
    const QRegularExpressionMatch match = TemporaryPattern().match(fileName);
    if (match.hasMatch())
        return match.captured(1).toLongLong();
    // A scratch folder is named by its process id alone.
    static const QRegularExpression digits("^\\d{1,10}$");
    return digits.match(fileName).hasMatch() ? fileName.toLongLong() : 0;
}

bool ProcessHasEnded(qint64 pid)
{
    if (pid <= 0)
        return true;
    if (pid == ::getpid())
        return false;
    // A process that runs under another user still counts (EPERM): only "no such process" ends it.
    return pid > std::numeric_limits<pid_t>::max() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
}

int RemoveEndedTemporaries(const QString& folder)
{
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList({".vendrola-*.part"}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!TemporaryPattern().match(entry.fileName()).hasMatch() || entry.isSymLink())
            continue;
        if (ProcessHasEnded(OwnerOfTemporary(entry.fileName())) && QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

bool SyncFile(const QString& path)
{
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void SyncFolder(const QString& folder)
{
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool ReplaceFileByRename(const QString& path, const QByteArray& bytes, QString* error, const char* faultPoint)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    auto fail = [&](const QString& temporary, int code) {
        if (!temporary.isEmpty())
            ::unlink(Native(temporary).constData());
        if (error) {
            const QString obstacle = WriteObstacle(target.absoluteFilePath());
            *error = WriteErrorText(QDir::toNativeSeparators(target.absoluteFilePath()),
                                    obstacle.isEmpty() ? SystemErrorText(code) : obstacle);
        }
        return false;
    };
    RemoveEndedTemporaries(folder);
    const QString temporary = NewTemporaryIn(folder, nullptr);
    if (temporary.isEmpty())
        return fail({}, errno);
    const int fd = ::open(Native(temporary).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return fail(temporary, errno);
    struct stat old {};
    if (::stat(Native(target.absoluteFilePath()).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    if (!written)
        return fail(temporary, code);
    if (faultPoint)
        FaultPoint(faultPoint);
    if (::rename(Native(temporary).constData(), Native(target.absoluteFilePath()).constData()) != 0)
        return fail(temporary, errno);
    SyncFolder(folder);
    return true;
}
