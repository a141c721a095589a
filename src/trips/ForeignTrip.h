#pragma once
#include "trips/NewTrip.h"

#include <memory>

class TDelegacjaZagraniczna;
class tZunItem;
class tZunList;
struct ForeignSettlement;

// Making and settling foreign trips, shared by the windows and the tests. Trips are numbered in one
// register with the domestic ones (the new trip dialog's pattern and counter), so "DEL/7/2026" is
// one trip, whichever kind.

// Makes the foreign trip: checks the persons and the trip (ForeignTripProblem: a Polish message,
// nothing stored), numbers it under the writer lock with the next free counter of both kinds,
// prints its order unless only saving, adds it to the foreign trip base, saves, records it in the
// journal (kind 45, or the plan when only saved) and moves the form's counter on. Returns the trip
// in its base, or none when the order did not reach the printer (nothing recorded).
using ForeignOrderPrinter = std::function<bool(TDelegacjaZagraniczna& trip)>;
TDelegacjaZagraniczna* CreateForeignTrip(std::unique_ptr<TDelegacjaZagraniczna> trip, NewTripForm& form,
                                         const tZunItem* employer, const tZunItem* employee,
                                         const ForeignOrderPrinter& printOrder = {});

// Settles a trip of the foreign base with the values of edited (its rates included): works the
// settlement out, and only when it is complete copies edited over the trip with the sums, marks it
// settled and saves the base under the writer lock. Raises the settlement's Polish message, with
// nothing stored, when it cannot be worked out.
ForeignSettlement SettleAndSaveForeignTrip(TDelegacjaZagraniczna& trip, const TDelegacjaZagraniczna& edited);

// "Usuń delegację" on a foreign trip: asks "Czy usunąć tę Delegację?" with its title; on OK removes
// it from the foreign trip base and saves that base under the writer lock. False when declined.
bool DeleteForeignTripAsked(TDelegacjaZagraniczna& trip);

// The documents, IleKopii copies each; true when the last copy reached the printer.
bool PrintForeignOrder(TDelegacjaZagraniczna& trip);
bool PrintForeignSettlement(TDelegacjaZagraniczna& trip);
