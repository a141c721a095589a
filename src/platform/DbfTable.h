#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A dBase table (".dbf") read whole through shapelib: the fields in table order and the records that
// are not marked deleted, each value as the bytes of the file with the padding trimmed. Memo fields
// (their text lives in another file) read as empty values. Damaged or hostile files never crash: a
// header that does not fit the file is refused, and no more records are read than the file holds.
struct DbfField {
    QString name;
    char type = 'C';  // C, N, F, D, L, M, ...
    int width = 0;
    int decimals = 0;
};

struct DbfContents {
    QList<DbfField> fields;
    QList<QList<QByteArray>> records;  // one value per field
    int deletedRecords = 0;            // skipped
};

// The largest table read. The import takes at most 32,767 records, and dBase keeps a record under
// 4,000 bytes: some 128 MB; twice that leaves room for deleted records and is more than any table
// the import could take.
inline constexpr qint64 kDbfFileLimit = qint64(256) << 20;

// Reads at most maxRecords records (deleted ones included in the count of what is looked at). The
// error text tells why a file cannot be read.
std::optional<DbfContents> ReadDbfTable(const QString& path, int maxRecords, QString* error = nullptr);
