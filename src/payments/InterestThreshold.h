#pragma once
#include "text/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The smallest late-payment interest on tax that is charged. Ordynacja podatkowa, art. 54 § 1 pkt 5:
// no interest is charged when it would not exceed three times the fee of the designated postal
// operator (Poczta Polska) for sending a letter as registered ("list polecony"). The fee follows the
// operator's price list, so the threshold is dated data: ":/dane/odsetki-prog.csv", one row per
// period with the fee, the threshold and its published source.

struct InterestThresholdRow {
    QDate from;                        // in force from this day
    std::optional<Money> fee;          // none: a period whose fee could not be confirmed
    std::optional<Money> threshold;
    QString source;
};

// Parses the table; rows that cannot be read are listed in errors (with their line numbers).
std::vector<InterestThresholdRow> ParseInterestThresholds(const QString& text, QStringList* errors = nullptr);
// The program's own table.
const std::vector<InterestThresholdRow>& ShippedInterestThresholds();

// The threshold in force on the payment day; none before the first row and in a period the table
// does not know.
std::optional<Money> InterestThresholdOn(const QDate& day,
                                         const std::vector<InterestThresholdRow>& rows = ShippedInterestThresholds());
