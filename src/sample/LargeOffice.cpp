#include "sample/LargeOffice.h"

#include "payments/Journal.h"
#include "persons/Banks.h"
#include "persons/PersonBases.h"
#include "persons/ReferenceBases.h"
#include "persons/ShippedBanks.h"
#include "persons/TDane.h"
#include "sample/SampleData.h"
#include "sample/SampleJournal.h"
#include "sample/SamplePersons.h"
#include "sample/SampleReference.h"
#include "sample/SampleTrips.h"
#include "storage/BaseKinds.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "trips/TripBase.h"

#include <QFileInfo>

namespace {
QList<TDane> PartiesOf(tZunList& base, int first)
{
    QList<TDane> parties;
    for (int k = first; k < base.Count(); ++k)
        if (const auto* item = base.ViewAs<tZunItem>(k))
            parties << DaneOf(*item);
    return parties;
}

// Written where the program keeps the base, through its save chain; without a small copy, as the
// root held nothing worth keeping (at most the empty files of the first start).
bool SaveBase(tZunList* base)
{
    base->Unloaded = false;
    return base->SaveToFile(BaseFilePath(base), false);
}

tZunList& Emptied(tZunList* base)
{
    base->Unloaded = false;
    base->FreeAll();
    return *base;
}
}  // namespace

QStringList ExistingBaseFiles()
{
    QStringList files;
    for (int kind = 1; kind < kBaseKindCount; ++kind) {
        if (!IsUsedKind(kind))
            continue;
        const QString path = RememberedBasePath(kind, ConfiguredBaseName(kind));
        if (QFileInfo(path).isFile() && !files.contains(path))
            files << path;
    }
    return files;
}

bool GenerateOffice(const OfficeSize& size, quint64 seed)
{
    // Each base has its own stream of numbers, so a change in one leaves the others as they were.
    const QList<ShippedBank> banks = ShippedBanks();
    SampleRandom personsRandom(seed);
    FillUsers(Emptied(UsersBase()), size.users, personsRandom, banks);
    FillContractors(Emptied(ContractorsBase()), size.contractors, personsRandom, banks);

    const QList<TDane> users = PartiesOf(*UsersBase(), 0);
    const JournalParties parties{users, PartiesOf(*ContractorsBase(), 0)};
    SampleRandom journalRandom(seed + 1);
    Emptied(&CashReportBase());
    FillJournal(Emptied(&JournalBase()), CashReportBase(), size.journal, journalRandom, parties);
    FillPlan(Emptied(&PlanBase()), size.plan, journalRandom, parties);

    SampleRandom tripsRandom(seed + 2);
    FillTrips(Emptied(&TripBase()), size.trips, tripsRandom, users.value(0), users.mid(1));

    SampleRandom referenceRandom(seed + 3);
    FillBanks(Emptied(BanksBase()), referenceRandom, banks);
    FillTaxOffices(Emptied(TaxOfficesBase()), size.taxOffices, referenceRandom);
    FillPostalCodes(Emptied(PostalCodesBase()), Emptied(CitiesBase()), size.postalCodes, referenceRandom);

    bool saved = true;
    for (tZunList* base : {UsersBase(), ContractorsBase(), &JournalBase(), &PlanBase(), &CashReportBase(),
                           &TripBase(), BanksBase(), TaxOfficesBase(), PostalCodesBase(), CitiesBase()})
        saved = SaveBase(base) && saved;
    // The branch list the account look-up searches is built from the banks as after an import.
    return RebuildBranchList() && saved;
}
