#pragma once
#include <QString>
#include <QStringList>

// The texts users typed in the tax wizard, offered again: the symbols (section "Podatki") and the
// obligation texts (section "Tytuły płatności"), 100 each, newest first, kept in the history file
// "zun.history" beside the family's shared settings file (one key a value).

inline constexpr int kTaxHistoryLimit = 100;
QString TaxHistoryPath();
QStringList TaxHistory(const QString& section);
// Puts the value first (once; the oldest beyond the limit go); an empty value changes nothing.
void AddToTaxHistory(const QString& section, const QString& value);
