#include "persons/DbfImport.h"

#include "persons/Banks.h"
#include "persons/DosLetters.h"
#include "persons/NameCase.h"
#include "persons/PersonBases.h"
#include "platform/Cp1250.h"
#include "platform/Messages.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QFileInfo>

const std::array<DbfMapping, kDbfMappingCount>& DbfMappings()
{
    static const std::array<DbfMapping, kDbfMappingCount> mappings{{
        {"Imię i nazwisko:", &TDane::ImieNazwisko, {"imi", "nazwisko", "odb", "oso"}, "imie"},
        {"Firma:", &TDane::Firma, {"firm", "nazwa", "naz"}, "firma"},
        {"Adres:", &TDane::Adres, {"uli", "adr"}, "adres"},
        {"Kod:", &TDane::Kod, {"kop", "kod"}, "kod"},
        {"Miejscowość:", &TDane::Miasto, {"mia", "mie"}, "miasto"},
        {"NIP:", &TDane::NIP, {"nip"}, "nip"},
        {"Telefon:", &TDane::telefon, {"tel"}, "telefon"},
        {"Faks:", &TDane::faks, {"faks", "fax"}, "faks"},
        {"Numer rachunku bankowego:", &TDane::Konto, {"kon", "numer"}, "konto"},
    }};
    return mappings;
}

int DbfMappingOfKey(const QString& key)
{
    for (int i = 0; i < kDbfMappingCount; ++i)
        if (key.compare(QLatin1String(DbfMappings()[i].key), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int PreselectedDbfField(const QList<DbfField>& fields, int mapping)
{
    for (const QString& fragment : DbfMappings().at(mapping).fragments)
        for (int f = 0; f < fields.size(); ++f)
            if (fields[f].name.startsWith(fragment, Qt::CaseInsensitive))
                return f;
    return -1;
}

QString ConvertDbfValue(const QByteArray& value, const DbfConversion& conversion)
{
    QByteArray bytes = value;
    if (conversion.mazovia)
        bytes = DosToCp1250(bytes, DosCodePage::Mazovia);
    else if (conversion.cp852)
        bytes = DosToCp1250(bytes, DosCodePage::Cp852);
    const QString text = FromCp1250(bytes);
    return conversion.recase ? NameCase(text) : text;
}

bool IsBlankDbfRow(const DbfRow& row)
{
    for (const QString& cell : row)
        for (const QChar c : cell)
            if (c.isLetterOrNumber() || c == '-' || c == '.' || c == '_')
                return false;
    return true;
}

TDane PersonOfDbfRow(const DbfRow& row)
{
    TDane d;
    for (int i = 0; i < kDbfMappingCount; ++i)
        d.*(DbfMappings()[i].member) = row[i].trimmed();
    d.Nazwa = !d.Firma.isEmpty() ? d.Firma : d.ImieNazwisko;
    d.Bank = BankOfAccount(d.Konto);
    // The rules a base applies when it is read (the short name from "Nazwa"), applied at once.
    NormalizePersonData(d);
    return d;
}

int MaxDbfRecords() { return kShortListLimit; }

DbfImport::DbfImport() : targetKind(kContractorsKind) { choices.fill(0); }

void DbfImport::OpenTable()
{
    table_.reset();
    // A folder or a pipe in the file's place is refused by the reader, which says what it is.
    if (file.isEmpty() || (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink()))
        RaiseUserError("Wybierz jakiś plik bazy danych!");
    QString error;
    std::optional<DbfContents> table = ReadDbfTable(file, MaxDbfRecords(), &error);
    if (!table)
        RaiseUserError("Nie udało się odczytać tabeli " + QFileInfo(file).fileName() + ":\r\n" + error);
    table_ = std::move(table);
    for (int i = 0; i < kDbfMappingCount; ++i)
        choices[i] = PreselectedDbfField(table_->fields, i) + 1;
}

const DbfContents& DbfImport::Table() const
{
    static const DbfContents empty;
    return table_ ? *table_ : empty;
}

QStringList DbfImport::ChoiceEntries() const
{
    QStringList entries{kNoDbfField};
    for (const DbfField& field : Table().fields)
        entries << field.name;
    return entries;
}

void DbfImport::RequireChoice() const
{
    for (int choice : choices)
        if (choice > 0)
            return;
    RaiseUserError("Wybierz przynajmniej jedno pole do importu!");
}

QList<DbfRow> DbfImport::BuildRows(const std::function<void(int, int)>& progress) const
{
    const DbfContents& table = Table();
    if (table.records.isEmpty())
        RaiseUserError("Ale niestety nie ma w tej bazie żadnych danych...");
    QList<DbfRow> rows;
    const int total = int(table.records.size());
    for (int r = 0; r < total; ++r) {
        const QList<QByteArray>& record = table.records[r];
        DbfRow row;
        for (int i = 0; i < kDbfMappingCount; ++i) {
            const int field = choices[i] - 1;
            row[i] = field >= 0 && field < record.size() ? ConvertDbfValue(record[field], conversion) : QString();
        }
        if (!IsBlankDbfRow(row))
            rows << row;
        if (progress && (r % 64 == 63 || r + 1 == total))
            progress(r + 1, total);
    }
    return rows;
}

tZunList* DbfImport::TargetBase() const { return targetKind == kUsersKind ? UsersBase() : ContractorsBase(); }

int AppendDbfRows(tZunList& base, const QList<DbfRow>& rows)
{
    QList<TDane> persons;
    for (const DbfRow& row : rows)
        if (!IsBlankDbfRow(row))
            persons << PersonOfDbfRow(row);
    base.RequireRoomFor(int(persons.size()));
    for (const TDane& d : persons) {
        auto item = std::make_shared<tZunItem>();
        SetDane(*item, d);
        base.Add(item);
    }
    return int(persons.size());
}

int DbfImport::Finish(const QList<DbfRow>& rows, bool ask) const
{
    bool any = false;
    for (const DbfRow& row : rows)
        any = any || !IsBlankDbfRow(row);
    if (!any)
        RaiseUserError("Nie ma czego importować!");
    if (ask && !Warn("Czy na pewno zaimportować wyświetlone dane?"))
        RaiseUserError("Przerwano.");
    tZunList* base = TargetBase();
    if (!base)
        RaiseUserError("Baza " + QString(targetKind == kUsersKind ? "użytkowników" : "kontrahentów") +
                       " nie jest otwarta.");
    const int count = AppendDbfRows(*base, rows);
    base->Save();
    return count;
}
