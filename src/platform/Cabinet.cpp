#include "platform/Cabinet.h"

#include "platform/Cp1250.h"
#include "platform/FaultPoint.h"
#include "platform/FileErrors.h"
#include "platform/FileUtils.h"
#include "platform/Temporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <libgcab.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Owning handles for the GLib objects of one call.
template <typename T>
struct GRef {
    T* p = nullptr;
    explicit GRef(T* object = nullptr) : p(object) {}
    ~GRef() { if (p) g_object_unref(p); }
    GRef(const GRef&) = delete;
    GRef& operator=(const GRef&) = delete;
    T* get() const { return p; }
};

struct GErrorHolder {
    GError* e = nullptr;
    ~GErrorHolder() { if (e) g_error_free(e); }
};

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString DecodeName(const char* raw, guint32 attributes)
{
    const QByteArrayView bytes(raw ? raw : "");
    if (attributes & GCAB_FILE_ATTRIBUTE_NAME_IS_UTF)
        return QString::fromUtf8(bytes);
    return FromCp1250(bytes);
}

// The cabinet's files in the order of its folders, each with the library's handle.
template <typename Fn>
void ForEachFile(GCabCabinet* cabinet, Fn fn)
{
    GPtrArray* folders = gcab_cabinet_get_folders(cabinet);
    for (guint i = 0; folders && i < folders->len; ++i) {
        GSList* files = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, i)));
        for (GSList* l = files; l; l = l->next)
            fn(GCAB_FILE(l->data));
        g_slist_free(files);
    }
}

// The library's errors in Polish: its own texts and the system's are English. While unpacking, a
// cabinet that loaded is a cabinet: a format error then means data cut short or damaged.
enum class Stage { Loading, Unpacking };
QString ReasonOf(const GError* e, Stage stage = Stage::Loading)
{
    if (e && e->domain == GCAB_ERROR) {
        switch (e->code) {
        case GCAB_ERROR_FORMAT:
            return CabinetFaultText(stage == Stage::Loading ? CabinetFault::NotCabinet : CabinetFault::Damaged);
        case GCAB_ERROR_NOT_SUPPORTED: return CabinetFaultText(CabinetFault::Unsupported);
        default:
            return std::strstr(e->message, "checksum") ? CabinetFaultText(CabinetFault::Checksum)
                                                       : CabinetFaultText(CabinetFault::Damaged);
        }
    }
    if (e && e->domain == G_IO_ERROR) {
        switch (e->code) {
        case G_IO_ERROR_NOT_FOUND: return SystemErrorText(ENOENT);
        case G_IO_ERROR_PERMISSION_DENIED: return SystemErrorText(EACCES);
        case G_IO_ERROR_IS_DIRECTORY: return SystemErrorText(EISDIR);
        case G_IO_ERROR_NOT_DIRECTORY: return SystemErrorText(ENOTDIR);
        case G_IO_ERROR_NO_SPACE: return SystemErrorText(ENOSPC);
        case G_IO_ERROR_READ_ONLY: return SystemErrorText(EROFS);
        case G_IO_ERROR_FILENAME_TOO_LONG: return SystemErrorText(ENAMETOOLONG);
        case G_IO_ERROR_TOO_MANY_OPEN_FILES: return SystemErrorText(EMFILE);
        case G_IO_ERROR_NOT_REGULAR_FILE: return "to nie jest zwykły plik (urządzenie, potok lub gniazdo)";
        default: break;
        }
    }
    return CabinetFaultText(CabinetFault::Damaged);
}

// Opens the cabinet for the library, only when it is a regular file: it is opened without waiting
// (a pipe nobody writes to would block the open for ever) and looked at through what was opened,
// so that nothing swapped in after a check is read. The library gets the same file through
// /proc/self/fd.
GFileInputStream* OpenRegularFile(const QString& path, QString* error)
{
    const QString obstacle = ReadObstacle(path);
    if (!obstacle.isEmpty()) {
        SetError(error, ReadErrorText(path, obstacle));
        return nullptr;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int code = errno;
        SetError(error, ReadErrorText(path, fd < 0 ? SystemErrorText(code) : "to nie jest zwykły plik (urządzenie, potok lub gniazdo)"));
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    const QByteArray opened = QString("/proc/self/fd/%1").arg(fd).toLatin1();
    GRef<GFile> file(g_file_new_for_path(QFileInfo::exists(opened) ? opened.constData() : QFile::encodeName(path).constData()));
    GErrorHolder err;
    GFileInputStream* in = g_file_read(file.get(), nullptr, &err.e);
    ::close(fd);
    if (!in)
        SetError(error, ReadErrorText(path, ReasonOf(err.e)));
    return in;
}

bool LoadCabinet(const QString& path, GCabCabinet* cabinet, QString* error)
{
    GRef<GFileInputStream> in(OpenRegularFile(path, error));
    if (!in.get())
        return false;
    GErrorHolder err;
    if (!gcab_cabinet_load(cabinet, G_INPUT_STREAM(in.get()), nullptr, &err.e)) {
        SetError(error, ReadErrorText(path, ReasonOf(err.e)));
        return false;
    }
    return true;
}

struct ExtractChoice {
    QString wanted;      // the name as listed
    QByteArray tempName; // the name it is written under, in the target's folder
    bool found = false;
};

gboolean ChooseFile(GCabFile* file, gpointer data)
{
    auto* choice = static_cast<ExtractChoice*>(data);
    if (choice->found || DecodeName(gcab_file_get_name(file), gcab_file_get_attributes(file)) != choice->wanted)
        return FALSE;
    choice->found = true;
    gcab_file_set_extract_name(file, choice->tempName.constData());
    return TRUE;
}

// The library tells when it starts on each file; progress counts the bytes of the files begun.
struct BuildProgress {
    const CabinetProgress* progress;
    qint64 done = 0;
    qint64 total = 0;
    void Report() const
    {
        if (progress && *progress)
            (*progress)(done, total);
    }
};

gboolean FileStarted(GCabFile* file, gpointer data)
{
    auto* p = static_cast<BuildProgress*>(data);
    p->Report();
    p->done += gcab_file_get_size(file);
    return TRUE;
}
}  // namespace

bool IsSafeCabinetName(const QString& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        if (c == '/' || c == '\\' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    if (name.size() >= 2 && name[1] == ':')  // a drive letter, "C:x" included
        return false;
    return true;
}

bool Cabinet::Load(const QString& path, QString* error)
{
    path_ = path;
    files_.clear();
    size_ = 0;
    declared_ = 0;
    GRef<GCabCabinet> cabinet(gcab_cabinet_new());
    if (!LoadCabinet(path, cabinet.get(), error))
        return false;
    size_ = QFileInfo(path).size();
    ForEachFile(cabinet.get(), [&](GCabFile* file) {
        CabinetEntry entry;
        entry.name = DecodeName(gcab_file_get_name(file), gcab_file_get_attributes(file));
        entry.size = gcab_file_get_size(file);
        if (GDateTime* dt = gcab_file_get_date_time(file)) {
            entry.time = QDateTime(QDate(g_date_time_get_year(dt), g_date_time_get_month(dt), g_date_time_get_day_of_month(dt)),
                                   QTime(g_date_time_get_hour(dt), g_date_time_get_minute(dt), g_date_time_get_second(dt)));
            g_date_time_unref(dt);
        }
        entry.safeName = IsSafeCabinetName(entry.name);
        declared_ += entry.size;
        files_.append(entry);
    });
    return true;
}

int Cabinet::Find(const QString& name) const
{
    for (int k = 0; k < files_.size(); ++k) {
        if (files_[k].name.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

QString Cabinet::ExtractObstacle(const QString& name, const QString& targetPath) const
{
    const int index = Find(name);
    if (index < 0)
        return "nie ma go w archiwum";
    const CabinetEntry& entry = files_[index];
    if (!entry.safeName)
        return "niedozwolona nazwa pliku w archiwum (zawiera folder, \"..\" albo dysk)";
    if (entry.size > kCabinetExtractLimit)
        return "archiwum podaje rozmiar " + SizeText(entry.size) + ", a plik danych nie bywa większy niż " +
               SizeText(kCabinetExtractLimit);
    if (declared_ > size_ * kCabinetRatioLimit + kCabinetRatioAllowance)
        return QString("archiwum o rozmiarze %1 podaje pliki o łącznym rozmiarze %2, czego kompresja plików danych "
                       "nie daje: archiwum jest uszkodzone albo spreparowane")
            .arg(SizeText(size_), SizeText(declared_));
    const QString folder = QFileInfo(targetPath).absolutePath();
    if (!QFileInfo(folder).isDir())
        return "folder " + folder + " nie istnieje";
    const qint64 free = FreeDiskSpace(folder);
    if (free >= 0 && entry.size > free)
        return "brak miejsca na dysku (potrzeba " + SizeText(entry.size) + ", wolne " + SizeText(free) + ")";
    return {};
}

QString Cabinet::ExtractToTemporary(const QString& name, const QString& targetPath, QString* error) const
{
    const int index = Find(name);
    const QString shownName = index < 0 ? name : files_[index].name;
    auto fail = [&](const QString& temporary, const QString& reason) {
        if (!temporary.isEmpty())
            QFile::remove(temporary);
        SetError(error, "Nie mogę odtworzyć pliku " + shownName + " z archiwum " + path_ + ": " + reason + ".");
        return QString();
    };
    const QString obstacle = ExtractObstacle(name, targetPath);
    if (!obstacle.isEmpty())
        return fail({}, obstacle);
    const CabinetEntry& entry = files_[index];
    const QString folder = QFileInfo(targetPath).absolutePath();
    RemoveEndedTemporaries(folder);
    QString reason;
    const QString temporary = NewTemporaryIn(folder, &reason);
    if (temporary.isEmpty())
        return fail({}, reason);

    GRef<GCabCabinet> cabinet(gcab_cabinet_new());
    if (!LoadCabinet(path_, cabinet.get(), &reason))
        return fail(temporary, reason);
    ExtractChoice choice{entry.name, QFile::encodeName(QFileInfo(temporary).fileName()), false};
    GRef<GFile> into(g_file_new_for_path(QFile::encodeName(folder).constData()));
    GErrorHolder err;
    if (!gcab_cabinet_extract(cabinet.get(), into.get(), ChooseFile, nullptr, &choice, nullptr, &err.e))
        return fail(temporary, ReasonOf(err.e, Stage::Unpacking));
    if (!choice.found)
        return fail(temporary, "nie ma go w archiwum");
    const QFileInfo written(temporary);
    if (!written.isFile() || written.size() != entry.size)
        return fail(temporary, "rozmiar rozpakowanego pliku nie zgadza się z archiwum");
    if (!SyncFile(temporary))
        return fail(temporary, "nie udało się zapisać go na dysku");
    return temporary;
}

bool Cabinet::ExtractTo(const QString& name, const QString& targetPath, QString* error) const
{
    const QString temporary = ExtractToTemporary(name, targetPath, error);
    if (temporary.isEmpty())
        return false;
    const QString target = QFileInfo(targetPath).absoluteFilePath();
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const int code = errno;
        QFile::remove(temporary);
        SetError(error, WriteErrorText(target, SystemErrorText(code)));
        return false;
    }
    SyncFolder(QFileInfo(target).absolutePath());
    return true;
}

bool Cabinet::ExtractInto(const QString& name, const QString& folder, QString* error) const
{
    // An unsafe name is refused for what it is before the path made of it is ever used.
    const int index = Find(name);
    return ExtractTo(name, QDir(folder).absoluteFilePath(index < 0 ? name : files_[index].name), error);
}

bool BuildCabinet(const QString& cabinetPath, const QStringList& files, const CabinetProgress& progress, QString* error)
{
    GRef<GCabCabinet> cabinet(gcab_cabinet_new());
    GCabFolder* folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);
    GErrorHolder err;
    QSet<QString> names;
    qint64 total = 0;
    for (const QString& path : files) {
        const QFileInfo info(path);
        const QString name = info.fileName();
        if (names.contains(name.toLower()))
            continue;
        if (!info.isFile()) {
            g_object_unref(folder);
            const QString obstacle = ReadObstacle(path);
            SetError(error, ReadErrorText(path, obstacle.isEmpty() ? "to nie jest zwykły plik" : obstacle));
            return false;
        }
        names.insert(name.toLower());
        total += info.size();
        GRef<GFile> source(g_file_new_for_path(QFile::encodeName(info.absoluteFilePath()).constData()));
        GCabFile* file = gcab_file_new_with_file(name.toUtf8().constData(), source.get());
        bool ascii = true;
        for (const QChar c : name)
            ascii = ascii && c.unicode() < 128;
        // Non-ASCII names are stored in UTF-8 and flagged so, as every current reader expects.
        gcab_file_set_attributes(file, GCAB_FILE_ATTRIBUTE_ARCH | (ascii ? 0 : GCAB_FILE_ATTRIBUTE_NAME_IS_UTF));
        const QDateTime modified = info.lastModified();
        GDateTime* dt = g_date_time_new_utc(modified.date().year(), modified.date().month(), modified.date().day(),
                                            modified.time().hour(), modified.time().minute(), modified.time().second());
        gcab_file_set_date_time(file, dt);
        g_date_time_unref(dt);
        const bool added = gcab_folder_add_file(folder, file, FALSE, nullptr, &err.e);
        g_object_unref(file);
        if (!added) {
            g_object_unref(folder);
            SetError(error, WriteErrorText(cabinetPath, ReasonOf(err.e)));
            return false;
        }
    }
    const bool folderAdded = gcab_cabinet_add_folder(cabinet.get(), folder, &err.e);
    g_object_unref(folder);
    if (!folderAdded) {
        SetError(error, WriteErrorText(cabinetPath, ReasonOf(err.e)));
        return false;
    }
    GRef<GOutputStream> memory(g_memory_output_stream_new_resizable());
    BuildProgress data{&progress};
    data.total = total;
    if (!gcab_cabinet_write(cabinet.get(), memory.get(), FileStarted, nullptr, &data, nullptr, &err.e) ||
        !g_output_stream_close(memory.get(), nullptr, &err.e)) {
        // Reading one of the files failed (the cabinet is built in memory).
        SetError(error, WriteErrorText(cabinetPath, ReasonOf(err.e)));
        return false;
    }
    data.done = data.total;
    data.Report();
    auto* stream = G_MEMORY_OUTPUT_STREAM(memory.get());
    const QByteArray bytes(static_cast<const char*>(g_memory_output_stream_get_data(stream)),
                           qsizetype(g_memory_output_stream_get_data_size(stream)));
    return ReplaceFileByRename(cabinetPath, bytes, error, "cabinet-build-before-commit");
}
