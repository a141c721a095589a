#include "storage/ReplaceFromCabinet.h"

#include "platform/Cabinet.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/FaultPoint.h"
#include "platform/FileErrors.h"
#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/Temporaries.h"
#include "platform/WriterLock.h"
#include "storage/BaseKinds.h"
#include "storage/SafeFiles.h"
#include "storage/SmallCopy.h"
#include "storage/ZunList.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// The temporaries unpacked so far; whatever was not renamed into place goes when this does.
struct Staged {
    QStringList temporaries;
    ~Staged()
    {
        for (const QString& path : temporaries)
            if (!path.isEmpty())
                QFile::remove(path);
    }
};

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// What must fit on each disk: the unpacked files and the small copies of the files they replace.
QString SpaceObstacle(const Cabinet& cabinet, const QList<CabinetFileTarget>& files)
{
    QHash<QString, qint64> needed;  // root of the disk -> bytes
    QHash<QString, QString> folderOf;
    for (const CabinetFileTarget& f : files) {
        const QString folder = QFileInfo(f.target).absolutePath();
        const QString disk = QStorageInfo(folder).rootPath();
        needed[disk] += cabinet.Files()[cabinet.Find(f.name)].size;
        if (QFileInfo(f.target).isFile() && ReadSmallCopySettings().make)
            needed[disk] += QFileInfo(f.target).size();
        folderOf[disk] = folder;
    }
    for (auto it = needed.cbegin(); it != needed.cend(); ++it) {
        const qint64 free = FreeDiskSpace(folderOf[it.key()]);
        if (free >= 0 && it.value() > free)
            return "Za mało miejsca na dysku w folderze " + folderOf[it.key()] + ": potrzeba " + SizeText(it.value()) +
                   ", wolne " + SizeText(free) + ".";
    }
    return {};
}

// The kind of base a file is: by its name in the cabinet, else by the name of what it replaces.
int BaseKindOf(const CabinetFileTarget& f)
{
    const int kind = KindOfFile(f.name);
    return kind > 0 ? kind : KindOfFile(f.target);
}

// Whether the unpacked file reads as a base of its kind (files that are no base pass).
QString BaseObstacle(const CabinetFileTarget& f, const QString& unpacked)
{
    const int kind = BaseKindOf(f);
    if (kind <= 0)
        return {};
    const std::unique_ptr<tZunList> list = MakeBaseListForFile(f.target, kind);
    QString reason;
    if (list->ParseFile(unpacked, &reason))
        return {};
    return "Plik " + f.name + " z archiwum nie jest bazą danych, którą program umie odczytać: " + reason;
}

// What stood at a target before: whether a file did, and its small copy (empty when none was made).
struct Before {
    bool existed = false;
    QString copy;
};

// Puts back the files already replaced: from the small copies just made of them; a file that did
// not exist goes again. (Without small copies, the restored file stays: it is whole.)
void PutBack(const QList<CabinetFileTarget>& files, const QList<Before>& before, int replaced)
{
    for (int k = 0; k < replaced; ++k) {
        if (!before[k].copy.isEmpty())
            ReplaceWithCopy(files[k].target, before[k].copy, false);
        else if (!before[k].existed)
            QFile::remove(files[k].target);
    }
}
}  // namespace

bool ReplaceFromCabinet(const Cabinet& cabinet, const QList<CabinetFileTarget>& files, QString* error)
{
    // No other program saves into these folders while their files are replaced.
    QStringList folders;
    for (const CabinetFileTarget& f : files)
        folders << FolderOfFile(f.target);
    std::vector<std::unique_ptr<WriterLock>> locks;
    try {
        locks = LockFolders(folders);
    } catch (const ZunError& e) {
        return Fail(error, WithoutMarkers(e.Text()));
    }
    for (const CabinetFileTarget& f : files) {
        const QString obstacle = cabinet.ExtractObstacle(f.name, f.target);
        if (!obstacle.isEmpty())
            return Fail(error, "Nie mogę odtworzyć pliku " + f.name + " z archiwum " + cabinet.Path() + ": " + obstacle + ".");
        const QString writing = WriteObstacle(f.target);
        if (!writing.isEmpty())
            return Fail(error, WriteErrorText(f.target, writing));
    }
    const QString space = SpaceObstacle(cabinet, files);
    if (!space.isEmpty())
        return Fail(error, space);

    Staged staged;
    for (const CabinetFileTarget& f : files) {
        const QString temporary = cabinet.ExtractToTemporary(f.name, f.target, error);
        if (temporary.isEmpty())
            return false;
        staged.temporaries.append(temporary);
        const QString notBase = BaseObstacle(f, temporary);
        if (!notBase.isEmpty())
            return Fail(error, notBase);
    }

    // Every file is whole and checked: now the small copies, then the replacements.
    FaultPoint("restore-files-checked");
    QList<Before> before;
    const bool copiesOn = ReadSmallCopySettings().make;
    for (const CabinetFileTarget& f : files) {
        Before b;
        b.existed = QFileInfo(f.target).isFile();
        if (b.existed && copiesOn) {
            if (!MakeSmallCopy(f.target, false, false))
                return Fail(error, "Nie udało się wykonać małej kopii pliku " + f.target +
                                       ", więc nie zastąpię go plikiem z archiwum.");
            b.copy = SmallCopyName(f.target, Today());
        }
        before.append(b);
    }
    FaultPoint("restore-copies-made");
    for (int k = 0; k < files.size(); ++k) {
        const QString target = QFileInfo(files[k].target).absoluteFilePath();
        if (std::rename(QFile::encodeName(staged.temporaries[k]).constData(), QFile::encodeName(target).constData()) != 0) {
            const int code = errno;
            PutBack(files, before, k);
            return Fail(error, WriteErrorText(target, SystemErrorText(code)));
        }
        staged.temporaries[k].clear();
        SyncFolder(QFileInfo(target).absolutePath());
        FaultPoint("restore-file-replaced");
    }
    return true;
}
