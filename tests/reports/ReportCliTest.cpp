// vendrola-cli report: the table on standard output, the files asked for, and every wrong argument
// refused with a Polish message and the usage exit code.
#include "ReportFixtures.h"
#include "RunCli.h"
#include "SheetTools.h"
#include "TestRoot.h"

#include "storage/StartupBases.h"

#include "payments/Journal.h"
#include "storage/ZunList.h"
#include "trips/TripBase.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// Two trips, only the first with an advance and a deadline, and two journal entries of kinds 0 and
// 7. The bases are saved and closed so each command finds them on disk.
void MakeSmallOffice()
{
    OpenEmptyBases();
    AddTrip({"Anna Nowak", "Kraków", QDate(2024, 1, 10), QDate(2024, 1, 12), 135, 80.5, 300, 20, 0, 12.25, 500,
             QDate(2024, 1, 19)});
    // Ten figures: per diem 90 and fares 10, the rest zero. This trip has no advance and no
    // deadline.
    AddTrip({"Jan Kowalski", "Łódź", QDate(2024, 2, 3), QDate(2024, 2, 4), 90, 10, 0, 0, 0, 0});
    AddEntry(0, 1500, QDate(2024, 1, 5));
    AddEntry(7, 250.5, QDate(2024, 2, 5));
    SaveAllBases();
    CloseAllBases();
}
}  // namespace

// The trip report by employee, over a period holding both trips, is printed and written to all
// three files in one run.
TEST(ReportCli, PrintsHeaderRowsAndTotalAndWritesTheFiles)
{
    MakeSmallOffice();
    const QString xlsx = CurrentTestRoot().File("koszty.xlsx"), csv = CurrentTestRoot().File("koszty.csv"),
                  pdf = CurrentTestRoot().File("koszty.pdf");
    QString out, err;
    ASSERT_EQ(RunCli({"report", "trips", "--by", "employee", "--from", "2024-01-01", "--to", "2024-12-31", "--xlsx",
                      xlsx, "--csv", csv, "--pdf", pdf},
                     &out, &err),
              0)
        << err.toStdString();
    const QStringList lines = out.trimmed().split('\n');
    // A header, one row per employee, and the total row.
    ASSERT_EQ(lines.size(), 4) << out.toStdString();
    EXPECT_EQ(lines[0], "Pracownik\tLiczba delegacji\tDni\tDiety\tPrzejazdy\tNoclegi\tRyczałty\tInne\tRazem");
    // Ryczałty is the local lump plus the lodging lump, 20 + 0. Razem is 135 + 80.5 + 300 + 20 + 0
    // + 12.25 = 547.75. Dni counts the first and last day, three here.
    EXPECT_EQ(lines[1], "Anna Nowak\t1\t3\t135.00\t80.50\t300.00\t20.00\t12.25\t547.75");
    EXPECT_EQ(lines[2], "Jan Kowalski\t1\t2\t90.00\t10.00\t0.00\t0.00\t0.00\t100.00");
    // Each column adds both rows, for example 547.75 + 100.00 = 647.75 in Razem and 3 + 2 = 5
    // days.
    EXPECT_EQ(lines[3], "Razem\t2\t5\t225.00\t90.50\t300.00\t20.00\t12.25\t647.75");
    for (const QString& file : {xlsx, csv, pdf})
        EXPECT_GT(QFile(file).size(), 0) << file.toStdString();
    QFile text(csv);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The CSV uses commas, dot decimals and CRLF line ends, with the total row last.
    EXPECT_TRUE(text.readAll().endsWith("Razem,2,5,225.00,90.50,300.00,20.00,12.25,647.75\r\n"));
    QProcess words;
    // The PDF is read back as text through pdftotext, waiting up to thirty seconds for it.
    words.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(words.waitForFinished(30000));
    const QString pdfText = QString::fromUtf8(words.readAllStandardOutput());
    EXPECT_TRUE(pdfText.contains("Koszty delegacji według pracowników")) << pdfText.toStdString();
    // The PDF writes amounts with a decimal comma and the currency, unlike the dots on standard
    // output.
    EXPECT_TRUE(pdfText.contains("647,75 zł")) << pdfText.toStdString();
}

TEST(ReportCli, AdvancesAndPaymentsTakeTheirDefaultsAndPeriod)
{
    MakeSmallOffice();
    QString out, err;
    // With no options, the advances report uses its default grouping and no period.
    ASSERT_EQ(RunCli({"report", "advances"}, &out, &err), 0) << err.toStdString();
    // The clock of the command stands where the system's does: the deadline of January 2024 is over.
    EXPECT_TRUE(out.contains("\nRazem\t1\t500.00\t0.00\t500.00\t500.00\t1\n")) << out.toStdString();
    // Only the kind 7 entry falls on or after the start, so it alone fills the KP column. With no
    // grouping given, payments are set out by month.
    ASSERT_EQ(RunCli({"report", "payments", "--from", "2024-02-01"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, "Miesiąc\tPrzelewy\tKP\tKW\tZUS\tPodatki\tRazem\n2024-02\t0.00\t250.50\t0.00\t0.00\t0.00\t250.50\n"
                   "Razem\t0.00\t250.50\t0.00\t0.00\t0.00\t250.50\n");
    // The end day is inclusive: the kind 0 entry dated on it is counted and the later one is not.
    ASSERT_EQ(RunCli({"report", "payments", "--by", "year", "--to", "2024-01-05"}, &out, &err), 0);
    EXPECT_TRUE(out.endsWith("Razem\t1500.00\t0.00\t0.00\t0.00\t0.00\t1500.00\n")) << out.toStdString();
}

TEST(ReportCli, WrongArgumentsAreRefusedInPolishAndWriteNothing)
{
    MakeSmallOffice();
    const QString xlsx = CurrentTestRoot().File("nic.xlsx");
    struct Case {
        QStringList args;
        QString message;
    };
    // The cases are a missing report, two reports, an unknown one, an unknown or missing grouping,
    // groupings payments refuse, impossible or misordered dates, and an unknown option.
    const QList<Case> cases{
        {{"report"}, "Użycie: vendrola-cli report"},
        {{"report", "trips", "advances"}, "Użycie: vendrola-cli report"},
        {{"report", "costs"}, "Nieznany raport: costs (trips, advances albo payments)."},
        {{"report", "trips", "--by", "week"}, "Nieznane zestawienie: week (employee, month, destination albo year)."},
        {{"report", "trips", "--by"}, "Użycie: vendrola-cli report"},
        {{"report", "payments", "--by", "employee"}, "Płatności można zestawić tylko według miesięcy (month) albo lat (year)."},
        {{"report", "payments", "--by", "destination"}, "Płatności można zestawić tylko"},
        {{"report", "trips", "--from", "2024-02-30"}, "Błędna data: 2024-02-30 (potrzebna RRRR-MM-DD, np. 2024-03-15)."},
        {{"report", "trips", "--to", "15-03-2024"}, "Błędna data: 15-03-2024"},
        {{"report", "trips", "--from", "2024-03-02", "--to", "2024-03-01"},
         "Data początkowa 2024-03-02 jest późniejsza niż końcowa 2024-03-01."},
        {{"report", "trips", "--bogus", "1"}, "Użycie: vendrola-cli report"},
    };
    for (const Case& c : cases) {
        QString out, err;
        // Every case also asks for an XLSX file, which must not appear. 2 is the usage exit code.
        EXPECT_EQ(RunCli(c.args + QStringList{"--xlsx", xlsx}, &out, &err), 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        EXPECT_FALSE(QFile::exists(xlsx));
    }
    // The last day accepted as the first: a one-day period.
    QString out;
    // A period whose first day is also its last is accepted. No trip falls in it, so the total row
    // is all zeros.
    EXPECT_EQ(RunCli({"report", "trips", "--from", "2024-03-01", "--to", "2024-03-01"}, &out), 0);
    EXPECT_TRUE(out.endsWith("Razem\t0\t0\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\n")) << out.toStdString();
}

TEST(ReportCli, SpreadsheetOpensInLibreOfficeWithThePrintedNumbers)
{
    if (LibreOffice().isEmpty())
        GTEST_SKIP() << "soffice (LibreOffice, package libreoffice-calc-nogui) is not installed: the XLSX is not "
                        "opened in LibreOffice";
    MakeSmallOffice();
    // Each report's XLSX is opened by LibreOffice, saved as CSV and compared cell by cell with
    // what the command printed.
    for (const QString& kind : {"trips", "advances", "payments"}) {
        const QString xlsx = CurrentTestRoot().File(kind + ".xlsx");
        QString out, err;
        ASSERT_EQ(RunCli({"report", kind, "--xlsx", xlsx}, &out, &err), 0) << err.toStdString();
        QList<QStringList> printed;
        for (const QString& line : out.trimmed().split('\n'))
            printed << line.split('\t');
        const QList<QStringList> opened = PythonCsvRows(LibreOfficeCsvOf(xlsx, CurrentTestRoot().File("lo-" + kind)));
        ASSERT_EQ(opened.size(), printed.size()) << kind.toStdString();
        // The header row and the group names must match exactly. Counts and amounts go through
        // ShownAmount before they are compared.
        EXPECT_EQ(opened[0], printed[0]);
        for (int r = 1; r < printed.size(); ++r) {
            ASSERT_EQ(opened[r].size(), printed[r].size());
            EXPECT_EQ(opened[r][0], printed[r][0]) << kind.toStdString() << " row " << r;  // the group's name
            for (int c = 1; c < printed[r].size(); ++c)  // counts and amounts as shown in their formats
                EXPECT_EQ(ShownAmount(opened[r][c]), printed[r][c]) << kind.toStdString() << " row " << r << " column " << c;
        }
    }
}

TEST(ReportCli, HelpNamesTheCommand)
{
    QString out;
    ASSERT_EQ(RunCli({"--help"}, &out), 0);
    // The help lists the report command with its three kinds and its four groupings.
    EXPECT_TRUE(out.contains("report (trips|advances|payments) [--by employee|month|destination|year]"));
}
