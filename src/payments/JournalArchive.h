#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class tZunList;
class TDziennikItem;

// Yearly archives of the journal. A journal file holds at most 32,767 entries; the entries of whole
// years before a chosen one move into an archive base per year, of the journal's own format, beside
// the journal ("Dziennik Formika 2019.dat" beside "Dziennik Formika.dat"). The cash report and the
// plan are left as they are: a slip moved to an archive stays in the cash report, and the slip books
// count it as recorded. Years before the current one only, so the numbering of this year's documents
// never needs an archive; a slip dated in an archived year is numbered past that archive's slips too.
//
// A move is all or nothing across a crash: a marker beside the bases names the move (each archive's
// count before it and the entries it takes) before any file is written; the archives are saved, then
// the journal. The next start (or the next move) that finds the marker of an ended process completes
// the move: an archive not yet written gets its year's entries, and the journal lets go of every entry
// an archive of the move holds (matched by its stored bytes), so each entry ends in exactly one place.

// Makes the archives files of the data: data sets and large backups hold them, restoring puts them
// back beside the journal (RegisterPaymentsModule calls it).
void RegisterJournalArchiveFiles();
// The archive file of a year beside the journal's file.
QString JournalArchiveFile(int year);
// The years whose archive file lies beside the journal, oldest first.
QList<int> JournalArchiveYears();
// An archive read from its file (an empty list when there is none); nothing saves it.
std::unique_ptr<tZunList> ReadJournalArchive(int year);

struct ArchivedYear {
    int year = 0;
    int moved = 0;  // entries moved into it now
    QString file;
};
// The years of the journal before the given one, with the number of their entries (dated entries
// only: an entry without a date stays in the journal), oldest first.
QList<ArchivedYear> JournalYearsBefore(int year);
// Moves the entries of every year before the given one into their archives, under the writer lock,
// through the save chain with small copies. Raises a user-facing error for the current year or a
// later one, and when an archive would pass the limit of a base. Returns the archives written,
// oldest first (none when no entry is that old).
QList<ArchivedYear> MoveJournalToArchives(int beforeYear);

// At a start (and before every move): completes a move that an ended process left half done.
// Returns how many entries it settled (moved into an archive or let go of by the journal).
int MendJournalArchives();

// The journal passes 90 % of what a base holds.
bool JournalNearlyFull(int count);
// Once a day, when the journal is nearly full: says so and offers the archive (below).
void NoticeJournalFilling();
// The offer: lets the user choose the year before which the entries move, asks and moves; true
// when anything moved. Without the offer installed (the command line, tests) nothing is offered.
using JournalArchiveOffer = std::function<bool()>;
void SetJournalArchiveOffer(JournalArchiveOffer offer);
bool OfferJournalArchive();
// The refusal of a full journal as a question that offers the archive (text: the refusal and the
// question); true when the user took it and anything moved.
bool OfferJournalArchiveWhenFull(const QString& text);
// The offer through the dialog seam: a pick list of the years that can move, a question, the move
// and what moved. True when anything moved.
bool ChooseAndMoveJournalYears();
// The text naming an archive: "Dziennik dokumentów 2019 (archiwum)".
QString JournalArchiveTitle(int year);
