#pragma once
#include "persons/TDane.h"

#include <QString>
#include <QStringList>

class tZunList;

// The sort keys of the person windows (the pick list "Sortowanie"), each sorting by one text of the
// person data record.
struct PersonSortKey {
    const char* caption;    // "Identyfikator", "Nazwa", "Imię i nazwisko", ...
    const char* fieldName;  // the record's export title: "id", "Nazwa", "ImieNazwisko", ...
    TDane::Member member;
};
const QList<PersonSortKey>& PersonSortKeyTable();
QStringList PersonSortCaptions();
// The key named by its caption or its field name, letter case ignored; -1 when none.
int FindPersonSortKey(const QString& name);

// Sorts the persons of the list by the key's text, compared as text without regard to letter case
// in the Polish order ("1234" before "5"); persons with equal texts keep their order, and items
// that are not persons go to the end.
void SortPersonList(tZunList& list, int key);

// Asks for a key ("Sortowanie", "Wybierz porządek sortowania"); -1 when cancelled.
int AskPersonSortKey();
