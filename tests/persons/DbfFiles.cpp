#include "DbfFiles.h"

#include <QFile>
#include <shapefil.h>

QString WriteDbf(const QString& path, const DbfFixture& fixture)
{
    QFile::remove(path);
    DBFHandle dbf = DBFCreate(QFile::encodeName(path).constData());
    for (const QString& field : fixture.fields) {
        const QStringList parts = field.split(':');
        DBFAddNativeFieldType(dbf, parts[0].toLatin1().constData(), parts[1].at(0).toLatin1(), parts[2].toInt(),
                              parts.size() > 3 ? parts[3].toInt() : 0);
    }
    for (int r = 0; r < fixture.records.size(); ++r) {
        for (int f = 0; f < fixture.records[r].size(); ++f)
            DBFWriteAttributeDirectly(dbf, r, f, const_cast<char*>(fixture.records[r][f].constData()));
        if (fixture.deleted.contains(r))
            DBFMarkRecordDeleted(dbf, r, true);
    }
    DBFClose(dbf);
    return path;
}
