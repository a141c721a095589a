#include "platform/ScratchFolder.h"

#include "platform/RootFolder.h"
#include "platform/Temporaries.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <unistd.h>

namespace {
QString OwnScratchFolder() { return ScratchRootFolder() + QString::number(::getpid()) + "/"; }
}  // namespace

QString ScratchRootFolder() { return RootFolder() + "/" + kScratchFolderName + "/"; }

ScratchDir::ScratchDir()
{
    const QString own = OwnScratchFolder();
    for (int attempt = 0; attempt < 20 && path_.isEmpty(); ++attempt) {
        const QString candidate = own + QString::number(QRandomGenerator::global()->generate64(), 16);
        if (QDir().mkpath(own) && QDir().mkdir(candidate))
            path_ = candidate;
    }
}

ScratchDir::~ScratchDir()
{
    if (path_.isEmpty())
        return;
    QDir(path_).removeRecursively();
    QDir().rmdir(OwnScratchFolder());  // only when empty: another scratch folder may still be in use
}

QString ScratchDir::FilePath(const QString& name) const { return QDir(path_).absoluteFilePath(name); }

int RemoveLeftoversOfEndedProcesses()
{
    int removed = 0;
    const QFileInfoList owners = QDir(ScratchRootFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& folder : owners) {
        const qint64 pid = OwnerOfTemporary(folder.fileName());
        if (pid > 0 && !folder.isSymLink() && ProcessHasEnded(pid) && QDir(folder.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    for (const QString& folder : {RegistryFolder(), DefaultDataFolder(), ProgramFolderPath(), DocumentsFolder()})
        removed += RemoveEndedTemporaries(folder);
    return removed;
}
