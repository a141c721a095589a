#pragma once
#include "text/Money.h"

#include <QByteArray>
#include <QChar>
#include <optional>
#include <QString>
#include <array>

// The social-insurance payment as a journal entry keeps it: the 225-byte payment block with the
// amounts for the three contribution accounts 51, 52 and 53, their digit-by-digit spellings, the
// payer's supplementary identifier, the payment type, the declaration number and the period.

inline constexpr int kZusAccounts[3] = {51, 52, 53};
inline constexpr int kZusAmountLength = 12;     // the amount boxes of the forms
inline constexpr int kZusWordsLength = 35;
inline constexpr int kZusIdentifierLength = 14;
inline constexpr int kZusDeclarationLength = 2;
inline constexpr int kZusPeriodLength = 6;       // year and month

struct ZusPaymentBlock {
    std::array<QString, 3> amounts;  // "1234,56" or empty: nothing for that account
    std::array<QString, 3> words;    // AmountInDigitWords of the amount, or empty
    QChar idType = ' ';              // 'R', 'P', '1', '2' or a blank
    QString identifier;              // at most 14 characters
    QChar paymentType = ' ';         // 'S', 'M', 'U', 'T', 'D', 'E', 'K' or a blank
    QString declaration;             // "01".."99"
    QString period;                  // "200209": year and month

    // The amount of account i (0 to 2) read from its text; zero for an empty or unreadable text.
    Money Amount(int i) const;
    // The sum of the amounts the block holds.
    Money Total() const;
    bool HasAmount(int i) const { return !amounts[size_t(i)].trimmed().isEmpty(); }

    QByteArray Encode() const;  // always 225 bytes
    static ZusPaymentBlock Decode(const QByteArray& block);
};

// The ZUS document kinds: 25 pre-printed, 3 graphical, 13 alternative, 9 the older form.
bool IsZusPaymentKind(int kind);

// An amount as the block stores it: "1234,56" (two decimals, the decimal comma, no grouping, no
// currency), rounded to grosze.
QString ZusAmountText(Money amount);
// Reads a stored amount in any form the program ever wrote: "223,11", "223.11", "223,11 zł",
// "1 234,56 zł". Nothing for a text that holds no amount.
std::optional<Money> ReadZusAmount(const QString& text);

// The payment types and the identifier types as the windows list them: the stored letter first.
struct ZusChoice {
    QChar letter;
    const char* caption;
};
const std::array<ZusChoice, 7>& ZusPaymentTypes();    // "S: składka za 1 miesiąc", ...
const std::array<ZusChoice, 4>& ZusIdentifierTypes(); // "R: Regon", "P: Pesel", ...
