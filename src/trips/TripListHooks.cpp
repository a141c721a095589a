/*
 * Holds the two optional hooks the trip list calls into, each as a function-local static. Opening
 * reports or saving a sheet does nothing while its hook is unset.
 */
#include "trips/TripListHooks.h"

#include <utility>

namespace {
TripReportsOpener& Opener()
{
    static TripReportsOpener opener;
    return opener;
}
TripListSheetSaver& Saver()
{
    static TripListSheetSaver saver;
    return saver;
}
}  // namespace

void SetTripReportsOpener(TripReportsOpener opener) { Opener() = std::move(opener); }
bool HasTripReportsOpener() { return bool(Opener()); }

void OpenTripReports()
{
    // An unset opener is simply skipped, with no message.
    if (Opener())
        Opener()();
}

void SetTripListSheetSaver(TripListSheetSaver saver) { Saver() = std::move(saver); }
bool HasTripListSheetSaver() { return bool(Saver()); }

void SaveTripListSheet(const QList<const TDelegacja*>& trips)
{
    if (Saver())
        Saver()(trips);
}
