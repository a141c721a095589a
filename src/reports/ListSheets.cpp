/*
 * Builds flat sheet tables from journal entries and from trips, one row per item numbered from 1,
 * and saves a table as CSV or XLSX by the file's extension. JournalSheet and TripListSheet only
 * read their items. SaveSheetAsked asks for a path through the dialog service, adds a missing
 * extension and passes the table to WriteSheetFile, which picks the writer.
 */
#include "reports/ListSheets.h"

#include "payments/TDziennikItem.h"
#include "platform/Dialogs.h"
#include "platform/RootFolder.h"
#include "reports/CsvFile.h"
#include "reports/XlsxFile.h"
#include "trips/TDelegacja.h"
#include "trips/TripSettlement.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Dates arrive as doubles. Zero or negative means no date and becomes 0, and any fraction is cut
// off, so 45000.75 gives day 45000.
int DayOf(double value) { return value > 0 ? int(value) : 0; }

// Cells must stay on one line. CRLF is replaced first so it yields one space rather than two; lone
// LF and CR follow, and the ends are trimmed.
QString OneLine(QString text)
{
    text.replace("\r\n", " ");
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text.trimmed();
}
}  // namespace

SheetTable JournalSheet(const QList<const TDziennikItem*>& entries)
{
    using K = SheetColumnKind;
    SheetTable table;
    table.title = "Dziennik dokumentów";
    table.columns = {{"lp", K::Count},      {"rodzaj", K::Text},   {"numer", K::Text},
                     {"data", K::Date},     {"kwota", K::Money},   {"kontrahent", K::Text},
                     {"wystawca", K::Text}, {"tytułem", K::Text}};
    // The running number starts at 1 and follows the order of the list given, not any number
    // stored in the entry.
    qint64 number = 0;
    for (const TDziennikItem* entry : entries)
        table.rows << QList<SheetValue>{++number, entry->KindName(), OneLine(entry->Number()), DayOf(entry->DocDate()),
                                        entry->Amount(), OneLine(entry->Recipient.Nazwa), OneLine(entry->Issuer.Nazwa),
                                        OneLine(entry->Title())};
    return table;
}

SheetTable TripListSheet(const QList<const TDelegacja*>& trips)
{
    using K = SheetColumnKind;
    SheetTable table;
    table.title = "Wykaz delegacji";
    table.columns = {{"lp", K::Count},
                     {"numer", K::Text},
                     {"data wystawienia", K::Date},
                     {"od", K::Date},
                     {"do", K::Date},
                     {"dni", K::Count},
                     {"pracownik", K::Text},
                     {"stanowisko", K::Text},
                     {"miejsce delegowania", K::Text},
                     {"cel", K::Text},
                     {"zaliczka wnioskowana", K::Money},
                     {"zaliczka udzielona", K::Money},
                     {"diety", K::Money},
                     {"przejazdy", K::Money},
                     {"noclegi", K::Money},
                     {"ryczałt za dojazdy", K::Money},
                     {"noclegi - ryczałt", K::Money},
                     {"inne wydatki", K::Money},
                     {"razem", K::Money},
                     {"do wypłaty", K::Money},
                     {"do zwrotu", K::Money},
                     {"rozliczona", K::Text},
                     {"data rozliczenia", K::Date},
                     {"termin rozliczenia", K::Date}};
    qint64 number = 0;
    // Each row lists its values in the order of table.columns above, so a new column needs its
    // value at the same place. The day count is a qint64 so it is treated as a count.
    for (const TDelegacja* t : trips)
        table.rows << QList<SheetValue>{++number,
                                        OneLine(t->Numer()),
                                        DayOf(t->DataWystawienia()),
                                        DayOf(t->TerminOd()),
                                        DayOf(t->TerminDo()),
                                        qint64(TripDayCount(t->TerminOd(), t->TerminDo())),
                                        OneLine(t->Pracownik.ImieNazwisko),
                                        OneLine(t->Stanowisko()),
                                        OneLine(t->MiejsceDelegowania()),
                                        OneLine(t->CelDelegowania()),
                                        t->ZaliczkaWnioskowana(),
                                        t->ZaliczkaUdzielona(),
                                        t->Diety(),
                                        t->Przejazdy(),
                                        t->Noclegi(),
                                        t->DojazdyRyczalt(),
                                        t->NoclegiRyczalt(),
                                        t->InneWydatki(),
                                        t->Razem(),
                                        t->DoWyplaty(),
                                        t->DoZwrotu(),
                                        QString(t->Rozliczona() ? "tak" : "nie"),
                                        DayOf(t->DataRozliczenia()),
                                        DayOf(t->TerminRozliczenia())};
    return table;
}

void WriteSheetFile(const QString& path, const SheetTable& table)
{
    // Only the extension "csv", in any letter case, writes CSV. "xlsx", any other extension or
    // none writes XLSX as a one-sheet workbook.
    if (QFileInfo(path).suffix().compare("csv", Qt::CaseInsensitive) == 0)
        WriteCsvFile(path, table);
    else
        WriteXlsxFile(path, {table});
}

QString SaveSheetAsked(const SheetTable& table, const QString& suggestedName, const QList<SheetFormat>& offered)
{
    const auto extension = [](SheetFormat format) { return format == SheetFormat::Csv ? QString("csv") : QString("xlsx"); };
    QStringList filters;
    for (SheetFormat format : offered)
        filters << (format == SheetFormat::Csv ? "Plik CSV (*.csv)" : "Arkusz XLSX (*.xlsx)");
    // The first format offered is the one proposed; with an empty list, XLSX is proposed.
    const QString first = extension(offered.value(0, SheetFormat::Xlsx));
    FileDialogRequest request;
    request.caption = "Zapisz jako arkusz";
    request.folder = DocumentsFolder();
    request.fileName = suggestedName + "." + first;
    // Qt file dialog filters are separated by ";;", one per format in the order offered.
    request.filter = filters.join(";;");
    QString path = Dialogs().SaveFileName(request);
    // An empty path is taken as a cancelled dialog: nothing is written and an empty string is
    // returned.
    if (path.isEmpty())
        return {};
    // A name typed without an extension gets the proposed one whatever filter was picked, so
    // "raport" becomes "raport.xlsx" when XLSX comes first.
    if (QFileInfo(path).suffix().isEmpty())
        path += "." + first;
    // Write errors are not caught here, so they reach the caller, and the path is returned only
    // after a successful write.
    WriteSheetFile(path, table);
    return path;
}
