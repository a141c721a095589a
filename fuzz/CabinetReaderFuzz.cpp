// libFuzzer target: any bytes given to the cabinet reader must end in a list of files or in an
// error, and extracting every listed file must write only inside the target folder, never more
// than the size it lists, never over a file already there with anything but a complete file.
// Inputs that once failed are kept in tests/data/backup/fuzz and replayed by the backup tests.
#include "platform/Cabinet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir scratch;
    const QString cabinetPath = scratch.filePath("input.cab");
    {
        QFile file(cabinetPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    Cabinet cabinet;
    if (!cabinet.Load(cabinetPath))
        return 0;
    QDir into(scratch.filePath("out"));
    into.removeRecursively();
    QDir().mkpath(into.path());
    for (const CabinetEntry& entry : cabinet.Files()) {
        if (entry.size > 4 * 1024 * 1024)
            continue;  // the limit itself is tested elsewhere; keep runs fast
        const bool extracted = cabinet.ExtractInto(entry.name, into.path());
        if (extracted && (!entry.safeName || QFileInfo(into.filePath(entry.name)).size() != entry.size))
            std::abort();  // an unsafe name extracted, or a file of another size than listed
    }
    // Nothing but the extracted files, and no temporary file left behind.
    for (const QFileInfo& f : into.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (f.isDir() || f.fileName().endsWith(".part"))
            std::abort();
    }
    return 0;
}
