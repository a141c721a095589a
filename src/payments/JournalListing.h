#pragma once
#include "payments/DocumentKinds.h"
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class TDziennikItem;
class tZunList;

// The journal as its window lists it: which entries pass the filters, the cells of their rows, the
// summary line and the preview of one entry. Shared by the window, its printout and export, and
// the command line.

struct JournalFilter {
    // The filter boxes by KindFilterGroup; none checked: every kind passes.
    std::array<bool, size_t(KindFilterGroup::Count)> groups;
    QString inPersons;  // "w nazwie kontrahenta lub użytkownika:"
    QString inTitle;    // "zawierające w treści:"
    double from = 0;    // "drukowane od", whole days; 0 = open
    double to = 0;      // "do"; 0 = open
    JournalFilter() { groups.fill(true); }
};

bool EntryPasses(const TDziennikItem& entry, const JournalFilter& filter);

struct JournalListing {
    QList<const TDziennikItem*> entries;  // newest first, as in the base; viewed, not handed out
    Money sum;
    int inBase = 0;                 // every entry of the base
};

// Walks the base from its newest entry (after removing its empty places) and collects the passing ones.
JournalListing ListJournal(tZunList& journal, const JournalFilter& filter);

// The summary under the list, in mark-up: "pasuje <b>1</b> druk    na sumę: <b>...</b>,    ogółem
// w bazie: <b>N</b>", or "Nie znalazłem <b>żadnych</b> druków!" and the same ending.
QString JournalSummary(const JournalListing& listing);

enum JournalColumn { ColLp, ColRodzaj, ColKontrahent, ColDataDruku, ColData, ColKwota, ColWystawca, ColTytulem,
                     JournalColumnCount };
QStringList JournalHeader();
// The cells of one row as the list shows them (the kind with its picture mark-up); with shorten the
// long texts are cut ("skracaj za długie teksty"). The person and title texts are as typed.
QStringList JournalRowCells(const TDziennikItem& entry, int number, bool shorten);
bool IsRightAlignedColumn(int column);

// The header and every row of a listing, full texts.
QList<QStringList> JournalGrid(const JournalListing& listing, bool shorten);

// The preview of an entry, lines of mark-up joined by "<br>"; empty for none.
QString JournalPreview(const TDziennikItem* entry);
