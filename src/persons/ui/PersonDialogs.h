#pragma once
#include <memory>

class QWidget;
class tZunItem;
struct TDane;

// The person dialogs as the rest of the program opens them. Every change that concerns a base is
// saved at once.

// Edits a person item; on OK its data and settings are replaced and its base (users or
// contractors) is saved. False, with nothing changed, for no item or a cancelled dialog.
bool EditPerson(tZunItem* item, QWidget* parent = nullptr);
// A new person item ("Nowe dane"); none when cancelled. Not yet in any base.
std::unique_ptr<tZunItem> NewPerson(QWidget* parent = nullptr);
// A new person appended to the users (contractors) base, saved, and made the current user
// (contractor). False when cancelled, the base is not open or it could not be saved.
bool NewUser(QWidget* parent = nullptr);
bool NewContractor(QWidget* parent = nullptr);
// A bare person data record (the journal's and payments' parties); on OK the record is replaced.
bool EditPersonRecord(TDane& record, QWidget* parent = nullptr);
// The same for a new record: only the main fields are shown.
bool NewPersonRecord(TDane& record, QWidget* parent = nullptr);
// The tax data dialog of a person item; on OK the data become the item's and all bases are saved;
// otherwise the user-facing error "Nic nie zostało zmienione.".
void EditTaxData(tZunItem* item, QWidget* parent = nullptr);
