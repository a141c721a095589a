#pragma once
#include "reports/SheetTable.h"

#include <QList>

class TDelegacja;
class TDziennikItem;

// The journal and the trip list as plain tables for spreadsheets and CSV: one column per field, each
// value typed (kinds by name, no pictures or other mark-up, dates as dates, amounts as money).
SheetTable JournalSheet(const QList<const TDziennikItem*>& entries);
SheetTable TripListSheet(const QList<const TDelegacja*>& trips);

// Asks where to save the table ("Zapisz jako arkusz"), offering the formats asked for (the first
// one is proposed): a name ending ".csv" gets CSV, any other XLSX; a name without an extension gets
// that of the first format. Nothing happens when the question is cancelled; a file that cannot be
// written raises the error naming it. Returns the file written.
enum class SheetFormat { Xlsx, Csv };
QString SaveSheetAsked(const SheetTable& table, const QString& suggestedName,
                       const QList<SheetFormat>& offered = {SheetFormat::Xlsx, SheetFormat::Csv});
// Writes by the name's extension (".csv" CSV, else XLSX).
void WriteSheetFile(const QString& path, const SheetTable& table);
