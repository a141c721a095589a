#include "DbfFiles.h"

#include <QFile>
#include <shapefil.h>

QString WriteDbf(const QString& path, const DbfSpec& spec)
{
    QFile::remove(path);
    DBFHandle dbf = DBFCreate(QFile::encodeName(path).constData());
    for (const QString& field : spec.fields) {
        const QStringList parts = field.split(':');
        DBFAddNativeFieldType(dbf, parts[0].toLatin1().constData(), parts[1].at(0).toLatin1(), parts[2].toInt(),
                              parts.size() > 3 ? parts[3].toInt() : 0);
    }
    for (int r = 0; r < spec.records.size(); ++r) {
        for (int f = 0; f < spec.records[r].size(); ++f)
            DBFWriteAttributeDirectly(dbf, r, f, const_cast<char*>(spec.records[r][f].constData()));
        if (spec.deleted.contains(r))
            DBFMarkRecordDeleted(dbf, r, true);
    }
    DBFClose(dbf);
    return path;
}
