#pragma once
#include "printing/TableDocument.h"

struct Report;
struct SheetTable;

// A report on paper through the program's print engine: its title, the chart across the page and
// the table below it (with its total row in the caption font, rows past a deadline in red), on
// landscape paper; the printer goes back to portrait afterwards. Callers read JobPrinted().
TableDocument ReportTableDocument(const SheetTable& table);
void PrintReport(const Report& report);
// The same into a PDF file without any question; false when the file could not be made.
bool WriteReportPdf(const QString& path, const Report& report);
inline constexpr const char* kReportJobTitle = "Raport";
