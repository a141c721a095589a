#pragma once
#include "payments/TDziennikItem.h"
#include "trips/TDelegacja.h"

#include <QDate>
#include <memory>

// Small trips and journal entries for the report tests, added to the bases of the test's root.
struct TripFigures {
    QString employee{};
    QString destination{};
    QDate from{};
    QDate to{};
    double perDiem = 0, fares = 0, lodging = 0, localLump = 0, lodgingLump = 0, other = 0;
    double advance = 0;
    QDate deadline{};
    bool settled = false;
};
// Opens the bases of the test's root as the program's start does (the first start makes them
// empty), after closing what an earlier test left open.
void OpenEmptyBases();
TDelegacja& AddTrip(const TripFigures& figures);
TDziennikItem& AddEntry(int kind, double amount, const QDate& day);
int Day(int year, int month, int day);
