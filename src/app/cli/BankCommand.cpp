// "bank": the bank an account belongs to, by the bank branch list (filled from the shipped register
// of sort numbers on a fresh installation).
#include "CliCommand.h"

#include "persons/Banks.h"
#include "persons/PersonsModule.h"
#include "persons/ShippedBanks.h"
#include "storage/RecordClasses.h"
#include "storage/ZunList.h"

namespace {
int Bank(const QStringList& args);

const CliCommand bank{"bank", "bank NUMER_KONTA",
                      "Wypisuje nazwę banku, w którym prowadzony jest rachunek (kod 1, gdy bank jest nieznany)", Bank};

int Bank(const QStringList& args)
{
    if (args.size() != 1)
        return UsageError(bank);
    SetCommandLineTask(true);
    RegisterStorageRecordClasses();
    RegisterPersonsModule();
    FillBranchListIfEmpty();
    const QString name = BankOfAccount(args[0]);
    // "-" for no account, "» ..." when there is no list or no such sort number.
    if (name == "-" || name.startsWith(QChar(0x00BB))) {
        ErrLine(name);
        return 1;
    }
    OutLine(name);
    return 0;
}
}  // namespace
