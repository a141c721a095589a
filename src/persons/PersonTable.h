#pragma once
#include "persons/TDane.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class tZunItem;
class tZunList;

// The table view of a list of persons ("Dane"): one row per person, 21 columns, every cell edited
// straight into its person; exports of the grid, and the CSV export and import of person lines.

const QStringList& PersonTableHeader();
QStringList PersonTableRow(const TDane& d);
// Writes a cell's text into that field of the person.
void SetPersonTableCell(tZunItem& person, int column, const QString& text);

// The persons of a list, in list order (other items are not shown).
QList<const tZunItem*> PersonsOf(tZunList& list);  // viewed: an edit asks the base for the person

// The grid as a file of each kind "Zapisz do pliku" offers. Text fields are written as blanks where
// they hold a TAB, CR or LF; the HTML forms escape every text.
enum class TableFileKind { Text, Csv, Word, Excel, Html };
QByteArray PersonTableFile(const QList<const tZunItem*>& persons, TableFileKind kind);
// The save dialog of the kind ("Zapisz bazę do pliku", ...) and the file; false when cancelled.
bool SavePersonTable(const QList<const tZunItem*>& persons, TableFileKind kind);

// "Eksport do pliku CSV...": the person lines through a save dialog; false when cancelled.
bool ExportPersonLines(const QList<const tZunItem*>& persons);
// "Import z pliku CSV...": reads the persons of the chosen file, lets the user look at them in
// the person database window (review: the window, on a plain list) and appends them after the
// question; the list is saved at once. Returns the number appended. The list refuses, before
// appending anything, persons its file could not hold.
using ImportReview = std::function<void(tZunList& imported)>;
int ImportPersonLines(tZunList& list, const ImportReview& review);
// The appending part of the import, for the command line: the persons of the file's bytes
// appended to the list (refused whole when they do not fit). Returns the number appended.
int AppendPersonLines(tZunList& list, const QByteArray& fileBytes);
