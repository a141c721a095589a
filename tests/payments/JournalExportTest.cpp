// The journal written to files, printed as a table, and the command-line commands.
#include "JournalFixture.h"
#include "RunCli.h"

#include "payments/Journal.h"
#include "payments/JournalExport.h"
#include "payments/JournalListing.h"
#include "payments/JournalPrint.h"
#include "platform/Cp1250.h"
#include "printing/PrintJob.h"
#include "storage/BaseKinds.h"
#include "storage/ZunList.h"

#include <QFile>
#include <QProcess>

namespace {
class Export : public JournalTest {
protected:
    // A journal file of three entries: a transfer, a trip order without a date and an odd kind.
    QString WriteJournal()
    {
        tZunList list;
        auto transfer = SampleEntry(0, Zl(1234, 50), Day(2024, 3, 14), "czynsz <marzec>\r\n& media");
        transfer->Recipient.Nazwa = "Kowalski & Syn";
        list.Add(transfer);
        auto trip = SampleEntry(kKindTripOrder, {}, 0, "delegacja do: Kraków, szkolenie");
        trip->SetPrintAmount(false);
        trip->SetNumber("DEL/1/2024");
        list.Add(trip);
        list.Add(SampleEntry(200, Zl(1), Day(2023, 12, 31), "stary"));
        const QString path = DataFolder() + "Dziennik Formika.dat";
        EXPECT_TRUE(list.SaveToFile(path, false));
        return path;
    }
    static JournalListing Everything()
    {
        JournalFilter filter;
        filter.groups.fill(false);
        return ListJournal(JournalBase(), filter);
    }
};
}  // namespace

TEST_F(Export, TextExportIsTabDelimitedCp1250WithTheMarkUpOfTheCells)
{
    WriteJournal();
    const QByteArray bytes = JournalExportBytes(JournalGrid(Everything(), false), JournalExportFormat::Text);
    const QStringList lines = FromCp1250(bytes).split("\r\n");
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "lp\trodzaj\tkontrahent\tdata druku\tdata\tkwota\twystawca\ttytułem");
    EXPECT_EQ(lines[1], "1\t<IMG src=\"res://TDI_PRZELEW\" align=\"bottom\"> przelew\tKowalski & Syn\t\t14-03-2024\t"
                        "1 234,50 zł\tBiuro Rachunkowe Lipa sp. z o.o.\tczynsz <marzec> & media");
    EXPECT_TRUE(lines[2].startsWith("2\t<IMG src=\"res://TDI_\" align=\"bottom\"> -\t"));
    EXPECT_TRUE(lines[2].contains("\t-\t-\t")) << "no date, no amount";
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_TRUE(bytes.contains("\xb3"));  // "ł" in Windows-1250
}

TEST_F(Export, HtmlWritersEscapeTypedTextAndShowTheKindByName)
{
    WriteJournal();
    const QList<QStringList> grid = JournalGrid(Everything(), false);
    for (const auto format : {JournalExportFormat::Html, JournalExportFormat::Spreadsheet,
                              JournalExportFormat::WordDocument}) {
        const QString html = FromCp1250(JournalExportBytes(grid, format));
        EXPECT_TRUE(html.contains("<th>tytułem</th>"));
        EXPECT_TRUE(html.contains("<td>Kowalski &amp; Syn</td>"));
        EXPECT_TRUE(html.contains("<td>czynsz &lt;marzec&gt; &amp; media</td>"));
        EXPECT_TRUE(html.contains("<td>przelew</td>"));
        EXPECT_FALSE(html.contains("<IMG"));
        EXPECT_FALSE(html.contains("<marzec>"));
    }
    EXPECT_EQ(JournalExportFormatOf("a/Dziennik.HTM"), JournalExportFormat::Html);
    EXPECT_EQ(JournalExportFormatOf("x.xls"), JournalExportFormat::Spreadsheet);
    EXPECT_EQ(JournalExportFormatOf("x.doc"), JournalExportFormat::WordDocument);
    EXPECT_EQ(JournalExportFormatOf("x.csv"), JournalExportFormat::Text);
    EXPECT_EQ(JournalExportFormatOf("x"), JournalExportFormat::Text);
}

TEST_F(Export, ThePrintedTableEscapesTypedTextAndEndsWithTheSummary)
{
    WriteJournal();
    const JournalListing listing = Everything();
    const TableDocument doc = JournalTableDocument(listing, true);
    ASSERT_EQ(doc.Rows.size(), 4);
    EXPECT_EQ(doc.Rows[0], "lp|rodzaj|kontrahent|data druku|data|kwota|wystawca|tytułem");
    EXPECT_TRUE(doc.Rows[1].contains("|przelew|Kowalski &amp; Syn|"));
    EXPECT_TRUE(doc.Rows[1].endsWith("czynsz &lt;marzec&gt; &amp; media"));
    EXPECT_TRUE(doc.Rows[1].startsWith("<right>1|"));
    EXPECT_TRUE(doc.TitleBlock.contains("Dziennik dokumentów"));
    EXPECT_EQ(doc.ClosingNote, JournalSummary(listing));
    EXPECT_TRUE(doc.HeaderRowInCaptionFont);
}

TEST_F(Export, PrintingOffersLandscapeAndACancelledChoiceSaysNothing)
{
    WriteJournal();
    auto& script = CurrentTestRoot().Dialogs();
    script.Answer(ScriptedDialogs::Cancel{});
    EXPECT_FALSE(PrintJournalList(Everything(), true));
    ASSERT_EQ(script.History().size(), 1);
    EXPECT_EQ(script.History()[0].kind, "printer");
    EXPECT_EQ(script.History()[0].printer.documentTitle, "Dziennik dokumentów");
    EXPECT_TRUE(script.History()[0].printer.landscape);

    const QString pdf = CurrentTestRoot().File("dziennik.pdf");
    PrinterChoice toPdf;
    toPdf.action = PrinterChoice::Action::SavePdf;
    toPdf.landscape = true;
    toPdf.pdfPath = pdf;
    script.Answer(toPdf);
    EXPECT_TRUE(PrintJournalList(Everything(), true));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished(30000);
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains("Dziennik dokumentów"));
    EXPECT_TRUE(content.contains("Kowalski & Syn"));
    EXPECT_TRUE(content.contains("pasują 3 druki")) << content.toStdString();
    EXPECT_FALSE(LastPrinterChoice().landscape) << "the next documents print upright again";
}

TEST_F(Export, CliListsEntriesNewestFirstWithTheSummary)
{
    const QString path = WriteJournal();
    QString out, err;
    ASSERT_EQ(RunCli({"journal", path}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, "przelew\t2024-03-14\tBiuro Rachunkowe Lipa sp. z o.o.\tKowalski & Syn\tczynsz <marzec> & media\t"
                   "1/2024\t1 234,50 zł\n"
                   "-\t-\tBiuro Rachunkowe Lipa sp. z o.o.\tJAN KOWALSKI\tdelegacja do: Kraków, szkolenie\t"
                   "DEL/1/2024\t0,00 zł\n"
                   "-\t2023-12-31\tBiuro Rachunkowe Lipa sp. z o.o.\tJAN KOWALSKI\tstary\t1/2024\t1,00 zł\n"
                   "pasują 3 druki    na sumę: 1 235,50 zł,    ogółem w bazie: 3\n");

    ASSERT_EQ(RunCli({"journal", path, "--from", "2024-01-01", "--to", "2024-03-14"}, &out, &err), 0);
    EXPECT_TRUE(out.startsWith("przelew\t2024-03-14\t"));
    EXPECT_TRUE(out.contains("\n-\t-\t")) << "an entry without a date passes any range";
    EXPECT_FALSE(out.contains("stary"));
    EXPECT_TRUE(out.endsWith("pasują 2 druki    na sumę: 1 234,50 zł,    ogółem w bazie: 3\n"));

    ASSERT_EQ(RunCli({"journal", path, "--from", "2030-01-01"}, &out, &err), 0);
    EXPECT_EQ(out, "-\t-\tBiuro Rachunkowe Lipa sp. z o.o.\tJAN KOWALSKI\tdelegacja do: Kraków, szkolenie\t"
                   "DEL/1/2024\t0,00 zł\n"
                   "pasuje 1 druk    na sumę: 0,00 zł,    ogółem w bazie: 3\n");

    tZunList empty;
    const QString emptyPath = CurrentTestRoot().File("pusty.dat");
    ASSERT_TRUE(empty.SaveToFile(emptyPath, false));
    ASSERT_EQ(RunCli({"journal", emptyPath}, &out, &err), 0);
    EXPECT_EQ(out, "Nie znalazłem żadnych druków!    ogółem w bazie: 0\n");
}

TEST_F(Export, CliRefusesWrongUsageAndMissingFiles)
{
    const QString path = WriteJournal();
    QString out, err;
    struct Case {
        QStringList args;
        int code;
    };
    const Case cases[] = {
        {{"journal"}, 2},
        {{"journal", path, "--from", "15-03-2024"}, 2},
        {{"journal", path, "--to", "2024-02-30"}, 2},
        {{"journal", path, "extra"}, 2},
        {{"journal", CurrentTestRoot().File("brak.dat")}, 1},
        {{"journal-export", path}, 2},
        {{"journal-export", CurrentTestRoot().File("brak.dat"), CurrentTestRoot().File("a.txt")}, 1},
        {{"journal-export", path, CurrentTestRoot().File("brak/folder/a.txt")}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunCli(c.args, &out, &err), c.code) << c.args.join(' ').toStdString();
        EXPECT_FALSE(err.isEmpty());
    }
}

TEST_F(Export, CliExportWritesWhatTheWindowWrites)
{
    const QString path = WriteJournal();
    for (const QString name : {"dziennik.txt", "dziennik.htm"}) {
        const QString file = CurrentTestRoot().File(name);
        QString out, err;
        ASSERT_EQ(RunCli({"journal-export", path, file}, &out, &err), 0) << err.toStdString();
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString window = CurrentTestRoot().File("okno-" + name);
        ASSERT_TRUE(WriteJournalExport(window, JournalGrid(Everything(), false)));
        QFile fromWindow(window);
        ASSERT_TRUE(fromWindow.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), fromWindow.readAll()) << name.toStdString();
    }
}
