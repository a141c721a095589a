#include "storage/BaseChange.h"

#include "storage/ZunList.h"

#include <QFileInfo>
#include <QStringList>

BaseChange::BaseChange(std::initializer_list<tZunList*> bases)
{
    QStringList folders;
    for (tZunList* base : bases)
        if (base && !base->FileName.isEmpty() && QFileInfo(FolderOfFile(base->FileName)).isDir() &&
            !folders.contains(FolderOfFile(base->FileName)))
            folders << FolderOfFile(base->FileName);
    folders.sort();
    for (const QString& folder : folders)
        locks_.push_back(std::make_unique<WriterLock>(folder));
    for (tZunList* base : bases)
        if (base)
            base->CatchUpWithFile();
}

BaseChange::~BaseChange()
{
    // Let go in the reverse order of taking.
    while (!locks_.empty())
        locks_.pop_back();
}
