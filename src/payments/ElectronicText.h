#pragma once
#include <QString>

// Texts of the electronic transfer files, which their readers take line by line, field by field.

// A user text fit for one field: line breaks and tabs become blanks, letters the Windows-1250 file
// cannot hold lose their accent (or become "?"). For Elixir-O, whose fields are quoted without an
// escape and whose sub-fields are separated by "|", also double quotes („”“") become apostrophes
// and "|" becomes "/".
QString CleanElectronicText(const QString& text, bool elixir);

// The 26 digits of a domestic account typed with or without blanks, dashes or the "PL" prefix;
// empty when the text is not a valid 26-digit account.
QString ElectronicAccount(const QString& text);

// Characters from (1-based) to from + count - 1 of text, fewer at its end.
QString CharactersOf(const QString& text, int from, int count);
