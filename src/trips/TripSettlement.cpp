/*
 * Pure arithmetic for trip settlement and the trip list's figures; none of these functions touches
 * the bases, so they can be called in any order.
 */
#include "trips/TripSettlement.h"

#include <cmath>

SettlementResult RecalculateSettlement(const SettlementEntries& e)
{
    SettlementResult r;
    // The leg fares are not added here; only the entered components are.
    r.razem = e.przejazdy + e.diety + e.noclegi + e.dojazdyRyczalt + e.noclegiRyczalt + e.inneWydatki;
    // Example: expenses 300 against an advance of 500 give 200 to return; an advance of 300 goes
    // to the else branch and leaves both balances zero.
    if (e.zaliczkaUdzielona > r.razem)
        r.doZwrotu = e.zaliczkaUdzielona - r.razem;
    else
        r.doWyplaty = r.razem - e.zaliczkaUdzielona;
    return r;
}

int TripDayCount(double terminOd, double terminDo)
{
    // Fractions of a day are cut off before subtracting; for example 45000.75 to 45002.1 gives
    // 45002 − 45000 + 1 = 3 days.
    return int(std::trunc(terminDo) - std::trunc(terminOd)) + 1;
}

Money TickedFaresTotal(const std::vector<LegFare>& legs)
{
    Money total;
    for (const LegFare& leg : legs)
        if (leg.used)
            total += leg.fare;
    return total;
}

Money LodgingFigure(Money noclegi, Money noclegiRyczalt) { return noclegi + noclegiRyczalt; }

Money TravelFigure(Money przejazdy, Money dojazdyRyczalt) { return przejazdy + dojazdyRyczalt; }
