// The files a bookkeeper opens: CSV as RFC 4180 has it (read back by Python's csv module), XLSX as
// LibreOffice reads it (converted to CSV headless) and as its own parts say (formats, frozen panes).
#include "SheetTools.h"
#include "TestRoot.h"

#include "platform/Clock.h"
#include "reports/CsvFile.h"
#include "reports/SheetTable.h"
#include "reports/XlsxFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
SheetTable TrickyTable()
{
    using K = SheetColumnKind;
    SheetTable table;
    // The title holds ":" and "/", which the XLSX test expects to be replaced in the sheet name.
    table.title = "Koszty: próba/1";
    table.columns = {{"Pracownik", K::Text}, {"Liczba", K::Count}, {"Data", K::Date}, {"Kwota", K::Money}};
    // Rows cover Polish letters, a comma, inner quotes, CR LF inside a field, a zero date read
    // back empty, a negative and a zero amount, and Money::FromUnits(12345), which the reads
    // expect as 1.23.
    table.rows = {
        {QString("Zażółć gęślą jaźń"), qint64(3), DayNumber(QDate(2024, 3, 15)), Money::FromDouble(1234567.89)},
        {QString("Kowalski, Jan"), qint64(0), 0, Money::FromDouble(-0.5)},
        {QString("cudzysłów \"w środku\""), qint64(12), DayNumber(QDate(1999, 12, 31)), Money::FromUnits(12345)},
        {QString("dwie\r\nlinie"), qint64(1), DayNumber(QDate(2024, 2, 29)), Money()},
    };
    // Counts add 3 + 0 + 12 + 1 = 16, and the amount is expected to read back as 1234568.62, two
    // decimals.
    table.total = {QString("Razem"), qint64(16), 0, Money::FromDouble(1234567.39) + Money::FromUnits(12345)};
    table.marked = {false, true};
    return table;
}

}  // namespace

TEST(CsvFile, QuotesExactlyTheFieldsThatNeedIt)
{
    struct Case {
        QString field, written;
    };
    // A field is quoted only when it holds a comma, a quote or a line break, with inner quotes
    // doubled; spaces, semicolons and tabs stay unquoted.
    for (const Case& c : {Case{"zwykły", "zwykły"}, Case{"", ""}, Case{"a,b", "\"a,b\""}, Case{"a\"b", "\"a\"\"b\""},
                          Case{"\"", "\"\"\"\""}, Case{"a\nb", "\"a\nb\""}, Case{"a\rb", "\"a\rb\""},
                          Case{" spacja ", " spacja "}, Case{"a;b\tc", "a;b\tc"}})
        EXPECT_EQ(CsvField(c.field), c.written) << c.field.toStdString();
    // Fields join with commas and a line ends with CR LF; an empty last field leaves a trailing
    // comma.
    EXPECT_EQ(CsvLine({"a", "b,c", ""}), QByteArray("a,\"b,c\",\r\n"));
}

TEST(CsvFile, ReadsBackWithPythonsCsvModule)
{
    const SheetTable table = TrickyTable();
    const QString path = CurrentTestRoot().File("raport.csv");
    WriteCsvFile(path, table);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.peek(3) == QByteArray("\xEF\xBB\xBF")) << "no byte-order mark";
    const QList<QStringList> rows = PythonCsvRows(path);
    // Six rows: the header, four table rows and the total line.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], (QStringList{"Pracownik", "Liczba", "Data", "Kwota"}));
    EXPECT_EQ(rows[1], (QStringList{"Zażółć gęślą jaźń", "3", "2024-03-15", "1234567.89"}));
    EXPECT_EQ(rows[2], (QStringList{"Kowalski, Jan", "0", "", "-0.50"}));
    EXPECT_EQ(rows[3], (QStringList{"cudzysłów \"w środku\"", "12", "1999-12-31", "1.23"}));
    // The CR LF inside the quoted field survives because the reader opens the file with
    // newline=''.
    EXPECT_EQ(rows[4], (QStringList{"dwie\r\nlinie", "1", "2024-02-29", "0.00"}));
    EXPECT_EQ(rows[5], (QStringList{"Razem", "16", "", "1234568.62"}));
}

TEST(XlsxFile, SheetNamesKeepWithinTheSpreadsheetsRules)
{
    // Each of ":", "/", "[", "]", "*", "?" and "\" becomes "-", an empty name becomes "Arkusz",
    // and names are cut to 31 characters.
    EXPECT_EQ(SheetNameFor("Koszty: próba/1"), "Koszty- próba-1");
    EXPECT_EQ(SheetNameFor(""), "Arkusz");
    EXPECT_EQ(SheetNameFor(QString(31, 'a')).size(), 31);
    EXPECT_EQ(SheetNameFor(QString(32, 'a')).size(), 31);
    EXPECT_EQ(SheetNameFor("[a]*?\\"), "-a----");
}

TEST(XlsxFile, PartsHoldNumbersDatesFormatsAndFrozenHeader)
{
    const QString path = CurrentTestRoot().File("raport.xlsx");
    WriteXlsxFile(path, {TrickyTable()});
    // Reads three XML parts straight out of the zip and prints them, so the checks see the stored
    // markup rather than how a program shows it.
    const QString script =
        "import zipfile, sys\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "print(z.read('xl/worksheets/sheet1.xml').decode())\n"
        "print(z.read('xl/styles.xml').decode())\n"
        "print(z.read('xl/workbook.xml').decode())\n";
    int code = -1;
    const QString parts = RunProgram("python3", {"-c", script, path}, &code);
    // Exit code 0 shows python3 ran and all three parts exist in the archive.
    ASSERT_EQ(code, 0) << parts.toStdString();
    EXPECT_TRUE(parts.contains("ySplit=\"1\"")) << "the header row is frozen";
    EXPECT_TRUE(parts.contains("state=\"frozen\""));
    EXPECT_TRUE(parts.contains("formatCode=\"#,##0.00\\ &quot;zł&quot;\"")) << "the złoty format";
    EXPECT_TRUE(parts.contains("formatCode=\"yyyy-mm-dd\"")) << "dates as dates";
    EXPECT_TRUE(parts.contains("<v>1234567.89</v>")) << "money as a number";
    EXPECT_TRUE(parts.contains(QString("<v>%1</v>").arg(DayNumber(QDate(2024, 3, 15))))) << "a date as its day number";
    EXPECT_TRUE(parts.contains("name=\"Koszty- próba-1\""));
    EXPECT_TRUE(parts.contains("<col min=\"1\" max=\"1\" width=\"")) << "widths are set";
}

TEST(XlsxFile, LibreOfficeReadsTheSameNumbersAndDates)
{
    // Skipped rather than failed where soffice is missing.
    if (LibreOffice().isEmpty())
        GTEST_SKIP() << "soffice (LibreOffice, package libreoffice-calc-nogui) is not installed: the XLSX is not "
                        "opened in LibreOffice";
    const QString folder = CurrentTestRoot().File("lo");
    const QString path = CurrentTestRoot().File("raport.xlsx");
    WriteXlsxFile(path, {TrickyTable()});
    const QList<QStringList> rows = PythonCsvRows(LibreOfficeCsvOf(path, folder));
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], (QStringList{"Pracownik", "Liczba", "Data", "Kwota"}));
    // LibreOffice shows the cells in their formats: the amounts in złoty, the dates as dates.
    EXPECT_EQ(rows[1][0], "Zażółć gęślą jaźń");
    EXPECT_EQ(rows[1][1], "3");
    EXPECT_EQ(rows[1][2], "2024-03-15");
    // ShownAmount strips the currency and separators LibreOffice adds when it shows the złoty
    // format.
    EXPECT_EQ(ShownAmount(rows[1][3]), "1234567.89") << rows[1][3].toStdString();
    EXPECT_EQ(ShownAmount(rows[2][3]), "-0.50") << rows[2][3].toStdString();
    EXPECT_EQ(rows[2][0], "Kowalski, Jan");
    EXPECT_EQ(rows[3][2], "1999-12-31");
    EXPECT_EQ(rows[4][2], "2024-02-29");
    EXPECT_EQ(ShownAmount(rows[5][3]), "1234568.62");
    EXPECT_EQ(rows[5][1], "16");
}
