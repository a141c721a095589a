#pragma once
#include <QList>

class SampleRandom;
class tZunList;
struct TDane;

// Trips over the office's years: the older ones settled (legs, fares, per-diems, lodging, the
// balance against the advance), the recent ones still open with only their advance.
void FillTrips(tZunList& trips, int count, SampleRandom& random, const TDane& employer, const QList<TDane>& employees);
