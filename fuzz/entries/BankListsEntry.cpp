// The bank register shipped with the program and the clearing house's branch list: any bytes end
// in branches or in none; every branch of the register has a valid sort number.
#include "FuzzEntries.h"

#include "persons/Banks.h"
#include "persons/NumberChecks.h"
#include "persons/ShippedBanks.h"
#include "persons/TBAnk.h"

void FuzzBankLists(const QByteArray& bytes, const QString& scratch)
{
    for (const ShippedBank& bank : ParseShippedBanks(bytes))
        if (bank.number.size() != 8 || !IsValidBankNumber(bank.number))
            FuzzFail("bank register: a branch without a valid sort number");
    for (const auto& bank : ReadKirBanks(bytes))
        BankRow(1, *bank);
}
