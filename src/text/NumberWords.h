#pragma once
#include "platform/Plural.h"
#include "text/Money.h"

#include <QString>

// Polish numerals with their noun agreement, and amounts in words for documents and bank forms.

// PluralNoun, the noun form that agrees with a count, lives with the other shared helpers of the
// lowest layer, so that every text of the program follows the same rule.

// "dwa tysiące pięćset" and so on; "minus ..." below zero. Numbers beyond ±999 999 999 give
// "### za dużo! ;) ###".
QString NumberInWords(qint64 n);

// format filled with the count and the agreeing noun: with two "%s" when inWords (the count in
// words), else "%d" then "%s". A format that does not fit gives "--- błąd ---".
QString PluralPhrase(const QString& format, const QString& one, const QString& few, qint64 count,
                     const QString& many, bool inWords);

// "jeden tysiąc dwieście trzydzieści cztery 50/100", "minus trzy 50/100": printed after "słownie: ".
QString AmountInWords(Money amount);

// The bank-form spelling digit by digit: "jed*dwa*trz*zł*czt*pie*gr", or with groszeAsFraction
// "jed*dwa*trz*zł*45/100". A negative amount is spelt as its magnitude after "minus*".
QString AmountInDigitWords(Money amount, bool groszeAsFraction);
