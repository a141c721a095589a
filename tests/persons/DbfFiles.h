#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// dBase III tables written for the tests through shapelib: fields given as "NAME:T:width[:decimals]"
// (T one of C, N, D, L, M), records as raw bytes per field; records listed in deleted are marked
// deleted.
struct DbfFixture {
    QStringList fields;
    QList<QList<QByteArray>> records;
    QList<int> deleted;
};
QString WriteDbf(const QString& path, const DbfFixture& fixture);
