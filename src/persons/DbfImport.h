#pragma once
#include "persons/TDane.h"
#include "platform/DbfTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class tZunList;

// Persons kept by other software in a dBase table, taken into the users or the contractors base:
// nine person texts mapped to fields of the table, converted, reviewed and appended. The wizard
// window (persons/ui/TeImportzDbf) and the command line drive this model.

inline constexpr int kDbfMappingCount = 9;
inline constexpr const char* kNoDbfField = "- (brak) - ";

struct DbfMapping {
    const char* caption;       // "Imię i nazwisko:"
    TDane::Member member;      // the person text it fills
    QStringList fragments;     // field-name beginnings that preselect it, in order
    const char* key;           // the command line's name: imie, firma, ...
};
// In the order of the review columns: name, firm, address, code, town, NIP, phone, fax, account.
const std::array<DbfMapping, kDbfMappingCount>& DbfMappings();
// The mapping of a command-line key; -1 when unknown.
int DbfMappingOfKey(const QString& key);

// The field preselected for a mapping: for its fragments in order, the first field whose name
// begins with the fragment (letter case ignored); -1 when none does.
int PreselectedDbfField(const QList<DbfField>& fields, int mapping);

struct DbfConversion {
    bool cp852 = false;    // "przekształć polskie litery z DOS (CP 852) na Windows (CP 1250)"
    bool mazovia = false;  // "stary DOS (Mazovia)"; wins over cp852
    bool recase = false;   // "duże/małe litery"
};
QString ConvertDbfValue(const QByteArray& value, const DbfConversion& conversion);

using DbfRow = std::array<QString, kDbfMappingCount>;
// A row holding no letter, digit, "-", "." or "_" in any cell.
bool IsBlankDbfRow(const DbfRow& row);
// The person a row becomes: its nine texts, "Nazwa" from the firm else the name, the bank of the
// account, and the short name derived as reading the base would.
TDane PersonOfDbfRow(const DbfRow& row);

// How many records one import reads at most: no base holds more.
int MaxDbfRecords();

class DbfImport {
public:
    DbfImport();

    // Page " Baza ": the file and the base to copy into (users or contractors kind).
    QString file;
    int targetKind;
    // "&Dalej >": "Wybierz jakiś plik bazy danych!" when the file does not exist; a table that cannot
    // be read is a user-facing error with the reason. Preselects the nine choices.
    void OpenTable();
    bool TableOpen() const { return table_.has_value(); }
    const DbfContents& Table() const;

    // Page " Pola ": each choice an entry of ChoiceEntries() (0 = "- (brak) - ", then the fields).
    QStringList ChoiceEntries() const;
    std::array<int, kDbfMappingCount> choices{};
    DbfConversion conversion;
    // "&Dalej >": "Wybierz przynajmniej jedno pole do importu!" when every choice is none.
    void RequireChoice() const;

    // Page " Treść ": one row per record with something in its chosen fields, blank records skipped
    // wherever they are; "Ale niestety nie ma w tej bazie żadnych danych..." for a table without
    // records. progress(done, total) is called while the rows are built.
    QList<DbfRow> BuildRows(const std::function<void(int, int)>& progress = {}) const;

    // Finishing: blank rows are skipped; "Nie ma czego importować!" when nothing is left; asks
    // "Czy na pewno zaimportować wyświetlone dane?" ("Przerwano." on no); appends the persons and
    // saves the base at once. Returns how many were imported.
    int Finish(const QList<DbfRow>& rows, bool ask = true) const;

    tZunList* TargetBase() const;

private:
    std::optional<DbfContents> table_;
};

// Appends the persons of the rows that are not blank to the base (refused whole when it has no
// room for them); returns their number. The caller saves.
int AppendDbfRows(tZunList& base, const QList<DbfRow>& rows);
