// Print engine throughput: table documents and mark-up texts rendered to PDF files.
#include "platform/RootFolder.h"
#include "printing/MarkupPrinter.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "printing/TableDocument.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// A static temporary folder made on the first call and kept until the program exits. It holds the
// root folder and every PDF written.
QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Builds a header row and `rows` data rows, with cells split by "|". The day digit is i % 9 + 1,
// so for i = 13 it is 5: the trip runs 2024-03-05 to 2024-03-15, and the amount is 91,50 zł.
TableDocument TripTable(int rows)
{
    TableDocument doc;
    doc.TitleBlock = "<titlefont>Zestawienie delegacji";
    doc.UpperLeft = "Firma: <b>Przykładowa sp. z o.o.</b>";
    doc.UpperRight = "<right>Łódź, 15 marca 2024";
    doc.HeaderRowInCaptionFont = true;
    doc.StretchColumn = 2;
    doc.Rows << "Lp.|Numer|Osoba|Cel podróży|Od|Do|Środek|Kwota";
    for (int i = 1; i <= rows; ++i)
        doc.Rows << QString("%1|D/%1/2024|Jan Żółkiewski|Szkolenie w Gdańsku|2024-03-0%2|2024-03-1%2|pociąg|"
                            "<right>%3,50 zł")
                        .arg(i)
                        .arg(i % 9 + 1)
                        .arg(i * 7);
    doc.ClosingNote = "Wydruk kontrolny";
    return doc;
}

// The document is built outside the timed loop. Each round prints it to the same path and adds the
// job's page count, so pages_per_s is the pages over the total measured time.
void BM_TableToPdf(benchmark::State& state)
{
    const TableDocument doc = TripTable(int(state.range(0)));
    const QString path = Folder().filePath("tabela.pdf");
    qint64 pages = 0;
    for (auto _ : state) {
        PdfOutputScope pdf(path);
        PrintTableDocument(doc, "Zestawienie");
        // Read right after the print, before the next job replaces the count.
        pages += LastJobPageCount();
    }
    // The last job's page count, which stays the same every round because the document does not
    // change.
    state.counters["pages"] = double(LastJobPageCount());
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    // Gives the row count to the O(n) fit set in the registration.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TableToPdf)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
// The most rows a base holds, 713 pages: one round is enough.
BENCHMARK(BM_TableToPdf)->Name("BM_TableToPdfFullBase")->Arg(32767)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MarkupToPdf(benchmark::State& state)
{
    // One title line, then range(0) numbered lines, each ending in "\r\n". For example, i = 4
    // gives bilet nr 4 and a kwota of 12,00 zł.
    QString text = "<titlefont><center>Rozliczenie kosztów podróży służbowej\r\n<left><textfont>";
    for (int i = 1; i <= state.range(0); ++i)
        text += QString("<b>%1.</b> Przejazd pociągiem z Łodzi do Gdańska, bilet nr %1, kwota <i>%2,00 zł</i>"
                        "<ind x=\"75%\">zapłacono\r\n")
                    .arg(i)
                    .arg(i * 3);
    const QString path = Folder().filePath("tekst.pdf");
    qint64 pages = 0;
    for (auto _ : state) {
        PdfOutputScope pdf(path);
        PrintMarkupText("Rozliczenie", text, nullptr, true);
        pages += LastJobPageCount();
    }
    state.counters["pages"] = double(LastJobPageCount());
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MarkupToPdf)->Arg(500)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    // The platform variable is only read when the application is built, so it must be set first.
    // The GUI application itself must exist before any fonts are made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The root folder goes inside the temporary folder, so nothing is written outside it.
    SetRootFolder(Folder().filePath("root"));
    CreateRoleFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
