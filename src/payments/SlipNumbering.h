#pragma once
#include <QList>
#include <QString>

// The numbering of documents of the family, kept in the shared settings (section "-Faktury"): for
// every numbered document a prefix and a suffix (date patterns) and the last counter used. This
// program numbers the cash slips KP and KW; the other rows belong to the office modules and are
// only shown, read and written here.

inline constexpr const char* kNumberingSection = "-Faktury";

struct NumberingRow {
    QString caption;        // "KP:"
    QString prefixKey;      // "NumerKPPrzed"
    QString suffixKey;      // "NumerKPpo"
    QString counterKey;     // "OstatniNumerKP"
    QString prefixDefault;  // "\"KP/\""
};
// The rows of the numbering dialog, in its order.
const QList<NumberingRow>& NumberingRows();

struct Numbering {
    QString prefix;
    QString suffix;
    int last = 0;  // the last counter used
};
Numbering ReadNumbering(const NumberingRow& row);
void WriteNumbering(const NumberingRow& row, const Numbering& numbering);
// "zeruj numerację na przełomie roku - zacznij wszystko od numeru 1": shown and kept only.
bool ReadResetAtYearEnd();
void WriteResetAtYearEnd(bool on);

// The cash slips' rows.
const NumberingRow& SlipNumberingRow(bool kw);
// The counter the next slip of the kind dated date (0: today) gets: one past both the stored counter
// and the highest counter of that year's slips in the journal and the cash report, so a number
// recorded just before a crash, ahead of its counter, is never given again. Asked under the writer
// lock, it is given to one writer only.
int NextSlipCounter(bool kw, double date = 0);
// The composed number of a slip: prefix + counter + suffix, the patterns filled with the date.
QString SlipNumberText(bool kw, int counter, double date);
// A slip with this counter was recorded: the last counter becomes it, never smaller than it was,
// and reaches the settings file at once, so that no later run hands the same number out again.
void CommitSlipCounter(bool kw, int counter);
// A slip committed ahead of its recording was not recorded after all (its print failed): the
// counter goes back, unless a later number was given meanwhile or the slip is recorded.
void GiveBackSlipCounter(bool kw, int counter, double date);
