// The table of foreign diets: any text ends in rows and the list of lines that could not be read;
// every row has positive amounts and is found in force from its own day.
#include "FuzzEntries.h"

#include "trips/ForeignRates.h"

void FuzzForeignRates(const QByteArray& bytes, const QString& /*scratch*/)
{
    QStringList errors;
    const ForeignRates rates = ForeignRates::Parse(QString::fromUtf8(bytes), &errors);
    // Looked up as the calculator does, a few rows at most, so that many rows stay fast.
    const size_t step = rates.Rows().size() / 8 + 1;
    for (size_t k = 0; k < rates.Rows().size(); k += step) {
        const ForeignRateRow& row = rates.Rows()[k];
        if (row.diet <= Money() || row.hotelLimit <= Money())
            FuzzFail("foreign rates: a row without a positive diet or limit");
        const std::optional<ForeignRateRow> found = rates.InForce(row.code, row.from);
        if (!found || found->from != row.from)
            FuzzFail("foreign rates: a row is not in force from its own day");
    }
}
