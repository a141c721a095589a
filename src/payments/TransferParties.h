#pragma once
#include "persons/TDane.h"

class tZunItem;

// "Zastosuj zmiany" / "Dodaj do bazy" of the transfer windows: the payer's fields go to the users
// base, the recipient's to the contractors base.
enum class TransferParty { Payer, Recipient };

// Writes name, street, postal code, city, account and bank of fields into the chosen person, or,
// with none chosen and the user agreeing, into a new person of the base. The person becomes the
// current user (payer) or contractor (recipient) and all bases are saved. Returns the person, or
// none when the user declined to add one.
tZunItem* SaveTransferParty(TransferParty party, tZunItem* chosen, const TDane& fields);

// Writes the six fields (name, street, postal code, city, account, bank) into a person.
void SetTransferFields(TDane& person, const TDane& fields);
