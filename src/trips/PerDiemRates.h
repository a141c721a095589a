#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The dated rates of domestic business trips (per-diem, its parts, mileage per kilometre), read from
// the table shipped with the program (":/dane/stawki-podrozy.csv"): one row per rate and the day it
// came into force, with the published source it comes from.
struct RateRow {
    QString kind;    // "dieta", "sniadanie-procent", "km-samochod-ponad-900", ...
    QDate from;      // in force from this day
    double value = 0;
    QString source;
};

class PerDiemRates {
public:
    // Parses the table; rows that cannot be read are listed in errors (with their line numbers).
    static PerDiemRates Parse(const QString& text, QStringList* errors = nullptr);
    // The program's own table.
    static const PerDiemRates& Shipped();

    // The row of a kind in force on a day; none when the day lies before the kind's first row.
    std::optional<RateRow> InForce(const QString& kind, const QDate& day) const;
    const std::vector<RateRow>& Rows() const { return rows_; }

private:
    std::vector<RateRow> rows_;  // sorted by kind, then by day
};
