#pragma once

class TDziennikItem;

// What the journal brings to the program's windows, installed at start-up: printing the trip order
// again from its journal entry, and the offer of the journal's archive when it fills up.
void InstallJournalWindows();

// Prints again the order of the trip the entry recorded (found in the trip base by its number and
// employee); raises a message when that trip is no longer there.
void ReprintTripOrder(TDziennikItem& entry);
