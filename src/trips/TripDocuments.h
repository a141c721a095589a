#pragma once
#include "printing/TableDocument.h"
#include "text/Money.h"

class TDelegacja;

// The two documents of a trip, composed as table documents: the trip order ("Polecenie wyjazdu
// służbowego") and the settlement ("Rozliczenie wyjazdu służbowego"). Every text the user typed goes
// into the mark-up escaped, so it prints exactly as typed.

TableDocument TripOrderDocument(const TDelegacja& trip);
TableDocument TripSettlementDocument(const TDelegacja& trip);

// The heading block shared by both documents: the employee, destination, dates, purpose, transport
// and the signature of the person who delegates.
QString DelegowanyBlock(const TDelegacja& trip);

// Prints copies of a document: IleKopii copies (a value below 1 is first set to 1 in the trip), each
// a job of its own titled jobTitle; then the cursor goes back to normal.
// True when the last copy really reached the printer. A cancelled printer choice raises the print
// engine's abort error and stops the remaining copies.
bool PrintTripDocument(TDelegacja& trip, const TableDocument& document, const QString& jobTitle);

// Prints copies of a document (below 1: one, and copies set to 1), each a job of its own; then the
// cursor goes back to normal. True when the last copy really reached the printer.
bool PrintDocumentCopies(qint32& copies, const TableDocument& document, const QString& jobTitle);

// The parts both kinds of settlement share: the checking lines with room for dates and signatures,
// and the balance in words ("Do wypłaty: ..." or "Do zwrotu: ...").
QString CheckingLines();
// The fonts, rules, letterhead and padding of the trip documents; the third column stretches, the
// fourth keeps its width.
void SetTripDocumentLayout(TableDocument& doc);
QString BalanceInWords(Money doWyplaty, Money doZwrotu);
