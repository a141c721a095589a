#pragma once
#include "persons/TDane.h"

#include <QByteArray>
#include <QString>

// A payment to a tax office: the 225-byte block the journal keeps for the tax kinds (36, 37, 40),
// the texts printed on the tax forms, the quick payments and, by today's rules, the taxpayer's
// individual tax account and the structured title of a tax transfer.

inline constexpr int kTaxKindGraphical = 36, kTaxKindFull = 37, kTaxKindShortened = 40;
// The widths of the tax block's texts, and so of the fields that fill them.
inline constexpr int kTaxIdentifierLength = 14, kTaxSymbolLength = 6, kTaxObligationLength = 21, kTaxPeriodLength = 7,
                     kTaxOfficeTextLength = 50;
bool IsTaxKind(int kind);

struct TaxPaymentBlock {
    QChar typeLetter;      // "N" NIP, "R" REGON, "P" PESEL, "1" identity card, "2" passport
    QString identifier;    // at most 14
    QString symbol;        // at most 6
    QString obligation;    // at most 21
    QString period;        // at most 7
    QString officeName;    // at most 50
    QString officeAddress; // at most 50
    QString account;       // at most 50
};
QByteArray EncodeTaxBlock(const TaxPaymentBlock& block);
TaxPaymentBlock DecodeTaxBlock(const QByteArray& bytes);

// The block of a payment: every field cut to its width; the office is the recipient ("Nazwa", and
// "%s, %s %s" of "Adres", "Kod", "Miasto").
QByteArray BuildTaxBlock(QChar typeLetter, const QString& identifier, const QString& symbol,
                         const QString& obligation, const QString& period, const TDane& recipient,
                         const QString& account);

// The identifier as printed: NIP, REGON and PESEL ("N", "R", "P") as their digits; an identity card
// or passport number keeps its letters, in capitals, without blanks and other signs.
QString PrintedTaxIdentifier(QChar typeLetter, const QString& identifier);
// Validity of the identifier for its type (the wizard marks an invalid one).
bool IsValidTaxIdentifier(QChar typeLetter, const QString& identifier);

// Printed texts of the wizard. The year must have four digits (otherwise the period is empty);
// the period is its last two digits followed by the first five characters of the period line
// before its colon ("2002" and "M01: ..." give "02M01").
QString PrintedTaxPeriod(const QString& year, const QString& periodLine);
// The symbol before its colon, only letters and digits kept (also "." and "_"), 6 characters:
// "VAT-7" gives "VAT7".
QString PrintedTaxSymbol(const QString& symbolLine);
// The obligation before its colon, 19 characters.
QString PrintedTaxObligation(const QString& obligationLine);
// The period lines of the wizard: "R: cały rok", "K01: ..."...
QStringList TaxPeriodLines();
QStringList TaxSymbolLines();
QStringList TaxAccountSuffixLines();

// A quick tax payment: its deadline is worked out from today.
struct TSzybkaPlatnoscPodatki {
    bool valid = false;
    double deadline = 0;
    QString symbol;
    QString suffix;   // "-222-2", ...
};
QStringList QuickTaxPaymentLines();  // "-", "VAT-7 za ostatni miesiąc", ...
TSzybkaPlatnoscPodatki QuickTaxPayment(const QString& choice, double today);

// The taxpayer's individual tax account ("mikrorachunek podatkowy", in force since 2020 for PIT, CIT
// and VAT): check digits, "10100071" (the NBP sort number), "222", then "1" and the 11 digits of a
// PESEL followed by "0", or "2" and the 10 digits of a NIP followed by "00". Empty for an invalid
// number. Source: podatki.gov.pl "Mikrorachunek podatkowy" and the finance ministry's description of
// its construction (LK 1010 0071 222Y XXXX XXXX XXXX).
QString TaxMicroAccount(const QString& nipOrPesel);

// The title of a tax transfer by the banks' format for payments to a tax authority:
// "/TI/" type letter and identifier (14), "/OKR/" period, "/SFP/" symbol, "/TXT/" obligation (20).
QString TaxTransferTitle(QChar typeLetter, const QString& identifier, const QString& period,
                         const QString& symbol, const QString& obligation);
