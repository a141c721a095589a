#pragma once
#include "payments/ZusPaymentBlock.h"
#include "persons/TDane.h"
#include "text/Money.h"

#include <QString>
#include <array>

class TDziennikItem;

// A social-insurance payment as the window "Nowy przelew ZUS" and `vendrola-cli payment-block zus`
// hold it: the contribution amounts with their percentages and base, the payer's identifiers, the
// declaration and the period; its checks, the block it makes and completing it (printed on a ZUS
// form and recorded in the journal, or paid with one transfer to the payer's contribution account).

inline constexpr double kZusDefaultPercent[3] = {36.59, 7.75, 2.45};

struct ZusPaymentForm {
    int kind = 25;                  // 25 pre-printed, 3 graphical, 13 alternative
    bool hasPayer = false;
    TDane payer;
    QChar idType = ' ';             // 'R', 'P', '1', '2' or a blank
    bool cash = false;
    std::array<bool, 3> checked{true, true, true};
    std::array<double, 3> percent{kZusDefaultPercent[0], kZusDefaultPercent[1], kZusDefaultPercent[2]};
    std::array<Money, 3> amounts{};
    Money base;                     // "Podstawa wymiaru składek"
    bool autoRecalc = true;         // "przeliczaj składki automatycznie"
    int declaration = 1;            // 0 to 99
    int year = 0, month = 0;        // 1998 to 2999, 1 to 12
    QChar paymentType = 'S';
    bool printDate = true;
    double date = 0;

    // The identifier of the chosen type taken from the payer ("" without a payer or a type).
    QString Identifier() const;
    // Whether an account enters the block: checked and with an amount.
    bool Enters(int i) const { return checked[size_t(i)] && !amounts[size_t(i)].IsZero(); }
};

// The form as the window opens it: the previous month, today, the default percentages.
ZusPaymentForm NewZusPaymentForm();

// The payer: the identifier type preselected by the first of REGON, PESEL, identity card and
// passport the person has (a blank when none).
void SetZusPayer(ZusPaymentForm& form, const TDane* payer);
QChar PreselectedIdType(const TDane& payer);
QString IdentifierOfType(const TDane& payer, QChar type);

// The NIP box is accepted only with a valid NIP; the identifier only when not empty and, for REGON
// and PESEL, valid.
bool ZusNipAccepted(const ZusPaymentForm& form);
bool ZusIdentifierAccepted(const ZusPaymentForm& form);

// The amounts from the base and the percentages of the checked accounts, rounded to grosze, except
// the one being typed (typing = 0 to 2, or -1). Only with automatic recalculation.
void RecalculateZus(ZusPaymentForm& form, int typing = -1);
// An amount typed into account i: with automatic recalculation a non-zero amount checks its
// account and, when its percentage is not zero, sets the base from it; the others follow.
void TypeZusAmount(ZusPaymentForm& form, int i, Money amount);
// The sum of the amounts that enter the block; the journal records the same sum.
Money ZusTotal(const ZusPaymentForm& form);
// A percentage as the window shows it, with the Polish decimal comma: "36,59".
QString ZusPercentText(double percent);
// "razem 46,79%" (the exact sum of the three rates) and "razem: 467,90 zł" as the window's totals
// show them (mark-up).
QString ZusPercentTotalText(const ZusPaymentForm& form);
QString ZusAmountTotalText(const ZusPaymentForm& form);

// The checks of "Drukuj", each a user error with the window's message; also refuses amounts at or
// below zero and amounts that do not fit the form's boxes, a period or a declaration number out of
// range.
void CheckZusPayment(const ZusPaymentForm& form);
// The block of a checked form.
ZusPaymentBlock BuildZusBlock(const ZusPaymentForm& form);
// "200209 01": the entry's title and number.
QString ZusEntryTitle(const ZusPaymentForm& form);

// Prints the payment on its form and records it in the journal when it really reached the printer.
// True when printed (also when only previewed, then nothing is recorded); a failed print outside
// preview raises "Nie udało się wydrukować!".
bool CompleteZusPayment(const ZusPaymentForm& form);

// Since 1 January 2018 every contribution goes in one ordinary transfer to the payer's own
// contribution account ("numer rachunku składkowego", NRS), which ZUS assigns: a Polish account
// passing IsValidNrs (persons/NumberChecks.h) and, for a payer identified by NIP, whose last ten
// digits are the payer's NIP (ZUS's information on the e-składka, published 2017-2018).
inline constexpr const char* kZusRecipientName = "Zakład Ubezpieczeń Społecznych";

// Refuses (user error) an account that is not a contribution account of this payer, naming the
// field ("numer rachunku składkowego") and what is wrong with it.
void CheckZusNrsAccount(const QString& account, const TDane& payer);

struct ZusNrsTransfer {
    QString account;     // the payer's NRS
    int formKind = 26;   // an ordinary transfer form
    QString title;       // empty: "Składki ZUS za MM/RRRR"
    bool elixirO = false;
};
// The one transfer of the form's total to the NRS, printed on the ordinary transfer form or written
// to an Elixir-O file as an ordinary transfer, and recorded in the journal; true when completed.
bool CompleteZusNrsTransfer(const ZusPaymentForm& form, const ZusNrsTransfer& transfer);
QString ZusNrsTitle(const ZusPaymentForm& form);

// An order of the command line printed on a ZUS form (its kind): the payer is the order's payer,
// the amount goes to account 51 unless the order carries a block of its own, and a title of the
// journal's form "RRRRMM NN" gives the period and the declaration number (else the month of the
// order's date and 01). Refuses amounts at or below zero and amounts that do not fit the boxes.
struct PaymentPrintData;
bool PrintZusOrder(const PaymentPrintData& order);

// The page "ZUS" of the payment dialog on a stored ZUS entry: its fields, and storing them back.
// Amounts are written as plain text ("223,11"), their spellings follow them, and the entry's
// amount becomes the sum of the block; an amount below zero or wider than the boxes is refused,
// an empty or zero amount pays nothing on that account.
struct ZusEntryFields {
    int kind = 25;
    QString nip;
    QString declaration;  // at most 2
    QString period;       // its digits, at most 6
    QChar paymentType = ' ';
    QChar idType = ' ';
    QString identifier;   // at most 14
    std::array<QString, 3> amounts;  // as typed
};
ZusEntryFields ZusFieldsOfEntry(const TDziennikItem& entry);
void StoreZusFields(TDziennikItem& entry, const ZusEntryFields& fields);
