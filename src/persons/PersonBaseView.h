#pragma once
#include <QString>

class tZunItem;
class tZunList;
class ZunPersistent;

// What the person database window shows and does, apart from its widgets.

// The row of a person: "<b>id</b>: Nazwa<br>Adres, Kod <b>Miasto</b><br>NIP: ... · REGON: ... ·
// PESEL: ...", or "-" when the first five of those are empty; a default person gets a fourth line.
QString PersonRowText(const ZunPersistent* item);
// The details panel: the person's description and contacts.
QString PersonDetailsText(const tZunItem* person);
// "element 2 z 5"
QString PersonStatusText(int selected, int count);

// The last text searched for with "Wyszukaj" (kept for the run).
QString& LastPersonSearchText();
// "Wyszukaj": asks for a text and returns the first row whose text contains it (letter case
// ignored); -1 when the answer is empty; "Nic nie znalazłem!" when no row has it.
int SearchPersonRow(tZunList& list);
// The first row at or after from whose text contains the text, or -1.
int FindPersonRow(tZunList& list, const QString& text, int from = 0);

// Moves the item one place up (delta -1) or down (+1) and saves the list; returns its new place
// (the same at either end).
int MovePerson(tZunList& list, int index, int delta);
// "Usuń": asks, removes the person and saves the list; false when the user declined.
bool DeletePerson(tZunList& list, int index);
// The person at the index, or the user-facing error "Nie zaznaczyłeś żadnego elementu!".
tZunItem* SelectedPerson(tZunList& list, int index);
