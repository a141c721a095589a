#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The journal list written to a file, as "Zachowaj do pliku..." offers it. The file name's extension
// chooses the writer: ".htm" an HTML table, ".xls" a spreadsheet and ".doc" a word-processor document
// (both HTML tables the office programs open), anything else TAB-delimited text. Every file is in
// Windows-1250 with CRLF lines. The text keeps the cells as the list holds them, mark-up included;
// the HTML writers show the cells as a reader sees them (the kind by its name), every text escaped.

enum class JournalExportFormat { Text, Html, Spreadsheet, WordDocument };
JournalExportFormat JournalExportFormatOf(const QString& fileName);

QByteArray JournalExportBytes(const QList<QStringList>& grid, JournalExportFormat format);
// Writes the file whole or not at all; false when it cannot be written.
bool WriteJournalExport(const QString& fileName, const QList<QStringList>& grid);

// The title of the printout and of the HTML files.
inline constexpr const char* kJournalTitle = "Dziennik dokumentów";
