#include "persons/ui/PersonBaseWindows.h"

#include "persons/PersonBases.h"
#include "persons/PersonPicking.h"
#include "persons/ui/PersonDialogHooks.h"
#include "persons/ui/PersonDialogs.h"
#include "persons/ui/TeDane.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

namespace {
// A new person of the users base is a new user (the current one from then on), of the contractors
// base a new contractor; any other list (imported persons) just gets it.
tZunItem* AddNewPerson(tZunList& list)
{
    if (&list == UsersBase())
        return NewUser() ? CurrentUser() : nullptr;
    if (&list == ContractorsBase())
        return NewContractor() ? CurrentContractor() : nullptr;
    std::unique_ptr<tZunItem> person = NewPerson();
    if (!person)
        return nullptr;
    tZunItem* added = person.get();
    list.Add(std::move(person));
    list.Save();  // a list without a file is not written
    return added;
}
}  // namespace

void InstallPersonBaseWindows()
{
    SetPersonBaseOpener([](tZunList* base, const QString& caption) { return OpenPersonBase(base, caption); });
    InstallPersonDialogHooks({AddNewPerson, [](tZunItem& person) { return EditPerson(&person); }});
}
