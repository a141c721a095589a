#pragma once
#include "text/Money.h"

#include <vector>

// The arithmetic of a trip's settlement: the user enters every component as an amount; the program
// only adds them up and balances the total against the granted advance.

struct SettlementEntries {
    Money przejazdy;
    Money diety;
    Money noclegi;
    Money dojazdyRyczalt;
    Money noclegiRyczalt;
    Money inneWydatki;
    Money zaliczkaUdzielona;
};

struct SettlementResult {
    Money razem;
    Money doWyplaty;
    Money doZwrotu;
    bool operator==(const SettlementResult&) const = default;
};

// Total of the entered expenses (the fares of the legs are not part of it) and the balance against
// the advance: exactly one of DoWyplaty and DoZwrotu is non-zero, or both are zero when the advance
// equals the total. Computed in whole ten-thousandths, so no amount drifts.
SettlementResult RecalculateSettlement(const SettlementEntries& entries);

// Days of a trip counted inclusively from the whole days of its first and last date; a last day
// before the first gives 0 or less.
int TripDayCount(double terminOd, double terminDo);

// The travel costs proposed when a used leg's fare changes: the sum of the fares of the used legs.
struct LegFare {
    bool used = false;
    Money fare;
};
Money TickedFaresTotal(const std::vector<LegFare>& legs);

// The figures of the trip list: lodging by bills with the lodging lump sum, and travel costs with the
// local-transport lump sum (also "Razem przejazdy, dojazdy:" of the settlement document, so that its
// rows add up to its total).
Money LodgingFigure(Money noclegi, Money noclegiRyczalt);
Money TravelFigure(Money przejazdy, Money dojazdyRyczalt);
