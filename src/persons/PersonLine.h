#pragma once
#include "persons/TDane.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class tZunItem;
class tZunList;

// The person line of the table view's CSV export and import: 22 fields separated by one TAB, in the
// order "id", "Nazwa", "ImieNazwisko", "Firma", "Adres", "Kod", "Miasto", "Bank", "Konto", "NIP",
// "Regon", "PEsel", "Paszport", "Dowod", "email", "telefon", "faks", "komorka", "AdresWysylki",
// "KodWysylki", "MiastoWysylki", "www".
inline constexpr int kPersonLineFields = 22;

// TAB, CR and LF inside a field are written as blanks, so that every line reads back.
QString PersonLine(const TDane& d);
// A field as exports write it: TAB, CR and LF become blanks.
QString FlatField(QString text);
// Field n of the line (missing fields empty); the other texts of the record stay empty.
TDane ReadPersonLine(const QString& line);

// The persons of an import file: every line that is not empty after trimming is one person; a line
// without a TAB and with more than 10 semicolons is separated by semicolons. The text is UTF-8 when
// it reads as such, otherwise Windows-1250 (the program's own files). Reading stops one person past
// the most a base can hold (kShortListLimit): more is refused whole anyway.
std::vector<std::shared_ptr<tZunItem>> ReadPersonLines(const QByteArray& fileBytes);
// The largest import file read: a base takes at most 32,767 persons, and a line of 22 fields stays
// under a kilobyte even with long addresses; 32 MB holds them all and more.
inline constexpr qint64 kPersonLinesFileLimit = qint64(32) << 20;
// The person lines of every person of a list, each ended by CRLF, in Windows-1250.
QByteArray PersonLinesText(tZunList& list);
QByteArray PersonLinesText(const QList<const tZunItem*>& persons);
// Decodes a text file the user brought: UTF-8 (with or without a BOM) when it is valid UTF-8,
// otherwise Windows-1250.
QString DecodeUserText(const QByteArray& bytes);
