#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

struct SheetTable;

// CSV as RFC 4180 has it: UTF-8 without a byte-order mark, fields separated by commas, lines ended
// by CRLF, a field holding a comma, a double quote, CR or LF put in double quotes with its double
// quotes doubled. The first line holds the column titles.

QString CsvField(const QString& text);
QByteArray CsvLine(const QStringList& fields);
// The table's titles, rows and total row, values in their plain form (SheetPlainText).
QByteArray CsvBytes(const SheetTable& table);
// Writes the file whole or not at all; raises the file error (naming the file) when it cannot.
void WriteCsvFile(const QString& path, const SheetTable& table);
