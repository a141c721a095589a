// Reading and writing a base file: the unreadable-file path, the safety chain of a save and the
// emergency copy.
#include "storage/ExpectedShrink.h"
#include "storage/ZunList.h"

#include "storage/BaseFilesFrozen.h"

#include "platform/Clock.h"
#include "platform/FileErrors.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/Plural.h"
#include "platform/Progress.h"
#include "platform/RootFolder.h"
#include "storage/EzunException.h"
#include "storage/SafeFiles.h"
#include "storage/SmallCopy.h"
#include "platform/WriterLock.h"
#include "storage/ZunStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <exception>
#include <optional>
#include <utility>

namespace {
constexpr int kWritingCursor = 181;
constexpr int kCopyingCursor = 111;

QString ErrorText(const std::exception& e)
{
    QString text = dynamic_cast<const ZunError*>(&e) ? static_cast<const ZunError&>(e).Text()
                                                      : QString::fromUtf8(e.what());
    if (text.startsWith('%'))
        text.remove(0, 1);
    return text;
}

QString PathMissingText(const QString& fileName)
{
    return fileName + ": taka ścieżka nie istnieje. " + "Zapisanie pliku nie będzie możliwe. ";
}

bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

// The memory the last body was made in, for the next: saving every base after every change makes
// the same bodies again and again, and memory already in use costs no fresh pages.
QByteArray& SpareBody()
{
    static QByteArray spare;
    return spare;
}

void KeepSpareBody(tZunStream& stream)
{
    QByteArray body = stream.TakeBytes();
    if (body.capacity() > SpareBody().capacity())
        SpareBody() = std::move(body);
}
bool FolderExists(const QString& path) { return QFileInfo(path).absoluteDir().exists(); }

// Takes the writer lock of the file's folder (when the folder exists); false after telling the user
// why not.
bool LockFolderOf(const QString& fileName, std::optional<WriterLock>& lock)
{
    if (!FolderExists(fileName))
        return true;
    try {
        lock.emplace(FolderOfFile(fileName));
    } catch (const ZunError& e) {
        LastStorageError() = WithoutMarkers(e.Text());
        Warn("%" + LastStorageError());
        return false;
    }
    return true;
}

// What another program wrote is never lost unseen: before this program's data goes over it, the
// file as that program left it is copied aside and the user told where.
bool KeepOtherWritersFile(const QString& fileName)
{
    const QString target = fileName + QString(".akz.%1.inny").arg(Now().toString("yyyyMMdd.hhmmss"));
    if (!ReplaceWithCopy(target, fileName, false)) {
        LastStorageError() = "Nie udało się zachować kopii pliku zapisanego przez inny program: " + target;
        Warn("%" + LastStorageError() + "\r\nNie zapisuję, aby nie utracić jego danych.");
        return false;
    }
    Warn("Dane zapisane w międzyczasie przez inny program zachowałem w pliku " + target);
    return true;
}
}  // namespace

bool tZunList::LoadFromFile(const QString& fileName, bool onlyIfEmpty)
{
    if (Unloaded) {
        if (SameFile(fileName, FileName))
            Unloaded = false;  // the deferred read itself
        else
            EnsureLoaded();  // the list's own records come first, as if they had been read at once
    }
    if (onlyIfEmpty && !items_.empty())
        return true;
    LastStorageError().clear();
    RemoveStaleTemporaries(fileName);
    if (!FileExists(fileName)) {
        if (QFileInfo::exists(fileName))  // a folder, a device, a pipe: never read
            LastStorageError() = ReadErrorText(fileName, ReadObstacle(fileName));
        return false;
    }
    const FileIdentity before = IdentityOf(fileName);
    QByteArray bytes;
    if (!ReadWholeFile(fileName, bytes, LastStorageError()))
        return false;
    const QByteArray read = bytes;  // shared, not copied
    tZunStream stream(std::move(bytes));
    try {
        skimOnLoad_ = true;
        LoadWholeFile(stream, fileName);
        skimOnLoad_ = false;
    } catch (const std::exception& e) {
        skimOnLoad_ = false;
        LastStorageError() = ErrorText(e);
        Warn("Plik istnieje, ale nie mogę go otworzyć! Tworzę awaryjną kopię zapasową.\r\n" + ErrorText(e));
        NoteReading(fileName, ErrorText(e), CopyUnreadableFile(fileName));
        return false;
    }
    NoteReading(fileName, {}, false);
    FileName = fileName;
    FileSize = qint32(FileSizeOf(fileName));
    FileTime = FileTimeOf(fileName);
    // Only a file that did not change while it was read is known to hold what was read.
    RememberFile(fileName, read, IdentityOf(fileName) == before ? before : FileIdentity{});
    MarkSynced();
    return true;
}

bool tZunList::ParseFile(const QString& fileName, QString* error, bool* unreadable)
{
    QString reason;
    QByteArray bytes;
    bool ok = ReadWholeFile(fileName, bytes, reason);
    if (unreadable)
        *unreadable = !ok;
    if (ok) {
        tZunStream stream(std::move(bytes));
        try {
            LoadWholeFile(stream, fileName);
            NoteReading(fileName, {}, false);
            FileName = fileName;
            FileSize = qint32(FileSizeOf(fileName));
            FileTime = FileTimeOf(fileName);
        } catch (const std::exception& e) {
            reason = ErrorText(e);
            NoteReading(fileName, reason, false);
            ok = false;
        }
    }
    if (error)
        *error = reason;
    return ok;
}

bool CopyUnreadableFile(const QString& fileName)
{
    // In the program's folder, where a program started from its own folder had its working folder:
    // never into whatever folder the program happens to be started from.
    const QString target = ProgramFolderPath() + "_akz_" + Now().toString("yyMMdd_hhmmss_") +
                           QString::number(QRandomGenerator::global()->bounded(79)) +
                           QFileInfo(fileName).fileName() + ".akz";
    if (ReplaceWithCopy(target, fileName, false))
        return true;
    Warn("Nie udało się wykonać awaryjnej kopii zapasowej!\r\n" + fileName + "\r\n" + target);
    return false;
}

bool tZunList::SaveToFile(QString fileName, bool makeSmallCopy)
{
    if (BaseFilesFrozen()) {
        LastStorageError() = "Pliki baz odtworzono z kopii; program kończy pracę bez zapisywania.";
        return false;
    }
    if (!ConfirmSaveOverDamaged(fileName))
        return false;
    // One writer at a time: the folder's lock is held to the end of the save.
    std::optional<WriterLock> lock;
    if (!LockFolderOf(fileName, lock))
        return false;
    // A base not read yet holds nothing that could have changed: its file stays as it is and gets
    // what a rewrite of the same bytes would give it (small copy, attribute check, new time).
    if (Unloaded && SameFile(fileName, FileName) && FileExists(fileName) && RenewUnchangedFile(fileName, makeSmallCopy))
        return true;
    // Otherwise it is read first: writing its empty memory would wipe the file.
    EnsureLoaded();
    RemoveStaleTemporaries(fileName);
    if (!FitsStoredForm()) {
        // Refused before anything is touched: the short form would wrap the count and the base
        // would read back empty.
        LastStorageError() = QString("Baza danych %1 zawiera %2, a jej plik może pomieścić najwyżej %3. "
                                     "Nie zapisuję jej, aby nie uszkodzić pliku; dane w pamięci i na dysku "
                                     "pozostają bez zmian. Usuń zbędne pozycje i zapisz ponownie.")
                                 .arg(BaseName(), ItemCountObjectText(qint64(items_.size())), QString::number(kShortListLimit));
        Warn("%" + LastStorageError());
        return false;
    }
    if (!FileExists(fileName) && !FolderExists(fileName)) {
        if (Warn(PathMissingText(fileName) + "\r\nCzy mam spróbować utworzyć taką ścieżkę?") &&
            QDir().mkdir(QFileInfo(fileName).absolutePath()))
            Warn("*Ścieżka została utworzona pomyślnie.");
    }
    if (!FileExists(fileName) && !FolderExists(fileName)) {
        if (Warn(PathMissingText(fileName) + "\r\nCzy mam spróbować zapisać plik w bieżącym katalogu programu?"))
            fileName = ProgramFolderPath() + QFileInfo(fileName).fileName();
    }
    if (FolderExists(fileName) && !lock && !LockFolderOf(fileName, lock))
        return false;  // the folder was made just now
    // Another program saved the file since this list read it: its records come first, this list's
    // changes go on top. Only a file whose earlier bytes this list does not know needs the question.
    const FileMerge merge = FileExists(fileName) ? MergeChangesOnDisk(fileName) : FileMerge::Unchanged;
    if (merge == FileMerge::Refused) {
        LastStorageError() = "Inny program zmienił w międzyczasie te same pozycje pliku " + fileName +
                             ", a nie wybrano, którą zmianę zachować. Nie zapisuję; dane na dysku pozostają bez zmian.";
        Warn("%" + LastStorageError());
        return false;
    }
    if (merge == FileMerge::Unknown) {
        if (!WarnKeyed("Wykryłem próbę zapisu danych do pliku, do którego w międzyczasie zapisywała inna aplikacja. "
                       "Czy zapisać plik mimo wszystko?\r\nJeśli odtwarzałeś właśnie dane z kopii zapasowej, "
                       "wybierz NIE.\r\nJeśli odpowiesz OK, dane zapisane przez tę inną aplikację zostaną "
                       "bezpowrotnie utracone. Jeśli naciśniesz Anuluj, utracisz dane zapisywane przez TEN program. "
                       "Zapiszę tylko awaryjną kopię zapasową pod unikalną nazwą.\r\n\r\nplik: " + fileName,
                       "próbazapisu")) {
            SaveEmergencyCopy(fileName);
            return false;
        }
        if (!KeepOtherWritersFile(fileName))
            return false;
    }
    // A list whose records are all as the file holds them (none handed out since, or each handed out
    // still writing the bytes it has there) needs no body to know it.
    if (ListFlags() == syncedFlags_ && FileHoldsSaved(fileName) && (asSaved_ || HandedOutRecordsAsSaved()) &&
        RenewUnchangedFile(fileName, makeSmallCopy))
        return true;
    // The body is made before the small copy, which it does not touch: a body the file already holds
    // needs no new file (see RenewUnchangedFile). An error in making it is reported where the chain
    // always reported it, after the small copy.
    tZunStream stream(std::exchange(SpareBody(), QByteArray()), tZunStream::InRoom{});
    std::exception_ptr storeError;
    std::vector<qint64> positions;
    try {
        stream.WideCounts = WideCounts;
        stream.Reserve(qint64(FileSize) + FileSize / 8);  // the last size is the best guess
        SetProgramCursor(kWritingCursor);
        storedAt_ = &positions;
        StoreToStream(stream);
    } catch (...) {
        storeError = std::current_exception();
    }
    storedAt_ = nullptr;
    SetProgramCursor(0);
    if (!storeError && FileHolds(fileName, stream.Bytes()) && RenewUnchangedFile(fileName, makeSmallCopy)) {
        RepointUndecoded(positions, savedBytes_);
        savedAt_ = std::move(positions);
        MarkSynced();
        KeepSpareBody(stream);
        return true;
    }
    std::optional<SmallCopyBeforeReplace> smallCopy;
    if (makeSmallCopy && FileExists(fileName)) {
        CursorScope copying(kCopyingCursor);
        smallCopy.emplace(fileName, true);
    }
    bool written = false;
    try {
        if (storeError)
            std::rethrow_exception(storeError);
        SetProgramCursor(kWritingCursor);
        const qint64 newSize = stream.Size();
        const qint64 oldSize = FileExists(fileName) ? FileSizeOf(fileName) : 0;
        if (FileExists(fileName) && newSize < 0.5 * double(oldSize) && !IsShrinkExpected(fileName)) {
            const QString question =
                "Plik, który chcesz zapisać, zawiera dużo mniej danych, niż już istniejący plik o tej samej nazwie. "
                "Czy mimo wszystko zapisać ten plik?\r\n" +
                QString("%1: plik ma %2, zapisywane dane %3.")
                    .arg(fileName, QString::number(oldSize), CountText(newSize, "bajt", "bajty", "bajtów"));
            AppendLog("exce.txt", question);
            if (!Warn(question))
                RaiseUserError("Nie zapisuję nowego pliku!");
        }
        CheckWritable(fileName);
        QByteArray previous = std::exchange(savedBytes_, QByteArray());
        RememberFile({}, {}, {});  // the file is being replaced: what it held no longer counts
        ReplaceFile(fileName, stream.Bytes());
        if (smallCopy)
            smallCopy->BaseReplaced();
        FileName = fileName;
        FileSize = qint32(FileSizeOf(fileName));
        FileTime = FileTimeOf(fileName);
        // The body itself is what the file now holds; the memory of what it held before (once
        // nothing refers to it) is kept for the next body instead.
        RememberFile(fileName, stream.TakeBytes(), IdentityOf(fileName));
        RepointUndecoded(positions, savedBytes_);
        savedAt_ = std::move(positions);
        MarkSynced();
        if (previous.isDetached() && previous.capacity() > SpareBody().capacity())
            SpareBody() = std::move(previous);
        written = true;
    } catch (const std::exception& e) {
        LastStorageError() = ErrorText(e);
    }
    SetProgramCursor(0);
    if (!written) {
        KeepSpareBody(stream);
        Warn("Niestety, zapisanie danych nie było możliwe. Być może podałeś nieprawidłową ścieżkę.\r\n"
             "Porady znajdziesz w dziale pomocy technicznej na stronie " + MakerWebSite() + "\r\n" +
             LastStorageError());
    }
    return written;
}

void tZunList::RememberFile(const QString& fileName, const QByteArray& bytes, const FileIdentity& identity)
{
    if (identity.Exists())
        absentWhenOpened_ = false;
    savedPath_ = identity.Exists() ? fileName : QString();
    savedBytes_ = identity.Exists() ? bytes : QByteArray();
    savedIdentity_ = identity;
}

bool tZunList::FileHoldsSaved(const QString& fileName) const
{
    return !savedPath_.isEmpty() && fileName == savedPath_ && IdentityOf(fileName) == savedIdentity_;
}

bool tZunList::FileHolds(const QString& fileName, const QByteArray& bytes) const
{
    return !savedPath_.isEmpty() && fileName == savedPath_ && bytes == savedBytes_ && FileHoldsSaved(fileName);
}

// The rest of the chain for a body the file already holds: the small copy (the file as it is), the
// attribute check, and the file's time renewed as a rewrite would renew it. False when the time
// cannot be renewed: the caller then writes the file as always.
bool tZunList::RenewUnchangedFile(const QString& fileName, bool makeSmallCopy)
{
    std::optional<SmallCopyOfUnchanged> smallCopy;
    if (makeSmallCopy) {
        CursorScope copying(kCopyingCursor);
        smallCopy.emplace(fileName, true);
    }
    SetProgramCursor(kWritingCursor);
    CheckWritable(fileName);
    const bool touched = TouchFile(fileName);
    SetProgramCursor(0);
    if (!touched)
        return false;
    if (smallCopy)
        smallCopy->BaseTouched();
    FileName = fileName;
    FileSize = qint32(FileSizeOf(fileName));
    FileTime = FileTimeOf(fileName);
    savedIdentity_ = IdentityOf(fileName);
    return true;
}

bool tZunList::SaveEmergencyCopy(const QString& fileName)
{
    const QString target = fileName + QString(".akz.%1").arg(Now().toString("yyyyMMdd.hhmmss"));
    if (QFileInfo::exists(target))
        RaiseUserError("File already exists");
    EnsureLoaded();
    try {
        tZunStream stream;
        stream.WideCounts = WideCounts;
        StoreToStream(stream);
        ReplaceFile(target, stream.Bytes());
    } catch (const std::exception& e) {
        Warn("Nie udało się zapisać awaryjnej kopii zapasowej.\r\n" + ErrorText(e) + "\r\nnazwa pliku: " + target);
        return false;
    }
    WarnWithInfo("Zapisałem awaryjną kopię zapasową.", "nazwa pliku: " + target,
                 "Aby dowiedzieć się, jak odtworzyć dane z takiej kopii, skontaktuj się z nami przez stronę " +
                     MakerWebSite() + " lub funkcją kontaktu technicznego w programie.");
    return true;
}

bool CheckWritable(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return true;
    const QFile::Permissions permissions = info.permissions();
    const bool readOnly = !(permissions & QFile::WriteOwner);
    // Hidden and system attributes do not stop writing here; only a file without write permission does.
    if (!readOnly)
        return true;
    QString description;
    if (info.isHidden())
        description += "Plik ukryty. ";
    description += "Plik tylko do odczytu. ";
    if (info.isDir())
        description += "Plik folderu. ";
    if (Warn("Atrybuty pliku uniemożliwiają zapis do niego. Taka sytuacja powstaje na przykład wtedy, gdy kopiowałeś "
             "pliki z płyty CD-ROM.\r\nCzy usunąć atrybuty uniemożliwiające zapis i kasowanie?\r\n" +
             description + " " + fileName) &&
        QFile::setPermissions(fileName, permissions | QFile::WriteOwner | QFile::ReadOwner)) {
        WarnKeyed("Atrybuty pliku zostały pomyślnie zmienione.", "wyzerowanEAtrybutyPLiku");
        return true;
    }
    Warn("Niestety, nie udało się zmienić atrybutów pliku. Zapis nie będzie możliwy.\r\n" + fileName);
    return false;
}
