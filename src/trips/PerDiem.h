#pragma once
#include "text/Money.h"
#include "trips/PerDiemRates.h"

#include <QString>
#include <QStringList>
#include <vector>

// The per-diem and lump-sum calculator of a domestic business trip, by the regulation on domestic
// business trips (Dz.U. 2013 poz. 167 as amended) and the mileage rates of the Minister of
// Infrastructure. All amounts come from the dated rate table. The times are Polish wall-clock time
// (Europe/Warsaw, whatever the computer's zone) and the trip lasts the real time between them, so
// the night of a clock change counts 23 or 25 hours. Each day of the trip ("doba", 24 real hours
// counted from the departure) is paid at the per-diem rate in force during each of its parts: a
// day across the rise of 1 January 2023 is paid for its hours before midnight at the old rate and
// for those after at the new one, weighted by time (Dz.U. 2022 poz. 2302, § 2 ust. 2: "za czas
// podróży przypadający przed dniem 1 stycznia 2023 r." the rules as they were, from that day the
// new ones). Meals reduce that day's rate; lodging and mileage take the rates of the departure day.

enum class Vehicle { None, CarUpTo900, CarOver900, Motorcycle, Moped };

// Meals provided free on one day of the trip.
struct ProvidedMeals {
    bool breakfast = false;
    bool lunch = false;
    bool dinner = false;
};

struct PerDiemRequest {
    double from = 0;  // departure: day number with the time of day in the fraction; 0 = not given
    double to = 0;    // return
    std::vector<ProvidedMeals> meals;  // per day of the trip, in order; days beyond the list: none
    int nightsWithoutBill = 0;         // nights the employee spent without a lodging bill
    int nightsWithBill = 0;            // nights paid by a lodging bill (only their limit is worked out)
    bool localTransport = false;       // local transport at the employee's own cost
    double km = 0;                     // kilometres driven with the employee's own vehicle
    Vehicle vehicle = Vehicle::None;
};

// One day of the trip in the breakdown.
struct PerDiemDay {
    double start = 0;     // its beginning (date-time)
    int minutes = 0;      // its length (1440 for a whole day)
    int percent = 0;      // 0, 50 or 100 of the rate
    Money rate;           // the per-diem rate of the day, weighted by time across a change of rate
    Money allowance;      // percent of the rate
    Money reduction;      // for the meals provided, at most the allowance
    Money value;          // allowance - reduction
};

struct PerDiemResult {
    QString missing;      // what the calculation needs and did not get; empty when it is complete
    qint64 minutes = 0;   // length of the trip
    std::vector<PerDiemDay> days;
    int startedDays = 0;
    int eligibleNights = 0;  // nights with at least 6 hours between 21:00 and 7:00
    int paidNights = 0;      // nights without a bill paid as a lump sum
    Money diety;
    Money noclegiRyczalt;
    Money dojazdyRyczalt;
    Money kilometrowka;
    Money lodgingCap;        // the most a lodging bill is refunded per night (at the departure's rate)
    Money lodgingBillLimit;  // the most the bills of the nights with a bill are refunded in all
    QStringList breakdown;   // the lines the user reads before accepting

    bool Complete() const { return missing.isEmpty(); }
    Money Razem() const { return diety + noclegiRyczalt + dojazdyRyczalt + kilometrowka; }
};

PerDiemResult CalculatePerDiem(const PerDiemRequest& request, const PerDiemRates& rates = PerDiemRates::Shipped());

// The departure and arrival of one leg of travel (date-times, 0 when not set).
struct LegMoments {
    bool used = false;
    double departure = 0;
    double arrival = 0;
};
struct TripSpan {
    double from = 0;
    double to = 0;
};
// The trip's span from its legs: the departure of the first used leg and the arrival of the last
// used leg that has one; 0 where the legs do not say.
TripSpan TripSpanOfLegs(const std::vector<LegMoments>& legs);

// The real minutes between two Polish wall-clock date-times (a clock change counted).
qint64 TripMinutes(double from, double to);
// The number of days ("doby") of a trip: every started 24 hours.
int StartedDays(qint64 minutes);
// Meal counts spread over the days from the first, at most one of each kind a day; empty text when
// they fit, otherwise what is wrong.
QString SpreadMeals(int days, int breakfasts, int lunches, int dinners, std::vector<ProvidedMeals>& meals);
// The meals of a day as the breakdowns name them: "śniadanie, obiad, kolacja".
QString MealNames(const ProvidedMeals& meals);
// The vehicle named on the command line ("car-small", "car-large", "motorcycle", "moped").
bool VehicleOfName(const QString& name, Vehicle& vehicle);
QString VehicleText(Vehicle vehicle);  // "samochód osobowy o pojemności silnika do 900 cm³", ...
