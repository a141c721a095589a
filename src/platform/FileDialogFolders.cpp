#include "platform/FileDialogFolders.h"

#include "platform/RootFolder.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr const char* kSection = "Pliki";
constexpr const char* kLastSaveFolder = "OstatniFolderZapisu";

bool SameFolder(const QString& a, const QString& b)
{
    return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}
}  // namespace

QString FileDialogFolder(const QString& proposed)
{
    if (!proposed.isEmpty() && !SameFolder(proposed, ProgramFolderPath()))
        return proposed;
    const QString last = ReadSetting(kSection, kLastSaveFolder, QString());
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : DocumentsFolder();
}

void RememberSavedFile(const QString& path)
{
    if (!path.isEmpty())
        WriteSetting(kSection, kLastSaveFolder, QFileInfo(path).absolutePath() + '/');
}
