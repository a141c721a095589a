#include "trips/PerDiemRates.h"

#include "text/DataRows.h"

#include <QFile>
#include <algorithm>

static void InitTripResources() { Q_INIT_RESOURCE(trips); }

PerDiemRates PerDiemRates::Parse(const QString& text, QStringList* errors)
{
    PerDiemRates rates;
    ForEachDataRow(text, errors, [&rates](const QStringList& parts) {
        bool number = false;
        RateRow row;
        if (parts.size() >= 3) {
            row.kind = parts[0].trimmed();
            row.from = QDate::fromString(parts[1].trimmed(), Qt::ISODate);
            row.value = parts[2].trimmed().toDouble(&number);
            row.source = parts.mid(3).join(';').trimmed();
        }
        if (row.kind.isEmpty() || !row.from.isValid() || !number)
            return false;
        rates.rows_.push_back(row);
        return true;
    });
    std::stable_sort(rates.rows_.begin(), rates.rows_.end(), [](const RateRow& a, const RateRow& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.from < b.from;
    });
    return rates;
}

const PerDiemRates& PerDiemRates::Shipped()
{
    static const PerDiemRates rates = [] {
        InitTripResources();
        QFile file(":/dane/stawki-podrozy.csv");
        file.open(QIODevice::ReadOnly);
        return Parse(QString::fromUtf8(file.readAll()));
    }();
    return rates;
}

std::optional<RateRow> PerDiemRates::InForce(const QString& kind, const QDate& day) const
{
    std::optional<RateRow> found;
    for (const RateRow& row : rows_)
        if (row.kind == kind && row.from <= day)
            found = row;
    return found;
}
