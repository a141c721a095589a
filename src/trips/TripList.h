#pragma once
#include "printing/TableDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDelegacja;
class TDelegacjaZagraniczna;

// What the trip list window shows and prints, apart from its widgets: the headings and cells of the
// grid (the program's mark-up), the summary line, the order of the rows, the printed list and the
// delete action.

inline constexpr int kTripListColumns = 9;

QStringList TripListHeadings();
// The nine cells of one trip's row, numbered rowNumber (from 1).
QStringList TripListCells(const TDelegacja& trip, int rowNumber);
// The nine cells of a foreign trip's row in the same places: its advances in their currencies and
// the sums in złoty of its settlement; the countries follow the place.
QStringList ForeignTripListCells(const TDelegacjaZagraniczna& trip, int rowNumber);
// The screen's tenth column, "kraj": "PL" for a domestic trip, the countries' codes for a foreign one.
inline constexpr const char* kTripCountryHeading = "kraj";
QString TripCountryCell(const TDelegacjaZagraniczna* foreign);

// One row of the list: a domestic trip or a foreign one.
struct TripListRow {
    const TDelegacja* domestic = nullptr;
    const TDelegacjaZagraniczna* foreign = nullptr;
};
enum class TripKindFilter { All = 0, Domestic = 1, Foreign = 2 };
// The rows of the kinds chosen: the trips of each base in their order (TripListOrder for the
// domestic ones), the two merged by the issue date, so that a base's own order is kept; newest
// first turns the whole list round. The foreign base is looked at only when the office has one.
QList<TripListRow> TripListRows(bool newestFirst, TripKindFilter filter);
// How many trips the bases hold, of the kinds chosen.
int TripsInBases(TripKindFilter filter);

// "wyświetlonych delegacji: <b>listed</b> w bazie inBase<br>"
QString TripListSummary(int listed, int inBase);

// The trips of the trip base as the list shows them, top to bottom: in the order they were added,
// or the newest first, viewed (a change asks the base for the trip). Empty places are removed from
// the base first.
QList<const TDelegacja*> TripListOrder(bool newestFirst);

// The printed list: the grid's rows (headings first) in a landscape table titled with the date.
TableDocument TripListDocument(const QStringList& rows, const QString& summary, double today);
inline constexpr const char* kTripListJobTitle = "Wykaz Delegacji";
// Prints the document in landscape; the printer is set back to portrait afterwards, also when the
// printing is cancelled.
void PrintTripList(const TableDocument& document);

// Asks "Czy usunąć tę Delegację?" with the trip's title; on OK removes the trip from the trip base
// and saves all bases. False when the user declined.
bool DeleteTripAsked(TDelegacja& trip);
