// vendrola-cli report: the reports of the trips and the journal of the root folder's bases, as the
// reports window makes them, printed tab-separated and written to XLSX, CSV and PDF files.
#include "CliCommand.h"
#include "RootBases.h"

#include "platform/Clock.h"
#include "reports/CsvFile.h"
#include "reports/Report.h"
#include "reports/ReportPrint.h"
#include "reports/XlsxFile.h"
#include "storage/SafeFiles.h"

#include <optional>

namespace {
int RunReport(const QStringList& args);

CliCommand reportCommand{
    "report",
    "report (trips|advances|payments) [--by employee|month|destination|year] [--from RRRR-MM-DD] [--to RRRR-MM-DD] "
    "[--employee TEKST] [--destination TEKST] [--xlsx PLIK] [--csv PLIK] [--pdf PLIK]",
    "Raport z baz folderu danych jak w oknie Raporty: koszty delegacji (trips), zaliczki (advances) albo płatności "
    "z Dziennika (payments; tylko --by month albo year), według pracowników, miesięcy, miejsc albo lat "
    "(domyślnie pracowników, płatności miesięcy), w okresie od-do (dni włącznie). Wypisuje tabelę rozdzieloną "
    "tabulatorem: wiersz tytułów, wiersze, na końcu wiersz \"Razem\" (kwoty z kropką i dwoma miejscami, daty "
    "RRRR-MM-DD) i zapisuje wskazane pliki",
    RunReport};

std::optional<ReportKind> KindOf(const QString& keyword)
{
    for (ReportKind kind : {ReportKind::TripCosts, ReportKind::Advances, ReportKind::Payments})
        if (ReportKindKeyword(kind) == keyword)
            return kind;
    return std::nullopt;
}

std::optional<ReportGrouping> GroupingOf(const QString& keyword)
{
    for (ReportGrouping by : {ReportGrouping::Employee, ReportGrouping::Month, ReportGrouping::Destination, ReportGrouping::Year})
        if (ReportGroupingKeyword(by) == keyword)
            return by;
    return std::nullopt;
}

QString OneField(QString text)
{
    for (QChar c : {u'\t', u'\r', u'\n'})
        text.replace(c, u' ');
    return text;
}

void PrintTable(const SheetTable& table)
{
    QStringList titles;
    for (const SheetColumn& column : table.columns)
        titles << OneField(column.title);
    OutLine(titles.join(u'\t'));
    const auto line = [](const QList<SheetValue>& row) {
        QStringList fields;
        for (const QString& text : SheetPlainRow(row))
            fields << OneField(text);
        OutLine(fields.join(u'\t'));
    };
    for (const auto& row : table.rows)
        line(row);
    line(table.total);
}

int RunReport(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString byText = TakeOption(args, "--by");
    const QString fromText = TakeOption(args, "--from");
    const QString toText = TakeOption(args, "--to");
    const QString employee = TakeOption(args, "--employee");
    const QString destination = TakeOption(args, "--destination");
    const QString xlsx = TakeOption(args, "--xlsx");
    const QString csv = TakeOption(args, "--csv");
    const QString pdf = TakeOption(args, "--pdf");
    if (args.size() != 1 || args[0].startsWith("--"))
        return UsageError(reportCommand);
    const auto kind = KindOf(args[0]);
    if (!kind) {
        ErrLine("Nieznany raport: " + args[0] + " (trips, advances albo payments).");
        return 2;
    }
    const auto by = byText.isEmpty() ? std::optional(*kind == ReportKind::Payments ? ReportGrouping::Month
                                                                                    : ReportGrouping::Employee)
                                     : GroupingOf(byText);
    if (!by) {
        ErrLine("Nieznane zestawienie: " + byText + " (employee, month, destination albo year).");
        return 2;
    }
    if (!GroupingFits(*kind, *by)) {
        ErrLine(kPaymentsGroupingError);
        return 2;
    }
    ReportRequest request;
    request.kind = *kind;
    request.by = *by;
    request.employee = employee;
    request.destination = destination;
    for (const auto& [text, day] : {std::pair{fromText, &request.from}, std::pair{toText, &request.to}}) {
        if (text.isEmpty())
            continue;
        const auto value = DayOfCliDate(text);
        if (!value) {
            ErrLine("Błędna data: " + text + " (potrzebna RRRR-MM-DD, np. 2024-03-15).");
            return 2;
        }
        *day = int(*value);
    }
    if (request.from && request.to && request.from > request.to) {
        ErrLine("Data początkowa " + fromText + " jest późniejsza niż końcowa " + toText + ".");
        return 2;
    }

    OpenRootBases();
    const Report report = MakeReport(request, TodayNumber());
    PrintTable(report.table);
    // Each file is written whole or not at all; a failure names the file and the reason (printed by main).
    if (!xlsx.isEmpty())
        WriteXlsxFile(xlsx, {report.table});
    if (!csv.isEmpty())
        WriteCsvFile(csv, report.table);
    if (!pdf.isEmpty()) {
        StagedFile output(pdf);
        output.Finish();
        if (!WriteReportPdf(output.Path(), report)) {
            ErrLine("Nie mogę zapisać pliku " + pdf + ": drukowanie do pliku PDF nie powiodło się.");
            return 1;
        }
        output.Commit();
    }
    return 0;
}
}  // namespace
