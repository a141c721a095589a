#pragma once
#include "trips/TDelegacjaZagraniczna.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// Where foreign trips get their exchange rates: the NBP's average rates, kept in the root once
// fetched, installed by the program (online/TripRates.h) since the trips sit below the online
// services. Without a source no rate can be fetched or typed.
struct TripRateSource {
    // The rate used for a day (the last business day before it), or none with the reason.
    std::function<std::optional<UsedRate>(const QString& currency, const QDate& day, QString& error)> fetch;
    // Keeps a rate typed by hand for a day; false with the reason.
    std::function<bool(const QString& currency, const QDate& day, double mid, const QDate& effectiveDate,
                       QString& error)>
        enterByHand;
};
void SetTripRateSource(TripRateSource source);
const TripRateSource& CurrentTripRateSource();
