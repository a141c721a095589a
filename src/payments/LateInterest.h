#pragma once
#include "text/Money.h"

#include <QList>
#include <QString>

// Late-payment interest on tax ("odsetki za zwłokę") and the two dated rate tables it is read from.

// One slot of a rate table: the day the rate comes into force as yyyymmdd (0 = unused) and the
// rate in per cent a year.
struct InterestRateSlot {
    int date = 0;
    double rate = 0;
    bool operator==(const InterestRateSlot&) const = default;
};

struct InterestRateTables {
    QList<InterestRateSlot> statutory;  // "Ustawowe"
    QList<InterestRateSlot> tax;        // "Podatkowe"
    bool operator==(const InterestRateTables&) const = default;
};

// The tables shipped with the program: the tax rates from ":/dane/odsetki-podatkowe.csv" (each row
// with its published source), the statutory rates of the old built-in table.
InterestRateTables BuiltInInterestRates();
// The tables in force for this run (the built-in ones until LoadInterestRates).
InterestRateTables& CurrentInterestRates();

// The rates file: key "Plik" of section "Odsetki" of the shared settings (default "odsetki.dat"
// beside the shared settings file; the path read is written back). Sections "Ustawowe" and
// "Podatkowe", keys "1", "2", ..., values "rate in hundredths of a per cent;yyyymmdd".
QString InterestRatesFilePath();
// Each key present replaces its slot (a part that does not parse reads as 0); absent keys keep the
// shipped slots; a missing file leaves the tables as they are. False, the tables untouched, with
// the reason (in Polish, naming the file) in error when the file is there but cannot be read.
bool ReadInterestRatesFile(const QString& path, InterestRateTables& tables, QString* error = nullptr);
// Every slot of both tables, the file replaced whole; false when it could not be written.
bool WriteInterestRatesFile(const QString& path, const InterestRateTables& tables);
// Start of the program: the shipped tables, then the rates file over them. A rates file that is
// there but cannot be read is reported; the shipped tables serve the run and the file is left as it is.
void LoadInterestRates();
// End of the program: the rates file is written only when the tables differ from what it holds.
void SaveInterestRates();

// The rate in force on a day: the slot with the latest date not after it (0 when none).
double TaxRateOn(const QList<InterestRateSlot>& table, int yyyymmdd);

// The interest on a tax amount paid after its deadline, by the tax ordinance's method: for each
// period of one rate, amount x days x rate / 365, the days counted from the day after the deadline
// to the payment day inclusive; the sum rounded to whole złote, 50 groszy upwards. Zero when the
// deadline is not set, the payment is not late or the amount is not above zero.
Money LateInterest(Money amount, double deadline, double paymentDate,
                   const QList<InterestRateSlot>& taxRates = CurrentInterestRates().tax);

// The interest as charged: LateInterest, or nothing when before rounding it would not exceed the
// threshold in force on the payment day (Ordynacja podatkowa art. 54 § 1 pkt 5, payments/InterestThreshold.h).
struct ChargedInterest {
    Money interest;               // whole złote; 0 when not charged
    bool belowThreshold = false;  // late, but not above the threshold
    Money threshold;              // the threshold that applied (when belowThreshold)
};
ChargedInterest ChargedLateInterest(Money amount, double deadline, double paymentDate,
                                    const QList<InterestRateSlot>& taxRates = CurrentInterestRates().tax);
// Why no interest is charged: "odsetki nie przekraczają 8,70 zł, więc się ich nie nalicza (...)".
QString BelowThresholdText(Money threshold);

// The interest as the wizard shows and records it.
struct InterestTexts {
    Money interest;      // the interest charged
    QString obligation;  // the obligation text after the interest was worked out
    QString label;       // "odsetki za zwłokę wynoszą ..." or "- " + BelowThresholdText
    bool labelVisible = false;
};
// typedObligation is replaced only when empty or written by the program ("W TYM ODS."...): a decision
// number the user typed stays.
InterestTexts InterestForObligation(const ChargedInterest& interest, const QString& typedObligation);
bool IsGeneratedObligation(const QString& text);
