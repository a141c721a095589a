// The per-diem rates table: any text ends in rows and the list of lines that could not be read;
// every row is found in force from its own day.
#include "FuzzEntries.h"

#include "trips/PerDiemRates.h"

void FuzzPerDiemRates(const QByteArray& bytes, const QString& scratch)
{
    QStringList errors;
    const PerDiemRates rates = PerDiemRates::Parse(QString::fromUtf8(bytes), &errors);
    // Looked up as the calculator does, a few rows at most, so that many rows stay fast.
    const size_t step = rates.Rows().size() / 8 + 1;
    for (size_t k = 0; k < rates.Rows().size(); k += step) {
        const RateRow& row = rates.Rows()[k];
        const std::optional<RateRow> found = rates.InForce(row.kind, row.from);
        if (!found || found->from != row.from)
            FuzzFail("per-diem rates: a row is not in force from its own day");
    }
}
