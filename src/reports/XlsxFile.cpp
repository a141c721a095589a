/*
 * Writes SheetTables to an XLSX workbook through libxlsxwriter. WriteXlsxFile opens the workbook
 * in a scratch folder and makes all cell formats once with MakeFormats. It then gives each table a
 * sheet with a distinct name, written by WriteSheet. WriteSheet picks each cell's format by value
 * type and row style with FormatOf and writes the cell with WriteCell. After workbook_close, the
 * finished file is read back and its bytes are handed to ReplaceFile for the target path. Each
 * failure raises ZunError naming the path and the reason.
 */
#include "reports/XlsxFile.h"

#include "platform/ScratchFolder.h"
#include "platform/Errors.h"
#include "reports/SheetTable.h"
#include "storage/SafeFiles.h"

#include <QFile>
#include <algorithm>
#include <xlsxwriter.h>

namespace {
// The formats belong to the workbook: they are made once per workbook and shared by every sheet in
// it.
struct Formats {
    lxw_format* header = nullptr;
    lxw_format* money = nullptr;
    lxw_format* date = nullptr;
    lxw_format* count = nullptr;
    // The same for the total row (bold) and for marked rows (red).
    lxw_format* totalText = nullptr;
    lxw_format* totalMoney = nullptr;
    lxw_format* totalCount = nullptr;
    lxw_format* markedText = nullptr;
    lxw_format* markedMoney = nullptr;
    lxw_format* markedDate = nullptr;
    lxw_format* markedCount = nullptr;
};

// Thousands grouping, two decimals, then an escaped space and a literal "zł".
constexpr const char* kMoneyFormat = "#,##0.00\\ \"zł\"";
constexpr const char* kDateFormat = "yyyy-mm-dd";
// The same red as the printout's "#c00000" and kReportMarkedColour.
constexpr lxw_color_t kMarkedColour = 0xC00000;

// A null number format leaves the cell's number format at the library's default.
lxw_format* NewFormat(lxw_workbook* book, const char* number, bool bold, bool marked)
{
    lxw_format* format = workbook_add_format(book);
    if (number)
        format_set_num_format(format, number);
    if (bold)
        format_set_bold(format);
    if (marked)
        format_set_font_color(format, kMarkedColour);
    return format;
}

Formats MakeFormats(lxw_workbook* book)
{
    Formats f;
    f.header = NewFormat(book, nullptr, true, false);
    // Only the header row gets a thin bottom border.
    format_set_bottom(f.header, LXW_BORDER_THIN);
    f.money = NewFormat(book, kMoneyFormat, false, false);
    f.date = NewFormat(book, kDateFormat, false, false);
    f.count = NewFormat(book, "0", false, false);
    f.totalText = NewFormat(book, nullptr, true, false);
    f.totalMoney = NewFormat(book, kMoneyFormat, true, false);
    f.totalCount = NewFormat(book, "0", true, false);
    f.markedText = NewFormat(book, nullptr, false, true);
    f.markedMoney = NewFormat(book, kMoneyFormat, false, true);
    f.markedDate = NewFormat(book, kDateFormat, false, true);
    f.markedCount = NewFormat(book, "0", false, true);
    return f;
}

enum class RowStyle { Plain, Total, Marked };

lxw_format* FormatOf(const Formats& f, const SheetValue& value, RowStyle style)
{
    const bool total = style == RowStyle::Total, marked = style == RowStyle::Marked;
    if (std::holds_alternative<Money>(value))
        return total ? f.totalMoney : marked ? f.markedMoney : f.money;
    if (std::holds_alternative<int>(value))
        return marked ? f.markedDate : f.date;
    if (std::holds_alternative<qint64>(value))
        return total ? f.totalCount : marked ? f.markedCount : f.count;
    // Plain text cells take no format at all (nullptr), which is the library default.
    return total ? f.totalText : marked ? f.markedText : nullptr;
}

void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const SheetValue& value, lxw_format* format)
{
    if (const auto* text = std::get_if<QString>(&value))
        worksheet_write_string(sheet, row, col, text->toUtf8().constData(), format);
    else if (const auto* count = std::get_if<qint64>(&value))
        worksheet_write_number(sheet, row, col, double(*count), format);
    else if (const auto* amount = std::get_if<Money>(&value))
        worksheet_write_number(sheet, row, col, amount->ToDouble(), format);
    else if (const int day = std::get<int>(value); day != 0)
        worksheet_write_number(sheet, row, col, day, format);  // the spreadsheet's own day count
    else
        worksheet_write_blank(sheet, row, col, format);
}

// The width of a column in characters: its longest text as shown, with room for the złoty format's
// grouping and a little air.
double ColumnWidth(const SheetTable& table, int col)
{
    // Measured on the shown text, so money counts with its grouping and "zł". Example: the title
    // "Diety" (5) and a longest value "1 234,50 zł" (11) give 11 + 3 = 14, capped at 80.
    qsizetype longest = table.columns[col].title.size();
    const auto measure = [&](const QList<SheetValue>& row) {
        // Rows shorter than the column count add nothing, and an empty total row adds nothing.
        if (col < row.size())
            longest = std::max(longest, SheetDisplayText(row[col]).size());
    };
    for (const auto& row : table.rows)
        measure(row);
    measure(table.total);
    return std::min<double>(double(longest) + 3, 80);
}

void WriteSheet(lxw_workbook* book, const Formats& f, const SheetTable& table)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, SheetNameFor(table.title).toUtf8().constData());
    for (int c = 0; c < table.columns.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), table.columns[c].title.toUtf8().constData(), f.header);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), ColumnWidth(table, c), nullptr);
    }
    // Keeps the header row in view while the data scrolls.
    worksheet_freeze_panes(sheet, 1, 0);
    // Data starts under the header. After the loop, row is the line just below the last data row,
    // where the total goes.
    lxw_row_t row = 1;
    for (int r = 0; r < table.rows.size(); ++r, ++row) {
        const RowStyle style = RowMarked(table, r) ? RowStyle::Marked : RowStyle::Plain;
        for (int c = 0; c < table.rows[r].size(); ++c)
            WriteCell(sheet, row, lxw_col_t(c), table.rows[r][c], FormatOf(f, table.rows[r][c], style));
    }
    for (int c = 0; c < table.total.size(); ++c)
        WriteCell(sheet, row, lxw_col_t(c), table.total[c], FormatOf(f, table.total[c], RowStyle::Total));
}
}  // namespace

QString SheetNameFor(const QString& title)
{
    // Example: "Koszty: 2024/03" becomes "Koszty- 2024-03", and an empty title becomes "Arkusz".
    QString name = title.isEmpty() ? QStringLiteral("Arkusz") : title;
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        name.replace(bad, u'-');
    return name.left(31);
}

void WriteXlsxFile(const QString& path, const QList<SheetTable>& tables)
{
    // The scratch folder holds both the new workbook and libxlsxwriter's own temporary files
    // through options.tmpdir.
    ScratchDir scratch;
    if (!scratch.IsValid())
        throw ZunError("Nie mogę zapisać pliku " + path + ": brak miejsca na plik tymczasowy.");
    const QString made = scratch.FilePath("arkusz.xlsx");
    lxw_workbook_options options{};
    // Kept in a named QByteArray so the pointer given as tmpdir stays valid until the function
    // returns, past workbook_close.
    const QByteArray scratchPath = scratch.Path().toLocal8Bit();
    options.tmpdir = const_cast<char*>(scratchPath.constData());
    lxw_workbook* book = workbook_new_opt(made.toLocal8Bit().constData(), &options);
    if (!book)
        throw ZunError("Nie mogę zapisać pliku " + path + ": nie udało się utworzyć arkusza.");
    const Formats formats = MakeFormats(book);
    QStringList names;
    for (const SheetTable& table : tables) {
        // A copy, so the title can be changed without touching the caller's table.
        SheetTable unique = table;
        // Two sheets may not share a name.
        for (int n = 2; names.contains(SheetNameFor(unique.title), Qt::CaseInsensitive); ++n)
            unique.title = table.title.left(27) + " " + QString::number(n);
        names << SheetNameFor(unique.title);
        WriteSheet(book, formats, unique);
    }
    // The workbook is written to disk on close, and its error code becomes the message text.
    if (const lxw_error error = workbook_close(book); error != LXW_NO_ERROR)
        throw ZunError("Nie mogę zapisać pliku " + path + ": " + QString::fromUtf8(lxw_strerror(error)));
    QFile file(made);
    if (!file.open(QIODevice::ReadOnly))
        throw ZunError("Nie mogę zapisać pliku " + path + ": " + file.errorString());
    // The bytes of the finished scratch file go to the target path through ReplaceFile.
    ReplaceFile(path, file.readAll());
}
