#pragma once
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class TDziennikItem;
class tZunList;
struct TableDocument;

// The list of the transfers window "Przelewy": the payments of the journal and of the plan, filtered
// by state, content and dates, optionally grouped with subtotals; its cells, its summary line, the
// period chooser's dates and the printout. Shared by the window and its tests.

// Which entries are offered (the four radio buttons).
enum class TransferState { Printed, Planned, Confirmed, All };

struct TransferListOptions {
    TransferState state = TransferState::Printed;
    // "Filtruj wg zawartości": works only while its panel is open; an empty text tests nothing.
    bool contentPanel = false;
    QString title, issuer, recipient;
    // "Grupuj": the key by index of "grupuj przelewy według: " (0: no grouping).
    bool groupPanel = false;
    int groupBy = 0;
    bool sortGroups = false;
    // "Filtruj wg dat": whole days, 0 leaves that side open.
    bool datePanel = false;
    double from = 0, to = 0;
};

// The captions of the grouping keys and of the period chooser, by index.
QStringList TransferGroupingCaptions();
QStringList TransferPeriodCaptions();
inline constexpr int kTransferGroupingCount = 14;

// One row of the list: an entry, or a group with the totals of its entries.
struct TransferRow {
    QString key;                                   // empty without grouping
    const TDziennikItem* entry = nullptr;          // the listed entry (viewed); none for a group row
    std::shared_ptr<TDziennikItem> summary;        // a group's merged totals (in no base)
    bool planned = false;                          // the entry is offered from the plan
    int Count() const;                             // entries the row stands for
    const TDziennikItem& Shown() const { return entry ? *entry : static_cast<const TDziennikItem&>(*summary); }
};

struct TransferListing {
    QList<TransferRow> rows;
    int shown = 0;      // entries shown (a group counts its entries)
    Money sum;
    int inJournal = 0;  // every entry of the journal base, of any kind
    bool dateGrouping = false;  // grouped by a date key: a group's date cell shows its key
};

// Builds the list. An entry held by both bases is offered once.
TransferListing ListTransfers(tZunList& journal, tZunList& plan, const TransferListOptions& options);
// The grouping key of an entry (lower case); empty for index 0.
QString TransferGroupKey(const TDziennikItem& entry, int groupBy);

enum TransferColumn { TcIcon, TcNumber, TcIssuer, TcIssuerNip, TcRecipient, TcRecipientNip, TcDateAmount, TcTitle,
                      TransferColumnCount };
QStringList TransferListHeader();
// The mark-up cells of a row; number counts from 1; today decides the colours of planned dates.
QStringList TransferRowCells(const TransferListing& listing, int row, double today);
// "<b>N</b> z M elementów w Dzienniku ogółem, suma kwot: <b>...</b>".
QString TransferListSummary(const TransferListing& listing);

// The entry of a row, handed out for change, or the user error about grouping (a group row, no row).
TDziennikItem* TransferOfRow(const TransferRow* row);

// The dates the period chooser sets ("od:", "do:"); none for "- (okres wg dat)".
struct DayRange {
    double from = 0, to = 0;
};
std::optional<DayRange> TransferPeriod(int index, double today);

// "Oznacz jako potwierdzony": true when the mark was set now (then saved at once).
bool ConfirmTransfer(TDziennikItem& entry);
// "Usuń przelew z listy": asks, then removes the entry from every base holding it and saves all
// bases; true when it was deleted.
bool DeleteTransfer(TDziennikItem& entry);

// The printout "Wykaz przelewów" of the grid's rows (heading first), in landscape; the printer goes
// back to portrait whatever happens.
TableDocument TransferListDocument(const QList<QStringList>& grid, const QString& summary, double today);
void PrintTransferList(const QList<QStringList>& grid, const QString& summary, double today);
// The grid of a listing as the printout takes it: the heading and every row's cells.
QList<QStringList> TransferListGrid(const TransferListing& listing, double today);

// The window's remembered settings (registry "Software\ZUN", section "Moduł Przelewy").
inline constexpr const char* kTransfersWindowSection = "Moduł Przelewy";
struct TransferWindowSettings {
    TransferListOptions options;  // the panels are not remembered: they always start closed
    int period = 0;
    QString fromText, toText;     // the date fields as typed
};
TransferWindowSettings LoadTransferWindowSettings();
void SaveTransferWindowSettings(const TransferWindowSettings& settings);
