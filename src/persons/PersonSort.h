#pragma once
#include <QString>

// The sort key (an index of PersonSortKeys(), PersonLists.h) named by its caption ("Miejscowość")
// or by the export title of its field ("Miasto"), letter case ignored; -1 when none.
int FindPersonSortKey(const QString& name);
// The export titles of the keys' fields, in the keys' order: "id, Nazwa, ImieNazwisko, ...".
QString PersonSortFieldNames();
