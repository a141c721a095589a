#pragma once
#include <QList>

class TDelegacjaZagraniczna;
class tZunList;

// The base of foreign trips, beside the base of domestic ones. RegisterTripsModule registers its
// record class (10251), so the start-up opens it with the trip base; it is read on first use.
inline constexpr int kForeignTripBaseKind = 34;  // "Delegacje zagraniczne.dat"

void RegisterForeignTripClass();

// The foreign trip base opened at start-up; opened here on first use when the start-up did not.
tZunList& ForeignTripBase();

// The foreign trips of a base in order, empty places skipped.
QList<const TDelegacjaZagraniczna*> ForeignTripsOf(tZunList& base);  // viewed

// The foreign trip base when it is open or its file exists; none for an office that never had a
// foreign trip (so that domestic work neither opens nor creates it).
tZunList* ForeignTripBaseIfAny();
