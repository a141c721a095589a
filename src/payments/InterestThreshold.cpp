#include "payments/InterestThreshold.h"

#include "text/DataRows.h"
#include "text/MoneyText.h"

#include <QFile>
#include <algorithm>

static void InitThresholdResources() { Q_INIT_RESOURCE(taxrates); }

namespace {
// An amount of the table ("2.90"); an empty field is no amount, anything else unreadable is an error.
bool ReadAmount(const QString& field, std::optional<Money>& amount)
{
    if (field.trimmed().isEmpty())
        return true;
    amount = ParseDecimalMoney(field.trimmed());
    return amount.has_value();
}
}  // namespace

std::vector<InterestThresholdRow> ParseInterestThresholds(const QString& text, QStringList* errors)
{
    std::vector<InterestThresholdRow> rows;
    ForEachDataRow(text, errors, [&rows](const QStringList& parts) {
        InterestThresholdRow row;
        row.from = QDate::fromString(parts.value(0), "yyyy-MM-dd");
        row.source = parts.mid(3).join(';').trimmed();
        const bool read = parts.size() >= 4 && row.from.isValid() && ReadAmount(parts[1], row.fee)
                          && ReadAmount(parts[2], row.threshold) && row.fee.has_value() == row.threshold.has_value()
                          && !row.source.isEmpty();
        if (read)
            rows.push_back(row);
        return read;
    });
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
    return rows;
}

const std::vector<InterestThresholdRow>& ShippedInterestThresholds()
{
    static const std::vector<InterestThresholdRow> rows = [] {
        InitThresholdResources();
        QFile file(":/dane/odsetki-prog.csv");
        file.open(QIODevice::ReadOnly);
        return ParseInterestThresholds(QString::fromUtf8(file.readAll()));
    }();
    return rows;
}

std::optional<Money> InterestThresholdOn(const QDate& day, const std::vector<InterestThresholdRow>& rows)
{
    std::optional<Money> threshold;
    for (const InterestThresholdRow& row : rows)
        if (row.from <= day)
            threshold = row.threshold;
    return threshold;
}
