#include "storage/CompanionFiles.h"

#include <QFileInfo>
#include <QList>

namespace {
QList<CompanionFileKind>& Kinds()
{
    static QList<CompanionFileKind> kinds;
    return kinds;
}
}  // namespace

void RegisterCompanionFiles(CompanionFileKind kind) { Kinds().append(std::move(kind)); }

QStringList CompanionFiles()
{
    QStringList files;
    for (const CompanionFileKind& kind : Kinds())
        files += kind.existing();
    return files;
}

QString CompanionPathOf(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    for (const CompanionFileKind& kind : Kinds())
        if (const QString path = kind.pathOf(name); !path.isEmpty())
            return path;
    return {};
}

QString CompanionTitleOf(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    for (const CompanionFileKind& kind : Kinds())
        if (!kind.pathOf(name).isEmpty())
            return kind.titleOf(name);
    return {};
}
