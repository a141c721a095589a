#pragma once
#include "text/Money.h"
#include "trips/ForeignRates.h"
#include "trips/PerDiem.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// The allowances of a foreign business trip by the regulation on business trips (Dz.U. 2013
// poz. 167 as amended, § 13 and the rules after it, and the annex), in the currency of each country.
//
// The time abroad runs from crossing the Polish border on the way out to crossing it on the way
// back; by air from the take-off at the last Polish airport to the landing at the first one, by sea
// from leaving a Polish port to entering one. The time in Poland before and after is a domestic
// trip, each part paid by the domestic calculator (PerDiem.h).
//
// The diet is the one of the destination country; when the employer names more than one country
// of destination (§ 13 ust. 2), each part of the time abroad ("stage") is paid at the diet of its
// own country and counted by itself: every full 24 hours the full diet, the last incomplete day up
// to 8 hours one third, over 8 up to 12 hours half, over 12 hours the full diet (§ 13 ust. 3).
// A day across a change of the annex is paid at each annex for the part of it in force, weighted
// by time (Dz.U. 2022 poz. 2302, § 2 ust. 1), as the domestic calculator does.
//
// Meals provided free reduce the full diet of a day by 15 % (breakfast), 30 % (lunch) and 30 %
// (dinner), never below what the day gets; they are counted from the first day of the stage, at
// most one of each kind a day. Lodging: bills up to the country's limit a night, more only with
// the employer's consent; a night without a bill 25 % of the limit. Lump sums: local transport
// 10 % of the diet for every started day; getting to and from the station, airport or port one
// diet there and back, half a diet one way. Lodging and the station lump sum take the amounts in
// force on the stage's first day.
//
// Rounding: every amount is worked out exactly (to 1/10000 of the currency) and each item of a day
// or a night is rounded to the cent, halves upwards, before they are added up: the amounts a
// settlement form lists.

enum class StationTransfer { None, OneWay, BothWays };

// One part of the time abroad spent in one country.
struct ForeignStage {
    QString country;  // ISO 3166-1 code
    double from = 0;  // its beginning; the first stage begins at the border crossing (0 = then)
    int breakfasts = 0;
    int lunches = 0;
    int dinners = 0;
    int nightsWithoutBill = 0;
    std::vector<Money> hotelBills;  // one bill per night, in the country's currency
    bool localTransport = false;    // local transport at the employee's own cost
    StationTransfer stationTransfer = StationTransfer::None;  // not paid as a fare
};

struct ForeignTripRequest {
    double departure = 0;   // leaving the place of work; 0: no domestic part before the border
    double borderOut = 0;   // crossing the border on the way out
    double borderBack = 0;  // crossing it on the way back
    double arrival = 0;     // back at the place of work; 0: no domestic part after the border
    std::vector<ForeignStage> stages;
    bool hotelAboveLimitAllowed = false;  // the employer consented to bills above the limit
};

enum class DayShare { Third, Half, Full };

struct ForeignDay {
    double start = 0;   // date-time
    int minutes = 0;
    DayShare share = DayShare::Full;
    Money rate;         // the diet, weighted by time across a change of the annex
    Money allowance;    // the share of the rate, rounded to the cent
    Money reduction;    // for the meals provided, at most the allowance
    Money value;        // allowance - reduction
};

struct ForeignStageResult {
    QString country;
    QString name;
    QString currency;
    qint64 minutes = 0;
    std::vector<ForeignDay> days;
    Money hotelLimit;      // a night, on the stage's first day
    Money diety;
    Money noclegi;         // bills refunded
    Money noclegiRyczalt;  // nights without a bill
    Money komunikacja;     // local transport lump sum
    Money dojazdy;         // to and from the station, airport or port
    Money Razem() const { return diety + noclegi + noclegiRyczalt + komunikacja + dojazdy; }
};

struct ForeignTripResult {
    QString error;  // why nothing could be worked out; empty when the result is complete
    std::vector<ForeignStageResult> stages;
    std::optional<PerDiemResult> domesticBefore;
    std::optional<PerDiemResult> domesticAfter;
    QStringList breakdown;  // the lines the user reads before accepting

    bool Complete() const { return error.isEmpty(); }
    // The stages' sums by currency, in the order the currencies first appear.
    std::vector<std::pair<QString, Money>> TotalsByCurrency() const;
};

ForeignTripResult CalculateForeignTrip(const ForeignTripRequest& request,
                                       const ForeignRates& rates = ForeignRates::Shipped(),
                                       const PerDiemRates& domesticRates = PerDiemRates::Shipped());

// The share of the diet for the last, incomplete day of minutes (a whole day: Full).
DayShare ShareOfDay(qint64 minutes);
