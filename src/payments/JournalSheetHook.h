#pragma once
#include <functional>

struct JournalListing;

// Saving the journal as a spreadsheet or CSV: the reports module installs the saver (it owns the
// spreadsheet writers); without one the journal window offers the action disabled.
using JournalSheetSaver = std::function<void(const JournalListing& listing)>;
void SetJournalSheetSaver(JournalSheetSaver saver);
bool HasJournalSheetSaver();
void SaveJournalSheet(const JournalListing& listing);
