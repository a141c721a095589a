#include "platform/RegularFile.h"

#include "platform/FileErrors.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

qint64 ReadUpTo(int fd, char* buffer, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size_t(qMin<qint64>(size - done, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

QByteArray ReadChosenFile(const QString& path, qint64 limit)
{
    QByteArray bytes;
    QString error;
    if (!ReadRegularFile(path, limit, bytes, error))
        RaiseUserError(error);
    return bytes;
}

QString TooLargeText(qint64 size, qint64 limit)
{
    return QString("plik jest za duży (ma %1, a może mieć najwyżej %2)").arg(SizeText(size), SizeText(limit));
}

bool ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes, QString& error)
{
    bytes.clear();
    // Opening never waits for a writer of a pipe; the kind is judged on what was opened, so nothing
    // can be put in the file's place between the check and the read.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        const int code = errno;
        const QString obstacle = ReadObstacle(path);
        error = ReadErrorText(path, obstacle.isEmpty() ? SystemErrorText(code) : obstacle);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = ReadErrorText(path, "to jest folder, a nie plik");
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = ReadErrorText(path, "to nie jest zwykły plik (urządzenie, potok lub gniazdo)");
        return false;
    }
    if (qint64(st.st_size) > limit) {
        error = ReadErrorText(path, TooLargeText(st.st_size, limit));
        return false;
    }
    bytes = QByteArray(qint64(st.st_size), Qt::Uninitialized);
    const qint64 n = ReadUpTo(fd.get(), bytes.data(), bytes.size());
    if (n < 0) {
        error = ReadErrorText(path, SystemErrorText(errno));
        bytes.clear();
        return false;
    }
    bytes.truncate(n);
    return true;
}
