#include "persons/PersonTable.h"

#include "persons/PersonLine.h"
#include "platform/Cp1250.h"
#include "platform/Dialogs.h"
#include "platform/FileErrors.h"
#include "platform/Messages.h"
#include "platform/RegularFile.h"
#include "platform/ShellFolders.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QFileInfo>
#include <QSaveFile>
#include <array>

namespace {
// The table's columns: the header and the field each shows.
const std::array<std::pair<const char*, TDane::Member>, 21>& Columns()
{
    static const std::array<std::pair<const char*, TDane::Member>, 21> columns{{
        {"identyfikator", &TDane::id},       {"nazwa", &TDane::Nazwa},        {"imię i nazwisko", &TDane::ImieNazwisko},
        {"firma", &TDane::Firma},            {"adres", &TDane::Adres},        {"kod", &TDane::Kod},
        {"miejscowość", &TDane::Miasto},     {"adres wysyłki", &TDane::AdresWysylki},
        {"kod w", &TDane::KodWysylki},       {"miasto w", &TDane::MiastoWysylki},
        {"bank", &TDane::Bank},              {"konto", &TDane::Konto},        {"NIP", &TDane::NIP},
        {"Regon", &TDane::Regon},            {"Pesel", &TDane::PEsel},        {"Paszport", &TDane::Paszport},
        {"Dowód", &TDane::Dowod},            {"email", &TDane::email},        {"telefon", &TDane::telefon},
        {"faks", &TDane::faks},              {"komórka", &TDane::komorka},
    }};
    return columns;
}

QString HtmlEscaped(const QString& text) { return FlatField(text).toHtmlEscaped(); }

QString CsvField(const QString& text)
{
    QString field = FlatField(text);
    if (field.contains(';') || field.contains('"'))
        field = '"' + field.replace("\"", "\"\"") + '"';
    return field;
}

QString RtfEscaped(const QString& text)
{
    QString out;
    for (QChar c : FlatField(text)) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\' + QString(c);
        else if (c.unicode() < 128)
            out += c;
        else
            out += QString("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

QList<QStringList> Grid(const QList<const tZunItem*>& persons)
{
    QList<QStringList> rows{PersonTableHeader()};
    for (const tZunItem* person : persons)
        rows << PersonTableRow(DaneOf(*person));
    return rows;
}

QString HtmlTable(const QList<const tZunItem*>& persons)
{
    QString html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n";
    bool header = true;
    for (const QStringList& row : Grid(persons)) {
        html += "<tr>";
        for (const QString& cell : row)
            html += (header ? "<th>" : "<td>") + HtmlEscaped(cell) + (header ? "</th>" : "</td>");
        html += "</tr>\n";
        header = false;
    }
    return html + "</table>\n";
}

QString HtmlPage(const QList<const tZunItem*>& persons)
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Dane</title></head><body>\n" +
           HtmlTable(persons) + "</body></html>\n";
}

QString RtfDocument(const QList<const tZunItem*>& persons)
{
    QString rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\fs16\n";
    for (const QStringList& row : Grid(persons)) {
        rtf += "\\trowd";
        for (int k = 1; k <= row.size(); ++k)
            rtf += QString("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1").arg(k * 1200);
        rtf += "\n";
        for (const QString& cell : row)
            rtf += "\\pard\\intbl " + RtfEscaped(cell) + "\\cell\n";
        rtf += "\\row\n";
    }
    return rtf + "}\n";
}

struct FileDialogOfKind {
    const char* caption;
    const char* name;
    const char* filter;
};

FileDialogOfKind DialogOf(TableFileKind kind)
{
    switch (kind) {
    case TableFileKind::Text:
        return {"Zapisz bazę do pliku", "eksport.txt", "Pliki tekstowe (*.txt);;Wszystkie pliki (*)"};
    case TableFileKind::Csv:
        return {"Zapisz bazę do pliku CSV", "eksport.csv",
                "Pliki tekstowe (*.txt);;Pliki CSV (*.csv);;Wszystkie pliki (*)"};
    case TableFileKind::Word:
        return {"Zapisz bazę do pliku Worda", "eksport.doc", "Pliki Worda (*.doc);;Wszystkie pliki (*)"};
    case TableFileKind::Excel:
        return {"Zapisz bazę do pliku Excela", "eksport.xls", "Pliki Excela (*.xls);;Wszystkie pliki (*)"};
    case TableFileKind::Html:
        break;
    }
    return {"Zapisz bazę do pliku Html", "eksport.htm", "Pliki Html (*.htm);;Wszystkie pliki (*)"};
}

bool WriteFile(const QString& file, const QByteArray& bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        RaiseUserError("Nie udało się zapisać pliku:\r\n" + file + "\r\n" + WriteFailure(file));
    AnnounceSavedFile(file);
    return true;
}
}  // namespace

const QStringList& PersonTableHeader()
{
    static const QStringList header = [] {
        QStringList titles;
        for (const auto& column : Columns())
            titles << QString::fromUtf8(column.first);
        return titles;
    }();
    return header;
}

QStringList PersonTableRow(const TDane& d)
{
    QStringList cells;
    for (const auto& column : Columns())
        cells << d.*column.second;
    return cells;
}

void SetPersonTableCell(tZunItem& person, int column, const QString& text)
{
    if (column < 0 || column >= int(Columns().size()))
        return;
    TDane d = DaneOf(person);
    d.*Columns()[size_t(column)].second = text;
    SetDane(person, d);
}

QList<const tZunItem*> PersonsOf(tZunList& list)
{
    QList<const tZunItem*> persons;
    for (int k = 0; k < list.Count(); ++k)
        if (const auto* person = list.ViewAs<tZunItem>(k))
            persons << person;
    return persons;
}

QByteArray PersonTableFile(const QList<const tZunItem*>& persons, TableFileKind kind)
{
    QString text;
    switch (kind) {
    case TableFileKind::Text:
    case TableFileKind::Csv: {
        const bool csv = kind == TableFileKind::Csv;
        for (const QStringList& row : Grid(persons)) {
            QStringList cells;
            for (const QString& cell : row)
                cells << (csv ? CsvField(cell) : FlatField(cell));
            text += cells.join(csv ? ';' : '\t') + "\r\n";
        }
        return ToCp1250(text);
    }
    case TableFileKind::Word:
        return RtfDocument(persons).toLatin1();
    case TableFileKind::Excel:
    case TableFileKind::Html:
        break;
    }
    return HtmlPage(persons).toUtf8();
}

bool SavePersonTable(const QList<const tZunItem*>& persons, TableFileKind kind)
{
    const FileDialogOfKind dialog = DialogOf(kind);
    const QString file = Dialogs().SaveFileName({QString::fromUtf8(dialog.caption), ProgramFolder(),
                                                 QString::fromUtf8(dialog.name), QString::fromUtf8(dialog.filter)});
    if (file.isEmpty())
        return false;
    return WriteFile(file, PersonTableFile(persons, kind));
}

bool ExportPersonLines(const QList<const tZunItem*>& persons)
{
    QString file = Dialogs().SaveFileName({"Wybierz format zapisu...", ProgramFolder(), "eksport.txt",
                                           "Pliki tekstowe (*.txt);;Wszystkie pliki (*)"});
    if (file.isEmpty())
        return false;
    if (QFileInfo(file).suffix().isEmpty())
        file += ".txt";
    return WriteFile(file, PersonLinesText(persons));
}

int AppendPersonLines(tZunList& list, const QByteArray& fileBytes)
{
    auto persons = ReadPersonLines(fileBytes);
    list.RequireRoomFor(int(persons.size()));
    for (auto& person : persons)
        list.Add(std::move(person));
    return int(persons.size());
}

int ImportPersonLines(tZunList& list, const ImportReview& review)
{
    const QString file = Dialogs().OpenFileName({"Import z pliku CSV", ProgramFolder(), {},
                                                 "txt: pliki tekstowe (*.txt);;Wszystkie pliki (*)"});
    if (file.isEmpty())
        return 0;
    QByteArray bytes;
    QString error;
    if (!ReadRegularFile(file, kPersonLinesFileLimit, bytes, error))
        RaiseUserError(error);
    tZunList imported;
    for (auto& person : ReadPersonLines(bytes))
        imported.Add(std::move(person));
    if (imported.Count() == 0)
        return 0;
    if (review)
        review(imported);
    if (imported.Count() == 0 || !Warn("Czy dodać wszystkie wybrane elementy do listy?"))
        return 0;
    list.RequireRoomFor(imported.Count());
    std::vector<tZunList::Item> items;
    while (imported.Count() > 0)
        items.push_back(imported.Take(imported.Count() - 1));
    const int added = int(items.size());
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        list.Add(std::move(*it));
    list.Save();
    return added;
}
