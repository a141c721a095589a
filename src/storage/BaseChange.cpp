#include "storage/BaseChange.h"

#include "storage/ZunList.h"

#include <QStringList>

BaseChange::BaseChange(std::initializer_list<tZunList*> bases)
{
    QStringList folders;
    for (tZunList* base : bases)
        if (base && !base->FileName.isEmpty())
            folders << FolderOfFile(base->FileName);
    locks_ = LockFolders(folders);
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
