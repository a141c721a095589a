#pragma once
#include <QString>

struct TDane;
struct ZusPaymentBlock;

// The social-insurance forms: the pre-printed ZUS form (kind 25) filled at its calibrated
// positions, and the two forms drawn whole on plain paper, the alternative form (13) and the older
// form kept for stored entries (9). One section for the bank (A) and one for the payer (B) per
// contribution account with an amount, each account on a page of its own.

// Prints the payment on the form of kind (3, 9, 13 or 25) as one document; true when it reached the
// printer (or a PDF file). Any other kind gives false. The date text is printed only with printDate.
// Amounts are printed as the block holds them. Cash or transfer is the block's payer's choice passed
// in cash. The job is portrait whatever the printer was set to, and the printer's orientation
// comes back afterwards on every path.
bool PrintZusPayment(int kind, const TDane& payer, const ZusPaymentBlock& block, bool printDate, double date,
                     bool cash);

// The supplementary identifier as forms write it: NIP, REGON and PESEL ('R', 'P') reduced to their
// digits; the numbers of an identity card or a passport ('1', '2') keep their letters, upper case,
// without blanks and hyphens.
QString ZusIdentifierForForm(QChar type, const QString& identifier);

// The payer's NIP as the forms write it: digits only.
QString ZusNipForForm(const TDane& payer);

// The ZUS account number printed on the drawn forms for account 51, 52 or 53.
QString ZusAccountText(int kind, int account);

// The kinds PrintZusPayment draws today.
bool CanPrintZusKind(int kind);
