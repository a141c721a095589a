#pragma once
#include <QList>
#include <QString>

class TDelegacja;
class TDelegacjaZagraniczna;
class tZunList;

// The trip base and the program-wide choice of a trip.

inline constexpr int kTripBaseKind = 33;  // "Rivazedur.dat"

// Registers the trip record class (10250) and the watch that resets CurrentTrip. The program calls
// it at start-up, before the bases are opened; calling it again does nothing.
void RegisterTripsModule();

// The trip base opened at start-up; opened here on first use when the start-up did not.
tZunList& TripBase();

// The trip chosen last by PickTrip or made by the new trip dialog; none at start, and none again as
// soon as that trip leaves its base (RegisterTripsModule watches the bases for it).
TDelegacja*& CurrentTrip();

// The trips of a base in order, empty places skipped.
QList<const TDelegacja*> TripsOf(tZunList& base);  // viewed

// Lets the user choose a trip of the trip base (caption "Wybierz Delegację", prompt as its title)
// and makes it CurrentTrip. Raises "Nie wybrałeś Delegacji!" when nothing is chosen and the pick
// list's own error when the base is empty.
TDelegacja* PickTrip(const QString& prompt);
// The same choice over both bases: the domestic trips, then the trips abroad. One of the two is set
// (a domestic trip chosen is CurrentTrip); raises as PickTrip does.
struct PickedTrip {
    TDelegacja* domestic = nullptr;
    TDelegacjaZagraniczna* foreign = nullptr;
};
PickedTrip PickAnyTrip(const QString& prompt);
// What the chooser adds to a settled trip's line.
inline constexpr const char* kSettledMark = " <b>(rozliczona)</b>";

// Titles of the trips of base (none: the trip base) that pass the filters, with their trips:
// includeSettled / includeUnsettled choose by state (neither set: no filter), fromDate and toDate
// (0: open) bound the whole day of issue. Returns the number of lines; nothing without a target.
struct TripLine {
    QString text;
    const TDelegacja* trip = nullptr;
};
int ListTrips(tZunList* base, QList<TripLine>* target, bool includeSettled, bool includeUnsettled,
              double fromDate, double toDate);
