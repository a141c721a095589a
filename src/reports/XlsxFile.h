#pragma once
#include <QList>
#include <QString>

struct SheetTable;

// XLSX workbooks through libxlsxwriter: one sheet per table, a bold header row with the panes frozen
// below it, money as numbers in the złoty format, dates as dates, counts as whole numbers, a bold
// total row, marked rows in red and every column as wide as its longest text.

// The name a sheet may take: at most 31 characters, none of []:*?/\ (they become "-").
QString SheetNameFor(const QString& title);
// Writes the workbook whole or not at all (it is made in the scratch folder and put in place by
// rename); raises the file error, naming the file and the reason, when it cannot.
void WriteXlsxFile(const QString& path, const QList<SheetTable>& tables);
