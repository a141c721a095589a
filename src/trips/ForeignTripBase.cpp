/*
 * Gives access to the foreign trip base, opening it on first use and creating its file silently
 * when it is missing. ForeignTripBaseIfAny opens it only when it is already open or its file
 * exists, so offices without foreign trips never get one.
 */
#include "trips/ForeignTripBase.h"

#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "trips/TDelegacjaZagraniczna.h"

#include <QFileInfo>

void RegisterForeignTripClass()
{
    // Checked first, so repeated calls register the class once.
    if (!IsRecordClassRegistered(TDelegacjaZagraniczna::kTypeNumber))
        RegisterRecordClass(TDelegacjaZagraniczna::kTypeNumber, "TDelegacjaZagraniczna",
                            [] { return std::make_unique<TDelegacjaZagraniczna>(); });
}

tZunList& ForeignTripBase()
{
    if (tZunList* opened = FindOpenBase(kForeignTripBaseKind))
        return *opened;
    RegisterForeignTripClass();
    std::unique_ptr<tZunList> base = MakeBaseList(kForeignTripBaseKind);
    // A base new in this version: a missing file is made without asking, as the start-up makes it.
    const bool wasSilent = SilentBaseCreation();
    SetSilentBaseCreation(true);
    // The caller's silent-creation setting is restored on both the normal and the exception path.
    try {
        base->OpenBase(kForeignTripBaseKind);
    } catch (...) {
        SetSilentBaseCreation(wasSilent);
        throw;
    }
    SetSilentBaseCreation(wasSilent);
    return *KeepBase(std::move(base));
}

QList<const TDelegacjaZagraniczna*> ForeignTripsOf(tZunList& base)
{
    QList<const TDelegacjaZagraniczna*> trips;
    // Slots that do not view as a foreign trip are skipped.
    for (int i = 0; i < base.Count(); ++i)
        if (const auto* trip = base.ViewAs<TDelegacjaZagraniczna>(i))
            trips.append(trip);
    return trips;
}

tZunList* ForeignTripBaseIfAny()
{
    if (tZunList* opened = FindOpenBase(kForeignTripBaseKind))
        return opened;
    // Only looked for, nothing remembered: domestic work leaves the foreign base's settings alone.
    if (!QFileInfo::exists(RememberedBasePath(kForeignTripBaseKind, QString())))
        return nullptr;
    // The file exists, so the full opening path is taken.
    return &ForeignTripBase();
}
