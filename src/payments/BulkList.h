#pragma once
#include "persons/TDane.h"
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDziennikItem;

// The bulk transfer list ("zbiorówka"): one sheet listing printed transfers and their sum, handed to
// the bank with the forms. Candidates come from the journal and the plan; the list is text the user
// may change, one transfer a line ("account|amount" or the amount alone).

inline constexpr int kBulkListMaxCandidates = 350;  // from each base

struct BulkListOptions {
    double date = 0;            // the bulk list's date
    bool lastWeekOnly = true;   // "pokaż tylko przelewy z ostatniego tygodnia"
    bool notYetListed = true;   // "pokaż tylko te przelewy, których jeszcze nie było na zbiorówce"
    bool withAccounts = true;   // "podawaj na zbiorówce numery rachunków"
};

struct BulkCandidate {
    const TDziennikItem* entry = nullptr;  // viewed: the chosen ones are handed out for change
    QString line;
};

// Transfers of the journal and then of the plan that qualify, each base's from the oldest to the
// newest; from each base at most the 350 newest. truncated tells whether some were left out.
QList<BulkCandidate> BulkListCandidates(const BulkListOptions& options, bool* truncated = nullptr);
bool IsBulkListCandidate(const TDziennikItem& entry, const BulkListOptions& options);
QString BulkListLine(const TDziennikItem& entry, bool withAccount);

// The sum of a list text: each line's part after the first "|" (the whole line without one). A line
// that is no amount adds nothing and sets *malformed; a line holding only an account number is no
// amount. Empty lines are skipped.
Money BulkListSum(const QString& listText, bool* malformed = nullptr);
// "Suma zbiorówki: <b>1 234,56 zł" and the warning about a malformed line.
QString BulkListSumLabel(const QString& listText);

// Prints the list in two identical columns; true when the job really printed. In a real print (not a
// preview) it says that the list printed well.
bool PrintBulkList(const TDane& payer, const QString& dateText, const QString& sumText, const QString& listText,
                   const QString& leadText);

struct BulkListJob {
    TDane payer;
    double date = 0;
    bool printDate = true;
    QString listText;   // as typed, "\n" between lines
    QString leadText;
    bool markListed = true;  // "zapamiętaj, które przelewy były już na zbiorówce"
    QList<const TDziennikItem*> listed;  // the checked candidates
};
// The lead text the wizard starts with.
QString DefaultBulkLeadText();
// Prints, records the list in the journal (kind 6, its own date) and marks the listed transfers,
// saving the bases at once. "Nie udało się wydrukować!" when the job did not reach the printer; a
// preview records and marks nothing (none).
TDziennikItem* CompleteBulkList(const BulkListJob& job);
// Prints a recorded list again from its journal entry: its lead text and lines from the title.
void ReprintBulkList(TDziennikItem& entry);
