// The libFuzzer side of an entry of entries/FuzzEntries.h: the target is built with
// VENDROLA_FUZZ_ENTRY naming its entry, and each input goes to it with a scratch folder of the run.
#include "entries/FuzzEntries.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir scratch;
    VENDROLA_FUZZ_ENTRY(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), scratch.path());
    return 0;
}
