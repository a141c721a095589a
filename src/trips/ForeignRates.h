#pragma once
#include "text/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The diets and lodging limits of foreign business trips, country by country, from the annex of
// the regulation on business trips (Dz.U. 2013 poz. 167, annex replaced by Dz.U. 2022 poz. 2302),
// read from the table shipped with the program (":/dane/diety-zagraniczne.csv"): one row per
// country and the day its amounts came into force, with the published source.
struct ForeignRateRow {
    QString code;      // ISO 3166-1 alpha-2, "AT"
    QString name;      // "Austria"
    QString currency;  // ISO 4217, "EUR"
    Money diet;        // per day ("doba"), in the currency (units of 1/10000)
    Money hotelLimit;  // per night
    QDate from;
    QString source;
};

class ForeignRates {
public:
    // Parses the table; rows that cannot be read are listed in errors (with their line numbers).
    static ForeignRates Parse(const QString& text, QStringList* errors = nullptr);
    static const ForeignRates& Shipped();

    // The row of a country in force on a day; none for an unknown country or a day before its
    // first row. Codes are matched without regard to letter case.
    std::optional<ForeignRateRow> InForce(const QString& code, const QDate& day) const;
    bool Knows(const QString& code) const;
    QDate FirstDay(const QString& code) const;  // invalid for an unknown country
    const std::vector<ForeignRateRow>& Rows() const { return rows_; }  // by code, then by day

private:
    std::vector<ForeignRateRow> rows_;
};
