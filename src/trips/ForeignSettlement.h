#pragma once
#include "text/Money.h"
#include "trips/ForeignPerDiem.h"
#include "trips/TDelegacjaZagraniczna.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The settlement of a foreign trip: the allowances of each stay in the currency of its country
// (ForeignPerDiem.h, each part by the annex in force then), the domestic diet for the time in
// Poland before and after the border, the expenses and the advances in any currency, each currency
// turned into złoty at the rate the trip keeps for it, and the balance in złoty.
//
// Rates: the NBP's average rate of the day chosen (DataKursow: the table of that day, or of the
// last business day before it when there was none), by default of the last business day before
// the settlement date. A currency's amounts due and its advances are each turned into złoty once,
// rounded to the grosz, halves upwards.

// The request for the allowances calculator that the trip's record makes.
ForeignTripRequest RequestOf(const TDelegacjaZagraniczna& trip);

// Why the trip cannot be kept as it is (an unknown country, a date before the first row of the
// rates, a return before the departure, a border crossing outside the trip, a stay outside the time
// abroad, a bill in a currency other than its country's, a negative amount, a currency that is no
// code); empty when it can.
QString ForeignTripProblem(const TDelegacjaZagraniczna& trip, const ForeignRates& rates = ForeignRates::Shipped(),
                           const PerDiemRates& domesticRates = PerDiemRates::Shipped());

// The foreign currencies the settlement needs a rate for, in the order they first appear.
QStringList CurrenciesOf(const TDelegacjaZagraniczna& trip, const ForeignRates& rates = ForeignRates::Shipped());

// The day the rates are asked for: the rate used is that of the last business day before it.
// Invalid when the trip has neither a chosen day nor a settlement date.
QDate RateRequestDay(const TDelegacjaZagraniczna& trip);

// Fetches through the rate source (TripRateSource.h) the rate of every currency the trip lacks;
// with refetch every one again. False with the reason when a rate could not be had (the rates
// fetched before it stay in the trip).
bool FetchTripRates(TDelegacjaZagraniczna& trip, QString& error, bool refetch = false);
// A rate typed by hand for a currency: kept in the root (so a later settlement finds it) and in
// the trip. False with the reason for a rate that is not above zero, an effective date not before
// the day asked for or a store that cannot be written.
bool EnterTripRateByHand(TDelegacjaZagraniczna& trip, const QString& currency, double mid, const QDate& effectiveDate,
                         QString& error);

// An amount in a currency at a rate, in złoty rounded to the grosz.
Money ToZloty(Money amount, double mid);

struct ForeignCurrencyLine {
    QString currency;
    Money allowances;  // diets, lodging and lump sums of the stays in this currency
    Money expenses;
    Money advances;
    UsedRate rate;
    Money duePln;       // allowances + expenses, in złoty
    Money advancesPln;  // advances, in złoty
    Money Due() const { return allowances + expenses; }
};

struct ForeignSettlement {
    QString error;  // why the trip cannot be settled; empty when the settlement is complete
    ForeignTripResult allowances;
    Money domesticDiety;  // the domestic parts before and after the border, in złoty
    Money expensesPln;    // expenses paid in złoty
    Money advancesPln;    // advances paid in złoty
    std::vector<ForeignCurrencyLine> currencies;
    Money razem;     // everything due, in złoty
    Money zaliczki;  // every advance, in złoty
    Money doWyplaty;
    Money doZwrotu;

    bool Complete() const { return error.isEmpty(); }
    QStringList Breakdown() const;  // the lines the user reads before accepting
};

// Works the settlement out from the record and the rates it keeps; a currency without a rate is
// an error ("Brak kursu ...").
ForeignSettlement SettleForeignTrip(const TDelegacjaZagraniczna& trip, const ForeignRates& rates = ForeignRates::Shipped(),
                                    const PerDiemRates& domesticRates = PerDiemRates::Shipped());
// Writes the settlement's sums into the trip and marks it settled.
void ApplySettlement(TDelegacjaZagraniczna& trip, const ForeignSettlement& settlement);
