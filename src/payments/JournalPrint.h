#pragma once
#include "printing/TableDocument.h"

struct JournalListing;

// "Drukuj Dziennik dokumentów": the listed entries as a landscape table of the program's print engine,
// every typed text printed as itself, with the summary below.
TableDocument JournalTableDocument(const JournalListing& listing, bool shorten);
// Shows the printer choice ("Dziennik dokumentów", landscape offered) and prints; cancelling the
// choice prints nothing and says nothing. True when the list reached the printer or a file.
bool PrintJournalList(const JournalListing& listing, bool shorten);
