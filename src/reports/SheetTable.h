#pragma once
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

// A table as spreadsheets and CSV files take it: typed columns, rows of values and an optional total
// row. Money stays money and dates stay day numbers (days since 30 December 1899, the same count a
// spreadsheet keeps), so a writer can give each cell its own type and format.

enum class SheetColumnKind { Text, Count, Money, Date };

struct SheetColumn {
    QString title;
    SheetColumnKind kind = SheetColumnKind::Text;
};

// Text for text columns, qint64 for counts, Money for money, int (a day number, 0 = none) for dates.
using SheetValue = std::variant<QString, qint64, Money, int>;

struct SheetTable {
    QString title;  // the sheet's name and the printout's heading
    QList<SheetColumn> columns;
    QList<QList<SheetValue>> rows;
    QList<SheetValue> total;  // empty: no total row
    QList<bool> marked;       // per row: shown in the warning colour (may be shorter than rows)
};

// A value as the program shows it: money "1 234,50 zł", dates "15-03-2024", counts plain.
QString SheetDisplayText(const SheetValue& value);
// A value as CSV and the command line write it, for a program to read back: money with a dot and two
// decimals ("1234.50"), dates ISO ("2024-03-15"), counts plain; nothing for no date.
QString SheetPlainText(const SheetValue& value);
// The plain texts of a row.
QStringList SheetPlainRow(const QList<SheetValue>& row);
bool RowMarked(const SheetTable& table, int row);
