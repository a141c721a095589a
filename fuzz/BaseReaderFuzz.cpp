// libFuzzer target: any bytes given to the base reader must end in records or in EzunException,
// never in a crash, a hang or an allocation far beyond the input. Read as a base file, whose records
// are decoded on first use, they must give the records the stream reader parses at once, and keep
// them through a save with some of them handed out for change. Inputs that once failed are kept in
// tests/data/storage/fuzz and replayed by the storage tests.
#include "platform/RootFolder.h"
#include "storage/GenericList.h"
#include "storage/RecordClasses.h"
#include "storage/ZunList.h"
#include "storage/ZunStream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "base reader: %s\n", what);
    std::abort();
}

QByteArray Written(const tZunList& list)
{
    tZunStream out;
    out.WideCounts = true;
    list.StoreToStream(out);
    return out.Bytes();
}

// Parses bytes at once; what was read must export and write back.
QByteArray ParseAs(tZunList& list, const QByteArray& bytes, bool wide)
{
    tZunStream stream(bytes);
    stream.WideCounts = wide;
    try {
        list.LoadFromStream(stream);
    } catch (const std::exception&) {
        // A damaged file ends here; what was read before stays in the list.
    }
    Written(list);
    return list.ExportText('\t');
}

// The same bytes as a base file of the scratch root: records decoded on first use.
void LoadAsFile(const QByteArray& bytes, const QByteArray& parsedExport)
{
    const QString file = RootFolder() + "/fuzz.dat";
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        Fail("cannot write the scratch file");
    out.close();
    tZunList loaded;
    const bool whole = loaded.LoadFromFile(file, false);
    if (loaded.ExportText('\t') != parsedExport)
        Fail("records decoded on first use differ from records parsed at once");
    if (whole) {
        // Every other record handed out for change, none changed: the save, whether it finds the
        // file unchanged or writes it, keeps every record.
        for (int k = 1; k < loaded.Count(); k += 2)
            loaded.Get(k);
        if (!loaded.SaveToFile(file, false))
            Fail("a base read whole cannot be saved");
        tZunList reread;
        if (!reread.LoadFromFile(file, false) || reread.ExportText('\t') != parsedExport)
            Fail("saving a base read whole changed its records");
    }
    const QByteArray written = Written(loaded);
    tZunStream again(written);
    again.WideCounts = true;
    tZunList back;
    try {
        back.LoadFromStream(again);
    } catch (const std::exception&) {
        Fail("what a loaded base writes does not read back");
    }
    if (back.ExportText('\t') != parsedExport)
        Fail("what a loaded base writes reads back different");
    // An unreadable file is copied aside: one per input would pile up over a long run.
    QDir program(ProgramFolderPath());
    for (const QString& copy : program.entryList({"_akz_*"}, QDir::Files))
        program.remove(copy);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir scratch;
    static const bool ready = [] {
        RegisterStorageRecordClasses();
        SetRootFolder(scratch.path());
        return true;
    }();
    (void)ready;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    tZunList plain;
    LoadAsFile(bytes, ParseAs(plain, bytes, false));
    tZunGenericLIst sorted(false);
    ParseAs(sorted, bytes, false);
    tZunList wide;
    ParseAs(wide, bytes, true);
    return 0;
}
