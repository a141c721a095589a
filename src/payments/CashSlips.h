#pragma once
#include "persons/TDane.h"
#include "printing/TableDocument.h"
#include "text/Money.h"

#include <QByteArray>
#include <QString>

class TDziennikItem;

// Cash slips: KP (cash paid into the desk, journal kind 7) and KW (paid out, kind 8). A slip is
// numbered, printed as two or three copies on one sheet and recorded once in the journal, which
// also puts it into the cash report.

// The slip data kept in a journal entry's 92-byte slip block (little-endian integers, texts
// length-prefixed in Windows-1250).
struct SlipBlockData {
    qint32 counter = 0;
    qint32 reportNumber = 0;  // 0: not in the cash report
    qint32 position = 0;      // 0: not in the cash report
    QString numberText;       // at most 12 characters are kept
    QString planText;         // at most 66 characters are kept
};
QByteArray EncodeSlipBlock(const SlipBlockData& data);
// A block too short or holding lengths past its end reads as far as it holds sensible data.
SlipBlockData DecodeSlipBlock(const QByteArray& block);

// One slip as the dialog (or a script) fills it in.
struct CashSlip {
    bool kw = false;
    TDane cashier;      // the issuer
    bool hasCashier = false;
    TDane client;
    QString title;
    Money amount;
    double date = 0;
    bool printAmount = true;
    bool printDate = true;
    int counter = 0;
    QString numberText;  // the composed number, printed and recorded in full
    bool inCashReport = true;
    int reportNumber = 1;
    int position = 0;
};

int SlipKind(bool kw);  // 7 or 8

// The checks before a slip is printed; each raises its message.
void CheckCashSlip(const CashSlip& slip);

// What a new slip proposes for its place in the cash report: the report number (the report's
// entries + 1, one less when its first entry merges totals) and the position (the next one, from 1).
int ProposedCashReportNumber();
int ProposedCashReportPosition();

// One copy of the slip document (copy 0, 1 or 2).
struct SlipPrintData {
    int kind = 7;
    TDane issuer;
    TDane client;
    int position = 0;
    int reportNumber = 0;
    QString planText;
    QString numberText;
    bool printAmount = true;
    bool printDate = true;
    QString title;
    Money amount;
    double date = 0;
};
TableDocument CashSlipDocument(const SlipPrintData& slip, int copy);
// Two copies on a sheet, three with the print option "KP3"; true when the job really printed.
bool PrintCashSlip(const SlipPrintData& slip);

// Checks, prints (unless print is off: "Zapisz, nie drukuj") and records the slip. Its number is
// given under the writer lock: the proposed one, or the next free one when another writer took it
// since (the entry holds the number printed); the counter is committed before the print. A print that
// did not reach the printer raises "Nie udało się wydrukować!"; a preview records nothing; either
// gives the number back when nobody took a later one.
TDziennikItem* IssueCashSlip(const CashSlip& slip, bool print);

// Prints a recorded slip again from its journal entry, with its own number and date.
void ReprintCashSlip(TDziennikItem& entry);
