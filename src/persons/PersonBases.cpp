#include "persons/PersonBases.h"

#include "persons/PersonTexts.h"
#include "platform/Messages.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QList>

namespace {
tZunItem* g_currentUser = nullptr;
tZunItem* g_currentContractor = nullptr;
}  // namespace

void WatchCurrentPersons()
{
    static const int observer = AddItemRemovalObserver([](tZunList&, ZunPersistent* item) {
        // A person leaving a list is gone from its base (deleted, cleared, de-duplicated, merged
        // away): the choice falls back to none instead of pointing at a freed item.
        if (item == g_currentUser)
            g_currentUser = nullptr;
        if (item == g_currentContractor)
            g_currentContractor = nullptr;
    });
    Q_UNUSED(observer);
}

tZunList* UsersBase() { return FindOpenBase(kUsersKind); }
tZunList* ContractorsBase() { return FindOpenBase(kContractorsKind); }

tZunItem* CurrentUser() { return g_currentUser; }
tZunItem* CurrentContractor() { return g_currentContractor; }
void SetCurrentUser(tZunItem* item) { g_currentUser = item; }
void SetCurrentContractor(tZunItem* item) { g_currentContractor = item; }

tZunItem* FindPerson(tZunList* base, bool users)
{
    if (!base || base->Count() == 0)
        RaiseUserError(users ? "Baza użytkowników jest pusta!" : "Baza kontrahentów jest pusta!");
    const QString wanted = InputText(users ? "Znajdź użytkownika" : "Znajdź kontrahenta", "Szukany tekst", QString());
    if (wanted.isEmpty())
        return nullptr;

    QList<const tZunItem*> found;
    QStringList lines;
    for (int i = 0; i < base->Count(); ++i) {
        const auto* person = base->ViewAs<tZunItem>(i);
        if (person && person->ExportString('|').contains(wanted, Qt::CaseInsensitive)) {
            found << person;
            lines << ListDescription(*person);
        }
    }
    if (found.isEmpty())
        RaiseUserError("Niestety, nic nie znalazłem!");
    if (found.size() == 1)
        return base->EditableAs(found.first());
    const int chosen = PickFromList(lines, "Znalazłem!",
                                    users ? "Wybierz użytkownika, którego mam zaznaczyć na liście"
                                          : "Wybierz kontrahenta, którego mam zaznaczyć na liście");
    return chosen >= 0 && chosen < found.size() ? base->EditableAs(found[chosen]) : nullptr;
}

tZunItem* FindUser() { return FindPerson(UsersBase(), true); }
tZunItem* FindContractor() { return FindPerson(ContractorsBase(), false); }
