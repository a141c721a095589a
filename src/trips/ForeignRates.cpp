#include "trips/ForeignRates.h"

#include "text/DataRows.h"
#include "text/MoneyText.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

static void InitForeignResources() { Q_INIT_RESOURCE(foreign); }

ForeignRates ForeignRates::Parse(const QString& text, QStringList* errors)
{
    static const QRegularExpression countryCode("^[A-Z]{2}$"), currencyCode("^[A-Z]{3}$");
    ForeignRates rates;
    ForEachDataRow(text, errors, [&rates](const QStringList& parts) {
        ForeignRateRow row;
        std::optional<Money> diet, limit;
        if (parts.size() >= 7) {
            row.code = parts[0].trimmed();
            row.name = parts[1].trimmed();
            row.currency = parts[2].trimmed();
            diet = ParseDecimalMoney(parts[3].trimmed());
            limit = ParseDecimalMoney(parts[4].trimmed());
            row.from = QDate::fromString(parts[5].trimmed(), Qt::ISODate);
            row.source = parts.mid(6).join(';').trimmed();
        }
        if (!countryCode.match(row.code).hasMatch() || row.name.isEmpty() || !currencyCode.match(row.currency).hasMatch()
            || !diet || *diet <= Money() || !limit || *limit <= Money() || !row.from.isValid() || row.source.isEmpty())
            return false;
        row.diet = *diet;
        row.hotelLimit = *limit;
        rates.rows_.push_back(row);
        return true;
    });
    std::stable_sort(rates.rows_.begin(), rates.rows_.end(), [](const ForeignRateRow& a, const ForeignRateRow& b) {
        return a.code != b.code ? a.code < b.code : a.from < b.from;
    });
    return rates;
}

const ForeignRates& ForeignRates::Shipped()
{
    static const ForeignRates rates = [] {
        InitForeignResources();
        QFile file(":/dane/diety-zagraniczne.csv");
        file.open(QIODevice::ReadOnly);
        return Parse(QString::fromUtf8(file.readAll()));
    }();
    return rates;
}

std::optional<ForeignRateRow> ForeignRates::InForce(const QString& code, const QDate& day) const
{
    std::optional<ForeignRateRow> found;
    for (const ForeignRateRow& row : rows_)
        if (row.code.compare(code, Qt::CaseInsensitive) == 0 && row.from <= day && (!found || found->from < row.from))
            found = row;
    return found;
}

bool ForeignRates::Knows(const QString& code) const { return FirstDay(code).isValid(); }

QDate ForeignRates::FirstDay(const QString& code) const
{
    QDate first;
    for (const ForeignRateRow& row : rows_)
        if (row.code.compare(code, Qt::CaseInsensitive) == 0 && (!first.isValid() || row.from < first))
            first = row.from;
    return first;
}
