/*
 * Turns a sheet table into CSV bytes: CsvLine escapes each field through CsvField and joins the
 * fields, and WriteCsvFile hands the bytes to ReplaceFile.
 */
#include "reports/CsvFile.h"

#include "reports/SheetTable.h"
#include "storage/SafeFiles.h"

QString CsvField(const QString& text)
{
    // Only fields holding a comma, quote, CR or LF get quoted; for example a"b becomes "a""b" with
    // the outer quotes added.
    const bool quoted = text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!quoted)
        return text;
    QString escaped = text;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("\"") + escaped + QStringLiteral("\"");
}

QByteArray CsvLine(const QStringList& fields)
{
    QStringList escaped;
    for (const QString& field : fields)
        escaped << CsvField(field);
    return escaped.join(u',').toUtf8() + "\r\n";
}

QByteArray CsvBytes(const SheetTable& table)
{
    QStringList titles;
    for (const auto& column : table.columns)
        titles << column.title;
    QByteArray bytes = CsvLine(titles);
    for (const auto& row : table.rows)
        bytes += CsvLine(SheetPlainRow(row));
    // A table without a total row ends after its last data row.
    if (!table.total.isEmpty())
        bytes += CsvLine(SheetPlainRow(table.total));
    return bytes;
}

void WriteCsvFile(const QString& path, const SheetTable& table) { ReplaceFile(path, CsvBytes(table)); }
