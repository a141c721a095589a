#pragma once
#include <QString>

// Checks of the identifying numbers users type. Every check looks at the digits alone (anything
// else is dropped first), is false for too few digits and ignores digits beyond its length.

QString DigitsOf(const QString& text);

bool IsValidNip(const QString& text);
bool IsValidRegon(const QString& text);
bool IsValidPesel(const QString& text);
bool IsValidBankNumber(const QString& text);
// ISO 13616: move the country code and the check digits to the end, letters A-Z as 10-35, valid
// when the remainder modulo 97 is 1. Blanks and dashes are dropped first. A text that begins with a
// letter is checked as it stands (a foreign IBAN with its country code); 26 digits alone are a
// Polish account (NRB) and are checked as "PL" + the digits; other lengths are checked as they
// stand or with "PL" in front.
bool IsValidIban(const QString& text);
inline constexpr int kPolishAccountDigits = 26;

// A social-insurance contribution account ("numer rachunku składkowego", NRS) of ZUS: a Polish
// account passing IsValidIban whose digits 3-10 are ZUS's sort number 60000002 and digits 11-13
// the fixed "026" (ZUS, "Numer rachunku składkowego", structure of the NRS since 2018); then the
// payer's identifier.
enum class NrsFault { None, CheckDigits, SortNumber, FixedPart };
NrsFault NrsFaultOf(const QString& text);
bool IsValidNrs(const QString& text);
inline constexpr const char* kNrsSortNumber = "60000002";
inline constexpr const char* kNrsFixedPart = "026";

// An account a payment can go from or to: the 26-digit form (or a foreign IBAN) passing
// IsValidIban, or the older form (sort number, "-", account) whose sort number passes
// IsValidBankNumber. The one check behind the person dialog, the payment wizards and the forms.
bool IsValidAccountNumber(const QString& text);

// "NIP OK" or "Błędny NIP!".
QString NipCheckText(const QString& text);

// The remainder modulo 97 of the ISO 13616 rearrangement of text (everything but letters and digits
// dropped, then the first four characters moved to the end, letters A-Z as 10-35).
int IbanRemainder(const QString& text);
