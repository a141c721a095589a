// vendrola-cli countries: the countries of the shipped table of foreign diets, a line per period.
#include "CliCommand.h"

#include "text/MoneyText.h"
#include "trips/ForeignRates.h"

namespace {
CliCommand countriesCommand{
    "countries", "countries",
    "Wypisuje państwa tabeli diet zagranicznych: kod, nazwa, waluta, dieta, limit noclegu, obowiązuje od",
    [](const QStringList& args) {
        if (!args.isEmpty())
            return UsageError(countriesCommand);
        for (const ForeignRateRow& row : ForeignRates::Shipped().Rows())
            OutLine(QStringList{row.code, row.name, row.currency, PlainTwoDecimals(row.diet), PlainTwoDecimals(row.hotelLimit),
                                row.from.toString(Qt::ISODate)}
                        .join('\t'));
        return 0;
    }};
}  // namespace
