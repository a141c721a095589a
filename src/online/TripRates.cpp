#include "online/TripRates.h"

#include "platform/Clock.h"
#include "trips/TripRateSource.h"

namespace {
UsedRate UsedRateOf(const NbpRate& rate)
{
    return UsedRate{rate.code, rate.mid, rate.table, rate.number, double(DayNumber(rate.effectiveDate))};
}
}  // namespace

void InstallNbpRatesForTrips(const QString& storePath, const QUrl& server)
{
    TripRateSource source;
    source.fetch = [storePath, server](const QString& currency, const QDate& day, QString& error) -> std::optional<UsedRate> {
        NbpRates rates(storePath, server);
        const auto rate = rates.RateFor(currency, day, error);
        if (!rate)
            return std::nullopt;
        return UsedRateOf(*rate);
    };
    source.enterByHand = [storePath, server](const QString& currency, const QDate& day, double mid,
                                             const QDate& effectiveDate, QString& error) {
        NbpRates rates(storePath, server);
        return rates.EnterByHand(currency, day, mid, effectiveDate, error);
    };
    SetTripRateSource(std::move(source));
}
