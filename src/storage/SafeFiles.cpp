#include "storage/SafeFiles.h"

#include "platform/Errors.h"
#include "platform/FaultPoint.h"
#include "platform/FileErrors.h"
#include "platform/RegularFile.h"
#include "storage/ZunStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace {
SaveStepHook g_stepHook;

// Temporaries this process is filling right now: never stale.
QSet<QString>& InUse()
{
    static QSet<QString> paths;
    return paths;
}

// Each step is also a fault point, so that a test can kill a whole program there.
void ReachStep(const char* step)
{
    if (g_stepHook)
        g_stepHook(QString::fromLatin1(step));
    FaultPoint(step);
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// An open descriptor, closed on every way out.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int Close()
    {
        const int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(qMin<qint64>(size, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}


// The file a path names: a symbolic link is followed, so the link itself stays.
QString FinalTarget(const QString& target)
{
    const QFileInfo info(target);
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

// The rename is on the disk once the folder is.
void SyncFolderOf(const QString& path)
{
    Fd folder(::open(Native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

// Creates a new temporary for target; -1 with errno when it cannot.
int CreateTemporary(const QString& target, QString& temporary, mode_t mode)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = TemporaryNameFor(target);
        const int fd = ::open(Native(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A copy takes the permissions of the file it copies.
void TakePermissions(int fd, const QString& replaced)
{
    struct stat st {};
    if (::stat(Native(replaced).constData(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
}

// Copies the bytes of source into fd; false with errno on failure.
bool CopyInto(int fd, const QString& source)
{
    Fd in(::open(Native(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0)
        return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = ReadUpTo(in.get(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!WriteAll(fd, buffer.constData(), n))
            return false;
    }
}

// Renames the complete temporary over target; false with errno on failure (the temporary is gone
// either way).
bool RenameOver(const QString& temporary, const QString& target)
{
    const bool renamed = ::rename(Native(temporary).constData(), Native(target).constData()) == 0;
    const int error = errno;
    // Renaming a link of target's own file onto it does nothing: the temporary would stay.
    ::unlink(Native(temporary).constData());
    errno = error;
    if (renamed)
        SyncFolderOf(target);
    return renamed;
}

[[noreturn]] void RaiseWriteError(const QString& target, int error)
{
    throw ZunError(WriteErrorText(target, SystemErrorText(error)));
}
}  // namespace

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

void SetSaveStepHook(SaveStepHook hook) { g_stepHook = std::move(hook); }

QString TemporaryNameFor(const QString& target)
{
    return QFileInfo(target).absoluteFilePath() + QString(".~zapis.%1.%2")
                                                      .arg(::getpid())
                                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
}

bool IsTemporaryOfBase(const QString& fileName, const QString& baseName)
{
    const QRegularExpression pattern("^(?:Kopia \\d+ )?" + QRegularExpression::escape(baseName) +
                                     "(?:\\.akz\\.\\d{8}\\.\\d{6})?\\.~zapis\\.\\d{1,10}\\.[0-9a-f]{8}$");
    return pattern.match(fileName).hasMatch();
}

int RemoveStaleTemporaries(const QString& baseFile)
{
    const QFileInfo base(baseFile);
    const QDir folder = base.absoluteDir();
    if (!folder.exists())
        return 0;
    int removed = 0;
    const QFileInfoList entries = folder.entryInfoList({"*.~zapis.*"}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || !IsTemporaryOfBase(entry.fileName(), base.fileName()))
            continue;
        const QString path = entry.absoluteFilePath();
        const qint64 pid = entry.fileName().section('.', -2, -2).toLongLong();
        const bool ours = pid == ::getpid();
        if (InUse().contains(path) || (!ours && ProcessRuns(pid)))
            continue;
        if (QFile::remove(path))
            ++removed;
    }
    return removed;
}

bool ReadWholeFile(const QString& path, QByteArray& bytes, QString& error)
{
    return ReadRegularFile(path, kBaseFileLimit, bytes, error);
}

void ReplaceFile(const QString& target, const QByteArray& bytes)
{
    StagedFile staged(target);
    if (!WriteAll(staged.Descriptor(), bytes.constData(), bytes.size()))
        RaiseWriteError(target, errno);
    staged.Finish();
    ReachStep(save_step::kFileStaged);
    staged.Commit();
    ReachStep(save_step::kFileReplaced);
}

bool ReplaceWithCopy(const QString& target, const QString& source, bool link, bool* linked)
{
    if (linked)
        *linked = false;
    const QString final = FinalTarget(target);
    QString temporary = TemporaryNameFor(final);
    const bool isLink = link && ::link(Native(source).constData(), Native(temporary).constData()) == 0;
    bool made = isLink;
    if (!made) {
        Fd fd(CreateTemporary(final, temporary, 0600));
        made = fd.get() >= 0;
        if (made) {
            TakePermissions(fd.get(), source);
            made = CopyInto(fd.get(), source) && ::fsync(fd.get()) == 0 && fd.Close() == 0;
        }
    }
    if (made) {
        ReachStep(save_step::kCopyStaged);
        made = RenameOver(temporary, final);
    }
    if (!made) {
        QFile::remove(temporary);
        return false;
    }
    ReachStep(save_step::kCopyInPlace);
    if (linked)
        *linked = isLink;
    return true;
}

StagedFile::StagedFile(const QString& target) : target_(FinalTarget(target))
{
    const QString obstacle = WriteObstacle(target_);
    if (!obstacle.isEmpty())
        throw ZunError(WriteErrorText(target, obstacle));
    replacing_ = QFileInfo(target_).isFile();
    fd_ = CreateTemporary(target_, temporary_, replacing_ ? 0600 : 0666);
    if (fd_ < 0)
        RaiseWriteError(target, errno);
    InUse().insert(temporary_);
}

StagedFile::~StagedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_)
        QFile::remove(temporary_);
    InUse().remove(temporary_);
}

void StagedFile::Finish()
{
    if (fd_ < 0)
        return;
    const int fd = std::exchange(fd_, -1);
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !synced)
        RaiseWriteError(target_, synced ? errno : error);
}

void StagedFile::Commit()
{
    if (fd_ >= 0) {
        Finish();
    } else {
        // Filled through its name by someone else: on the disk before it takes the target's place.
        Fd fd(::open(Native(temporary_).constData(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0 || ::fsync(fd.get()) != 0)
            RaiseWriteError(target_, errno);
    }
    if (replacing_) {
        struct stat st {};
        if (::stat(Native(target_).constData(), &st) == 0)
            ::chmod(Native(temporary_).constData(), st.st_mode & 07777);
    }
    if (!RenameOver(temporary_, target_))
        RaiseWriteError(target_, errno);
    committed_ = true;
}
