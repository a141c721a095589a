#pragma once

class QComboBox;
class QListWidget;
class tZunList;

// Fills a list control of another window with the persons of a base: each entry's data (under
// Qt::UserRole) is the person as the base listed it (ListedPersonData). The person selected before
// stays selected when still listed, else the last default person, else the first. A combo box shows
// the names only; a list box the persons' descriptions (in mark-up); a check list box (checkList,
// its entries checkable) the descriptions with the bank accounts.
void FillPersonList(QComboBox* control, tZunList* base, bool clear);
void FillPersonList(QListWidget* control, tZunList* base, bool clear, bool checkList = false);

class tZunItem;
class QVariant;
// The data of a person list entry: the person viewed in its base, not handed out for change, so
// that listing every person costs a save nothing. ListedPersonOf reads it back, for comparing and
// showing; PersonForChange has the base hand the person out (none when it left the base).
QVariant ListedPersonData(tZunList* base, const tZunItem* person);
const tZunItem* ListedPersonOf(const QVariant& data);
tZunItem* PersonForChange(const QVariant& data);

// The person of a filled list's current entry as listed; none when nothing is selected.
const tZunItem* ListedPerson(const QComboBox* control);
const tZunItem* ListedPerson(const QListWidget* control);
// The same person handed out for change by its base.
tZunItem* SelectedPerson(const QComboBox* control);
tZunItem* SelectedPerson(const QListWidget* control);
