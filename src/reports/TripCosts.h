#pragma once
#include "text/Money.h"

#include <QList>
#include <QString>
#include <functional>

// The trips the reports count, as figures in złoty, whatever base they come from. Each trip base
// gives its trips through a source registered here; the domestic trip base is one. A second base
// (trips abroad, with their costs turned into złoty) adds its own source with AddTripCostSource and
// every report counts its trips too.

struct TripCost {
    QString base;         // which base the trip came from ("krajowe")
    QString title;        // "Delegacja nr 12/2024 z dn. 3-03-2024"
    QString employee;     // the employee's name as the trip keeps it
    QString destination;
    int day = 0;          // the trip's first day, or its issue day when it has none (day number; 0 = none)
    int days = 0;         // days of the trip counted inclusively, never below 0
    Money perDiem;        // diety
    Money fares;          // przejazdy
    Money lodging;        // noclegi wg rachunków
    Money lumpSums;       // ryczałty: dojazdy and noclegi
    Money other;          // inne wydatki
    Money Total() const { return perDiem + fares + lodging + lumpSums + other; }

    Money advance;        // zaliczka udzielona
    int advanceDay = 0;   // its payout day, or the issue day when none is set
    int deadline = 0;     // termin rozliczenia (0 = none)
    bool settled = false;
};

using TripCostSource = std::function<QList<TripCost>()>;
// Adds a source under a name; a second source with the same name replaces the first.
void AddTripCostSource(const QString& name, TripCostSource source);
void RemoveTripCostSource(const QString& name);
// The trips of every registered source, in the order the sources were added. The domestic trip
// base ("krajowe") and the trips abroad ("zagraniczne", in złoty at the rates their settlement
// used; none for an office without that base) are always sources, read through View: no trip is
// handed out for change.
QList<TripCost> AllTripCosts();
