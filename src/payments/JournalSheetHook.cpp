#include "payments/JournalSheetHook.h"

#include <utility>

namespace {
JournalSheetSaver& Saver()
{
    static JournalSheetSaver saver;
    return saver;
}
}  // namespace

void SetJournalSheetSaver(JournalSheetSaver saver) { Saver() = std::move(saver); }
bool HasJournalSheetSaver() { return bool(Saver()); }

void SaveJournalSheet(const JournalListing& listing)
{
    if (Saver())
        Saver()(listing);
}
