#include "platform/DbfTable.h"

#include <QFile>
#include <QFileInfo>
#include <shapefil.h>

#include <algorithm>
#include <memory>

namespace {
// shapelib reports its errors through a hook; the last one is kept for the caller's message.
thread_local QString lastShapelibError;
void KeepShapelibError(const char* message) { lastShapelibError = QString::fromLocal8Bit(message).trimmed(); }

struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The header as the file states it, checked against the file's size before shapelib trusts it.
bool HeaderFits(const QString& path, qint64 fileSize, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, file.errorString());
    const QByteArray head = file.read(32);
    if (head.size() < 32)
        return Fail(error, "plik jest za krótki na nagłówek tabeli dBase");
    const auto byte = [&](int i) { return int(quint8(head[i])); };
    const int headerLength = byte(8) | byte(9) << 8;
    const int recordLength = byte(10) | byte(11) << 8;
    if (headerLength < 32 + 32 || headerLength > fileSize || recordLength < 1)
        return Fail(error, "nagłówek tabeli dBase jest uszkodzony");
    return true;
}

// Every field lies inside the record, as the descriptors were read.
bool FieldsFitRecord(const DBFInfo& dbf)
{
    if (dbf.nFields < 1)
        return false;
    for (int i = 0; i < dbf.nFields; ++i) {
        const int offset = dbf.panFieldOffset[i];
        const int size = dbf.panFieldSize[i];
        if (offset < 1 || size < 0 || offset + size > dbf.nRecordLength)
            return false;
    }
    return true;
}

QByteArray Trimmed(const char* value)
{
    return value ? QByteArray(value).trimmed() : QByteArray();
}
}  // namespace

std::optional<DbfContents> ReadDbfTable(const QString& path, int maxRecords, QString* error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        Fail(error, "nie ma takiego pliku");
        return std::nullopt;
    }
    if (!HeaderFits(path, info.size(), error))
        return std::nullopt;

    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.Error = KeepShapelibError;
    lastShapelibError.clear();
    DbfHandle dbf(DBFOpenLL(QFile::encodeName(path).constData(), "rb", &hooks));
    if (!dbf) {
        Fail(error, lastShapelibError.isEmpty() ? QString("nie jest to tabela dBase") : lastShapelibError);
        return std::nullopt;
    }
    if (!FieldsFitRecord(*dbf)) {
        Fail(error, "opis pól tabeli dBase nie zgadza się z długością rekordu");
        return std::nullopt;
    }

    DbfContents contents;
    for (int i = 0; i < dbf->nFields; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(dbf.get(), i, name, &width, &decimals);
        DbfField field;
        field.name = QString::fromLatin1(name).trimmed();
        field.type = DBFGetNativeFieldType(dbf.get(), i);
        field.width = width;
        field.decimals = decimals;
        contents.fields << field;
    }

    // The header's count, but never more records than the file holds.
    const qint64 stored = (info.size() - dbf->nHeaderLength) / dbf->nRecordLength;
    const int count = int(std::min<qint64>({qint64(dbf->nRecords), stored, qint64(std::max(0, maxRecords))}));
    for (int r = 0; r < count; ++r) {
        if (DBFIsRecordDeleted(dbf.get(), r)) {
            ++contents.deletedRecords;
            continue;
        }
        QList<QByteArray> values;
        values.reserve(contents.fields.size());
        for (int f = 0; f < contents.fields.size(); ++f) {
            // shapelib hands out one shared buffer: each value is copied before the next read.
            values << (contents.fields[f].type == 'M' ? QByteArray()
                                                       : Trimmed(DBFReadStringAttribute(dbf.get(), r, f)));
        }
        contents.records << values;
    }
    return contents;
}
