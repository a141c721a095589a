#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class tZunItem;
class tZunList;

// Choosing a person: the default person of a base, the person picker and the current-person
// operations other windows rely on.

// The first person of the base marked default; else, with orFirst, the first person; none for no
// base or an empty one.
tZunItem* DefaultPerson(tZunList* base, bool orFirst);

// What the person picker shows and does, apart from its window: the rows of the persons that pass
// the filter, the chosen person, sorting, and adding a person to the base.
class PersonPicker {
public:
    PersonPicker(tZunList& base, tZunItem* chosen, const QString& caption);

    tZunList& Base() const { return base_; }
    QString Caption() const { return caption_; }
    QString WindowCaption() const;      // "Wybierz:  " + caption + "..."
    static QStringList HeaderCells();

    void SetFilter(const QString& text);  // rebuilds the rows
    QString Filter() const { return filter_; }
    void Rebuild();                       // after the base changed
    const QList<const tZunItem*>& Rows() const { return rows_; }
    QStringList RowCells(int row) const;  // the four mark-up cells of a row
    bool IsDefaultRow(int row) const;

    tZunItem* Chosen() const { return chosen_; }
    int ChosenRow() const;                // -1 when the chosen person is not listed
    void Choose(int row);                 // a row outside the table chooses nobody
    QString StatusText(int row) const;    // "element 2 z 5 (w bazie: 4 z 9)"
    QString ChosenBlock() const;          // the chosen person's block, empty for none

    // Sorts the base by a key of PersonSortKeys() and saves it.
    void Sort(int key);
    // Appends a new person to the base, saves it, and chooses it (the filter is dropped when the
    // new person would not pass it). False, with the base unchanged, when it could not be saved.
    bool Add(std::unique_ptr<tZunItem> person);

    // "&OK": the person of the row (none when the table is empty). "&Anuluj": the user-facing
    // error caption + ": Nic nie wybrano!".
    tZunItem* Accept(int row);
    [[noreturn]] void Cancel() const;

private:
    tZunList& base_;
    tZunItem* chosen_;
    QString caption_;
    QString filter_;
    QList<const tZunItem*> rows_;  // viewed; the chosen one is handed out for change
};

// The picker's window: shows the picker modally; true for "&OK" (the chosen person is then the
// picker's Chosen()), false for "&Anuluj". Installed by the person windows; without one (the
// command line) nobody is picked.
using PersonPickerWindow = std::function<bool(PersonPicker& picker)>;
void SetPersonPickerWindow(PersonPickerWindow window);

// The person database window, opened by the picker on an empty base and by its "&Edycja bazy
// danych..."; true when it was closed normally. Installed by the window that provides it; until
// then the picker shows an empty table in its place.
using PersonBaseOpener = std::function<bool(tZunList* base, const QString& caption)>;
void SetPersonBaseOpener(PersonBaseOpener opener);
bool CanOpenPersonBase();
bool OpenPersonBaseWindow(tZunList* base, const QString& caption);

// The person picker: preselects preselected when it is in the base, else the current person of that
// base, else its default person, else its first. Returns the person chosen with "&OK"; none for no
// base or (after opening the person database window) an empty base. "&Anuluj" raises the
// user-facing error caption + ": Nic nie wybrano!".
tZunItem* PickPerson(tZunList* base, tZunItem* preselected, const QString& caption);
// The picker on the users ("Użytkownicy") or contractors ("Kontrahenci"); the chosen person becomes
// the current user or contractor.
tZunItem* PickUser();
tZunItem* PickContractor();
// The current user, else one picked; "Musisz wybrać użytkownika!" when still none.
tZunItem* RequireUser();
// The current contractor unless the picker is to be shown every time, else one picked; "Musisz
// wybrać kontrahenta!" when still none.
tZunItem* RequireContractor();
