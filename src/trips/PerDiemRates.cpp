#include "trips/PerDiemRates.h"

#include <QFile>
#include <algorithm>

static void InitTripResources() { Q_INIT_RESOURCE(trips); }

PerDiemRates PerDiemRates::Parse(const QString& text, QStringList* errors)
{
    PerDiemRates rates;
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList parts = line.split(';');
        bool number = false;
        RateRow row;
        if (parts.size() >= 3) {
            row.kind = parts[0].trimmed();
            row.from = QDate::fromString(parts[1].trimmed(), Qt::ISODate);
            row.value = parts[2].trimmed().toDouble(&number);
            row.source = parts.mid(3).join(';').trimmed();
        }
        if (row.kind.isEmpty() || !row.from.isValid() || !number) {
            if (errors)
                errors->append(QString("wiersz %1: %2").arg(i + 1).arg(line));
            continue;
        }
        rates.rows_.push_back(row);
    }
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
