#pragma once

class TDziennikItem;

// The payment windows of transfers as other windows (the journal, the trip list) and the launcher
// open them.

// The payment dialog on a journal or plan entry of a transfer kind, changed in place and saved; the
// user error "TYlko przelew" for any other entry or none. True when closed with OK.
bool EditPayment(TDziennikItem* entry);
// The dialog on a copy of the entry (or an empty one), "Zaplanuj": the copy goes to the end of the
// plan base and is returned; none when cancelled. "TYlko klon!" for an entry of another kind.
TDziennikItem* PlanSamePayment(const TDziennikItem* entry);
// The dialog on a copy, "Wydrukuj": the copy is printed (and recorded) and returned; none when
// cancelled. "TYlko klon!" for an entry of another kind.
TDziennikItem* ClonePayment(const TDziennikItem* entry);
// Chooses a transfer of the journal ("Który przelew chcesz sklonować?") and clones it.
void CloneTransfer();

// The new-transfer wizard and the payment options window, installed once at start.
void InstallTransferWindows();
