#include "platform/Cabinet.h"

#include "platform/Cp1250.h"
#include "platform/FaultPoint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QRandomGenerator>

#include <libgcab.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
    QString Text() const { return e ? QString::fromUtf8(e->message) : QString(); }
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

bool LoadCabinet(const QString& path, GCabCabinet* cabinet, QString* error)
{
    GRef<GFile> file(g_file_new_for_path(QFile::encodeName(path).constData()));
    GErrorHolder err;
    GRef<GFileInputStream> in(g_file_read(file.get(), nullptr, &err.e));
    if (!in.get()) {
        SetError(error, err.Text());
        return false;
    }
    if (!gcab_cabinet_load(cabinet, G_INPUT_STREAM(in.get()), nullptr, &err.e)) {
        SetError(error, err.Text());
        return false;
    }
    return true;
}

bool SyncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
    GRef<GCabCabinet> cabinet(gcab_cabinet_new());
    if (!LoadCabinet(path, cabinet.get(), error))
        return false;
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

bool Cabinet::ExtractTo(const QString& name, const QString& targetPath, QString* error) const
{
    const int index = Find(name);
    if (index < 0) {
        SetError(error, "Nie znalazłem pliku w archiwum: " + name);
        return false;
    }
    const CabinetEntry& entry = files_[index];
    if (!entry.safeName) {
        SetError(error, "Niedozwolona nazwa pliku w archiwum: " + entry.name);
        return false;
    }
    if (entry.size > kCabinetExtractLimit) {
        SetError(error, "Plik w archiwum jest za duży: " + entry.name);
        return false;
    }
    const QFileInfo target(targetPath);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        SetError(error, "Nie ma takiego folderu: " + folder);
        return false;
    }
    // A fresh temporary file in the target's folder, so that the final rename cannot cross
    // devices. Its name is short and plain whatever the target's name is.
    QString tempPath;
    for (int attempt = 0; tempPath.isEmpty(); ++attempt) {
        const QString candidate =
            folder + QString("/.vendrola-%1.part").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0'));
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            tempPath = candidate;
        } else if (errno != EEXIST || attempt > 20) {
            SetError(error, QString::fromLocal8Bit(strerror(errno)) + ": " + folder);
            return false;
        }
    }
    auto fail = [&](const QString& text) {
        QFile::remove(tempPath);
        SetError(error, text);
        return false;
    };

    GRef<GCabCabinet> cabinet(gcab_cabinet_new());
    QString loadError;
    if (!LoadCabinet(path_, cabinet.get(), &loadError))
        return fail(loadError);
    ExtractChoice choice{entry.name, QFile::encodeName(QFileInfo(tempPath).fileName()), false};
    GRef<GFile> into(g_file_new_for_path(QFile::encodeName(folder).constData()));
    GErrorHolder err;
    if (!gcab_cabinet_extract(cabinet.get(), into.get(), ChooseFile, nullptr, &choice, nullptr, &err.e))
        return fail(err.Text());
    if (!choice.found)
        return fail("Nie znalazłem pliku w archiwum: " + name);
    const QFileInfo written(tempPath);
    if (!written.isFile() || written.size() != entry.size)
        return fail("Rozmiar odtworzonego pliku nie zgadza się z archiwum: " + entry.name);
    if (!SyncFile(tempPath))
        return fail("Nie udało się zapisać pliku: " + tempPath);
    FaultPoint("cabinet-extract-before-rename");
    if (::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return fail(QString::fromLocal8Bit(strerror(errno)) + ": " + target.absoluteFilePath());
    FaultPoint("cabinet-extract-after-rename");
    SyncFolder(folder);
    return true;
}

bool Cabinet::ExtractInto(const QString& name, const QString& folder, QString* error) const
{
    const int index = Find(name);
    if (index < 0) {
        SetError(error, "Nie znalazłem pliku w archiwum: " + name);
        return false;
    }
    if (!files_[index].safeName) {
        SetError(error, "Niedozwolona nazwa pliku w archiwum: " + files_[index].name);
        return false;
    }
    return ExtractTo(name, QDir(folder).absoluteFilePath(files_[index].name), error);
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
            SetError(error, "Nie ma takiego pliku: " + path);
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
            SetError(error, err.Text());
            return false;
        }
    }
    const bool folderAdded = gcab_cabinet_add_folder(cabinet.get(), folder, &err.e);
    g_object_unref(folder);
    if (!folderAdded) {
        SetError(error, err.Text());
        return false;
    }
    GRef<GOutputStream> memory(g_memory_output_stream_new_resizable());
    BuildProgress data{&progress};
    data.total = total;
    if (!gcab_cabinet_write(cabinet.get(), memory.get(), FileStarted, nullptr, &data, nullptr, &err.e) ||
        !g_output_stream_close(memory.get(), nullptr, &err.e)) {
        SetError(error, err.Text());
        return false;
    }
    data.done = data.total;
    data.Report();
    auto* stream = G_MEMORY_OUTPUT_STREAM(memory.get());
    const QByteArray bytes(static_cast<const char*>(g_memory_output_stream_get_data(stream)),
                           qsizetype(g_memory_output_stream_get_data_size(stream)));
    QSaveFile out(cabinetPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        SetError(error, out.errorString() + ": " + cabinetPath);
        return false;
    }
    FaultPoint("cabinet-build-before-commit");
    if (!out.commit()) {
        SetError(error, out.errorString() + ": " + cabinetPath);
        return false;
    }
    return true;
}
