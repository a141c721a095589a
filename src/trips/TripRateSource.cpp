/*
 * Keeps the program-wide exchange-rate source in a function-local static that the program installs
 * and the foreign-trip code reads.
 */
#include "trips/TripRateSource.h"

namespace {
TripRateSource& Source()
{
    static TripRateSource source;
    return source;
}
}  // namespace

void SetTripRateSource(TripRateSource source) { Source() = std::move(source); }
const TripRateSource& CurrentTripRateSource() { return Source(); }
