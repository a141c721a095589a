// libFuzzer target: any bytes given to the update-list reader must end in a list or in an error,
// and whatever the reader keeps must obey the update's rules: plain names of data files, plain
// server paths, bounded sizes, whole SHA-256 sums and mirrors ending in ".pl".
// Inputs worth keeping go to tests/data/online/fuzz and are replayed by the online tests.
#include "online/UpdateList.h"
#include "online/UpdateRules.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void Check(const UpdateList& list)
{
    for (const UpdateFile& file : list.files) {
        if (!RefusedNameReason(file.name).isEmpty() || !IsPlainServerPath(file.path) || file.size <= 0 ||
            file.size > kUpdateFileSizeLimit || file.sha256.size() != 32)
            std::abort();
    }
    for (const UpdateMirror& mirror : list.mirrors) {
        if (!IsAcceptedMirrorHost(mirror.host))
            std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    // The whole input as the signed part (what the reader sees after a good signature)...
    Check(ParseUpdateList(input, "Rivazedur"));
    // ...and as a whole list, whose signature (with any key) must never pass for random bytes.
    QByteArray signedPart, signature;
    SplitSignedList(input, &signedPart, &signature);
    const SignedListResult read = ReadSignedUpdateList(input, "Rivazedur", QByteArray(32, '\x01'));
    if (read.ok)
        Check(read.list);
    return 0;
}
