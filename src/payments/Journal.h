#pragma once
#include "text/Money.h"

#include <QByteArray>
#include <QString>

class TDziennikItem;
class tZunItem;
class tZunList;
struct TDane;

// The journal of printed documents and its two companion bases: the plan (transfers only planned
// for later printing) and the cash report (a second hold on every KP and KW slip). An entry in two
// bases is one object shared by both, so it is counted and freed once; the files are as always.

inline constexpr int kJournalBaseKind = 1;     // "Dziennik Formika.dat", newest first
inline constexpr int kPlanBaseKind = 14;       // "Plan Formika.dat", newest first
inline constexpr int kCashReportBaseKind = 4;  // "Raport kasowy.dat", in order of printing

// Registers the journal entry record class (4029) and starts watching the bases for the entry that
// leaves them. The program calls it at start-up, before the bases are opened; again does nothing.
void RegisterPaymentsModule();

// The bases opened at start-up; opened here on first use when the start-up did not.
tZunList& JournalBase();
tZunList& PlanBase();
tZunList& CashReportBase();
// An entry a list viewed, handed out for change by each of those bases that holds it; none when
// none does (it was deleted meanwhile).
TDziennikItem* EntryForChange(const TDziennikItem* entry);

// The entry added last; none at start and none again once it has left the base it was added to.
TDziennikItem* LastJournalEntry();

// What a printing window records after a document really reached the printer.
struct JournalEntryData {
    int kind = 0;
    const TDane* issuer = nullptr;      // copied when given
    const TDane* recipient = nullptr;
    const QByteArray* paymentBlock = nullptr;  // 225 bytes, copied when given
    const QByteArray* slipBlock = nullptr;     // 92 bytes
    QString title;
    QString number;
    Money amount;
    double date = 0;
    bool elixir = false;
    bool cash = false;
    bool toPlan = false;
    bool printAmount = false;
    bool printDate = false;
    // Sent as an electronic order, not printed: whatever the last print job was does not concern it.
    bool notPrinted = false;
};

// Records a printed document: a new entry at the top of the journal (or of the plan with toPlan),
// KP and KW slips also at the end of the cash report; the entry becomes LastJournalEntry and the
// bases reach their files at once. Nothing is recorded for a document that was only previewed
// (none is returned); planned entries are recorded whatever the last print job was. A base already holding 32,767 entries refuses with the storage message, before any
// base changes.
TDziennikItem* AddJournalEntry(const JournalEntryData& data);
TDziennikItem* AddJournalEntry(int kind, const TDane* issuer, const TDane* recipient, const QByteArray* paymentBlock,
                               const QByteArray* slipBlock, const QString& title, const QString& number, Money amount,
                               double date, bool elixir, bool cash, bool toPlan, bool printAmount, bool printDate);
// The same with person items (either may be none), always into the journal.
TDziennikItem* AddJournalEntryForPersons(int kind, const tZunItem* issuer, const tZunItem* recipient,
                                         const QByteArray* paymentBlock, const QByteArray* slipBlock,
                                         const QString& title, const QString& number, Money amount, double date,
                                         bool elixir, bool cash, bool printAmount, bool printDate);
// No blocks; cash, into the journal, the amount and the date marked printed when they are set.
TDziennikItem* AddJournalEntryByValue(int kind, const TDane* issuer, const TDane* recipient, const QString& title,
                                      const QString& number, Money amount, double date);

// A payment printed again from its stored data: an entry of the plan moves to the top of the
// journal (the plan lets it go, so it is held once); an entry of the journal stays as it is; any
// other entry (a clone) is recorded as a copy at the top of the journal. The bases reach their
// files at once. Returns the entry now in the journal.
TDziennikItem* RecordReprintedPayment(TDziennikItem& entry);

// Raises the storage message when the journal (or the plan) has no room for one more entry: a
// window checks it before it prints a document it would have to record.
void RequireJournalRoom(bool toPlan);

// Lets the user choose a transfer of the journal (caption "Wybierz przelew", prompt as the title),
// newest first, at most 301 listed. Raises "Nie wybrałeś przelewu!" when nothing is chosen.
TDziennikItem* PickTransfer(const QString& prompt);
