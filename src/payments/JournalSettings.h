#pragma once
#include "payments/JournalListing.h"

class tZunList;

// The journal window's filters as they are remembered in the registry (Software\ZUN, section
// "Dziennik Formika"): the seven filter boxes, both dates, both texts and "skracaj za długie teksty".
inline constexpr const char* kJournalSettingsSection = "Dziennik Formika";

struct JournalWindowSettings {
    JournalFilter filter;
    bool shorten = true;
};

// The window's starting range (the first day of this month to today), then what was remembered.
// The remembered "do" never hides an entry newer than it: it moves up to today, or to the newest
// entry's date when that is later still.
JournalWindowSettings LoadJournalWindowSettings(tZunList& journal);
void SaveJournalWindowSettings(const JournalWindowSettings& settings);
