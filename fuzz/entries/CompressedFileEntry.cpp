// A file expanded with the LZ (SZDD) method: any bytes end in the expanded copy or in the LZ
// error; a file that is not compressed is copied unchanged, and a failure leaves no copy behind.
#include "FuzzEntries.h"

#include "platform/CompressedFile.h"

#include <QFile>
#include <QFileInfo>
#include <exception>

void FuzzCompressedFile(const QByteArray& bytes, const QString& scratch)
{
    const QString path = ScratchFile(scratch, "plik.hl_", bytes);
    const QString copy = scratch + "/Kopia plik.hl_";
    try {
        if (ExpandCompressedFile(path) != copy || !QFileInfo(copy).isFile())
            FuzzFail("lz: no copy where it was promised");
        if (!bytes.startsWith("SZDD"))
            if (QFile file(copy); !file.open(QIODevice::ReadOnly) || file.readAll() != bytes)
                FuzzFail("lz: a file that is not compressed was not copied unchanged");
    } catch (const std::exception&) {
        if (QFileInfo::exists(copy))
            FuzzFail("lz: a failed expansion left its copy");
    }
    QFile::remove(copy);
}
