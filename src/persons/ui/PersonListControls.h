#pragma once

class QComboBox;
class QListWidget;
class tZunList;

// Fills a list control of another window with the persons of a base: each entry's data is the
// person item (tZunItem*, under Qt::UserRole). The person selected before stays selected when
// still listed, else the last default person, else the first. A combo box shows the names only; a
// list box the persons' descriptions (in mark-up); a check list box (checkList, its entries
// checkable) the descriptions with the bank accounts.
void FillPersonList(QComboBox* control, tZunList* base, bool clear);
void FillPersonList(QListWidget* control, tZunList* base, bool clear, bool checkList = false);

class tZunItem;
// The person item of a filled list's current entry; none when nothing is selected.
tZunItem* SelectedPerson(const QComboBox* control);
tZunItem* SelectedPerson(const QListWidget* control);
