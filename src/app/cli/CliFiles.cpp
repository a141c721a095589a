#include "CliFiles.h"

#include "CliCommand.h"

#include "platform/FileUtils.h"
#include "platform/RegularFile.h"
#include "storage/ZunList.h"

#include <QFileInfo>

bool ReadInputFile(const QString& path, qint64 limit, QByteArray& bytes)
{
    QString error;
    if (ReadRegularFile(path, limit, bytes, error))
        return true;
    ErrLine(error);
    return false;
}

BaseFileRead ParseBaseFile(tZunList& list, const QString& path, QString& damage)
{
    QString error;
    bool unreadable = false;
    if (list.ParseFile(path, &error, &unreadable))
        return BaseFileRead::Whole;
    if (unreadable) {
        ErrLine(error);
        return BaseFileRead::Unreadable;
    }
    damage = "Plik " + path + " jest uszkodzony: " + error;
    // What was read before the damage describes this file.
    list.FileName = path;
    list.FileSize = qint32(FileSizeOf(path));
    list.FileTime = FileTimeOf(path);
    return BaseFileRead::Damaged;
}

