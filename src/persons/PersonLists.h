#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class tZunItem;
class tZunList;

// The persons of a base as the lists of other windows show them, and the orders a base of persons
// can be sorted in.

// How a list shows its persons: a plain look-up combo box shows the name only, other lists the
// person's description, a check list also the bank account.
enum class PersonListLook { LookUp, Description, CheckList };

struct PersonListEntry {
    const tZunItem* person = nullptr;  // viewed: a caller that changes it asks the base for it
    QString text;
};

// One entry per person of the base, in base order, after the empty slots were dropped; a person
// whose entry cannot be built is left out.
QList<PersonListEntry> PersonListEntries(tZunList& base, PersonListLook look);
// The entry to select: the remembered person when listed, else the last default person, else the
// first entry; -1 for no entries.
int PreselectedPersonEntry(const QList<PersonListEntry>& entries, const tZunItem* remembered);

// The sort keys ("Identyfikator", "Nazwa", ...), in the order of the pick list "Sortowanie".
const QStringList& PersonSortKeys();
// Sorts the persons of the base by the text of one key, letter case ignored, as text ("1234"
// comes before "5"). Empty slots go to the end.
void SortPersons(tZunList& base, int key);
// Asks for a sort key ("Sortowanie", "Wybierz porządek sortowania"); -1 when cancelled.
int ChoosePersonSortKey();
