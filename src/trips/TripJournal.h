#pragma once

class TDelegacja;

// The journal entry that records a new trip: kind 45, in the journal, or in the plan for a trip
// that was only saved.
inline constexpr int kTripJournalKind = 45;
void RecordTripInJournal(const TDelegacja& trip, bool toPlan);
