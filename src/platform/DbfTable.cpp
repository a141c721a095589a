#include "platform/DbfTable.h"

#include "platform/RegularFile.h"

#include <shapefil.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// shapelib reads through file hooks: they serve the table already read into memory, so shapelib
// never opens anything itself (nor the code page file beside the table, nor a pipe put in its place).
struct MemoryFile {
    const QByteArray* bytes;
    qint64 position = 0;
};
thread_local const QByteArray* tableInMemory = nullptr;

MemoryFile* Of(SAFile file) { return reinterpret_cast<MemoryFile*>(file); }

SAFile OpenTable(const char* name, const char* access)
{
    // shapelib asks for "<name>.dbf" (or ".DBF"), then for "<name>.cpg": only the table is there.
    if (!tableInMemory || access[0] != 'r' || !QByteArray(name).toLower().endsWith(".dbf"))
        return nullptr;
    return reinterpret_cast<SAFile>(new MemoryFile{tableInMemory});
}

SAOffset ReadTable(void* into, SAOffset size, SAOffset count, SAFile file)
{
    MemoryFile& f = *Of(file);
    const qint64 left = qMax<qint64>(0, f.bytes->size() - f.position);
    if (size == 0 || left == 0)
        return 0;
    const SAOffset whole = std::min<SAOffset>(count, SAOffset(left) / size);
    std::memcpy(into, f.bytes->constData() + f.position, size_t(whole * size));
    f.position += qint64(whole * size);
    return whole;
}

SAOffset WriteNothing(void*, SAOffset, SAOffset, SAFile) { return 0; }

SAOffset SeekTable(SAFile file, SAOffset offset, int whence)
{
    MemoryFile& f = *Of(file);
    const qint64 from = whence == SEEK_CUR ? f.position : whence == SEEK_END ? f.bytes->size() : 0;
    const qint64 to = from + qint64(offset);
    if (to < 0)
        return SAOffset(-1);
    f.position = to;
    return 0;
}

SAOffset TellTable(SAFile file) { return SAOffset(Of(file)->position); }
int FlushNothing(SAFile) { return 0; }
int CloseTable(SAFile file)
{
    delete Of(file);
    return 0;
}
int RemoveNothing(const char*) { return -1; }

// The header as the file states it, checked against the file's size before shapelib trusts it.
bool HeaderFits(const QByteArray& bytes, QString* error)
{
    if (bytes.size() < 32)
        return Fail(error, "plik jest za krótki na nagłówek tabeli dBase");
    const auto byte = [&](int i) { return int(quint8(bytes[i])); };
    const int headerLength = byte(8) | byte(9) << 8;
    const int recordLength = byte(10) | byte(11) << 8;
    if (headerLength < 32 + 32 || headerLength > bytes.size() || recordLength < 1)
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
    QByteArray bytes;
    QString reason;
    if (!ReadRegularFile(path, kDbfFileLimit, bytes, reason)) {
        Fail(error, reason);
        return std::nullopt;
    }
    if (!HeaderFits(bytes, error))
        return std::nullopt;

    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = OpenTable;
    hooks.FRead = ReadTable;
    hooks.FWrite = WriteNothing;
    hooks.FSeek = SeekTable;
    hooks.FTell = TellTable;
    hooks.FFlush = FlushNothing;
    hooks.FClose = CloseTable;
    hooks.Remove = RemoveNothing;
    hooks.Error = KeepShapelibError;
    lastShapelibError.clear();
    tableInMemory = &bytes;
    DbfHandle dbf(DBFOpenLL("tabela.dbf", "rb", &hooks));
    tableInMemory = nullptr;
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
    const qint64 stored = (bytes.size() - dbf->nHeaderLength) / dbf->nRecordLength;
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
