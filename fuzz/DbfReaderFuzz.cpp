// libFuzzer target: any bytes read as a dBase table must end in a table or in a refusal, never in a
// crash, a hang or an allocation far beyond the input. Inputs that once failed are kept in
// tests/data/persons/dbf and replayed by the persons tests.
#include "platform/DbfTable.h"

#include <QFile>
#include <QString>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // shapelib reads files: the input goes to a file of this process.
    static const QString path = QString("/tmp/vendrola-dbf-fuzz-%1.dbf").arg(getpid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    if (const auto table = ReadDbfTable(path, 32767)) {
        for (const auto& record : table->records)
            if (record.size() != table->fields.size())
                __builtin_trap();
    }
    return 0;
}
