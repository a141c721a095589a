#pragma once
#include <QString>

class TDelegacja;
class TDelegacjaZagraniczna;
struct TDane;

// The journal entry that records a new trip: kind 45, in the journal, or in the plan for a trip
// that was only saved. Domestic and foreign trips make the same entry, the foreign one naming its
// countries.
inline constexpr int kTripJournalKind = 45;
void RecordTripInJournal(const TDelegacja& trip, bool toPlan);
void RecordTripInJournal(const TDelegacjaZagraniczna& trip, bool toPlan);
