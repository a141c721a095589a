#include "persons/Clones.h"

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/ShellFolders.h"
#include "storage/TwinIndex.h"
#include "text/NumberWords.h"

#include <QFile>

namespace {
// Every item of the list, taken out in order (from the end, so that nothing is moved).
std::vector<tZunList::Item> TakeAll(tZunList& list)
{
    std::vector<tZunList::Item> items(size_t(list.Count()));
    for (int k = list.Count() - 1; k >= 0; --k)
        items[size_t(k)] = list.Take(k);
    return items;
}
}  // namespace

CloneRemoval TakeOutClones(tZunList& list)
{
    CloneRemoval removal;
    removal.before = list.Count();
    TwinIndex index;
    for (int k = 0; k < list.Count(); ++k)
        index.Add(list.View(k));
    // From the first position on: an item with an equal one still in the list goes; removed items
    // no longer count, so the last of each group stays.
    std::vector<bool> goes(size_t(list.Count()), false);
    for (int k = 0; k < list.Count(); ++k) {
        const ZunPersistent* item = list.View(k);
        if (item && index.HasTwin(item)) {
            goes[size_t(k)] = true;
            index.Remove(item);
        }
    }

    std::vector<tZunList::Item> items = TakeAll(list);
    std::vector<std::pair<int, tZunList::Item>> removed;
    for (size_t k = 0; k < items.size(); ++k)
        if (!goes[k])
            list.Add(std::move(items[k]));
        else
            removed.emplace_back(int(k), std::move(items[k]));
    // Through the list once more and out with Delete, so that whoever points at them hears of it.
    const int kept = list.Count();
    for (auto& entry : removed)
        list.Add(entry.second);
    while (list.Count() > kept)
        list.Delete(list.Count() - 1);

    removal.removed = std::move(removed);
    removal.after = list.Count();
    return removal;
}

void PutBackClones(tZunList& list, CloneRemoval& removal)
{
    std::vector<tZunList::Item> kept = TakeAll(list);
    size_t next = 0;
    for (auto& [place, item] : removal.removed) {
        while (list.Count() < place && next < kept.size())
            list.Add(std::move(kept[next++]));
        list.Add(std::move(item));
    }
    while (next < kept.size())
        list.Add(std::move(kept[next++]));
    removal.removed.clear();
}

void AppendClones(tZunList& list, CloneRemoval& removal)
{
    for (auto& entry : removal.removed)
        list.Add(std::move(entry.second));
    removal.removed.clear();
}

QString CloneCountsText(int before, int after)
{
    return "Przed kompaktowaniem w bazie " + PluralNoun(before, "była", "były", "było") + " " +
           ItemCountText(before) + ", teraz " + PluralNoun(after, "jest", "są", "jest") + " " +
           ItemCountText(after) + ".";
}

QString RemovedClonesFileName()
{
    return ProgramFolder() + Now().toString("yyyyMMdd_HHmmss") + "usunięte.dat";
}

bool RemoveNeedlessClones(tZunList& list, const std::function<void()>& rebuild)
{
    CloneRemoval removal;
    {
        CursorScope hourglass(-1);
        removal = TakeOutClones(list);
    }
    if (removal.removed.empty())
        RaiseUserError("Nie było klonów.");
    rebuild();

    if (!Warn(CloneCountsText(removal.before, removal.after) + " Czy tak zostawić?")) {
        AppendClones(list, removal);
        rebuild();
        list.Save();
        return false;
    }

    // The removed records are written first: the base loses them only once they are kept safe.
    tZunList scratch;
    for (const auto& entry : removal.removed)
        scratch.Add(entry.second);
    const QString scratchFile = RemovedClonesFileName();
    const bool kept = scratch.SaveToFile(scratchFile, false);
    const bool saved = kept && (list.FileName.isEmpty() || list.Save());
    if (!saved) {
        if (kept)
            QFile::remove(scratchFile);
        PutBackClones(list, removal);
        rebuild();
        RaiseUserError("Nie usunąłem klonów: nie udało się zapisać " +
                       QString(kept ? "bazy danych." : "usuniętych elementów.") +
                       "\r\nLista pozostała bez zmian.");
    }
    Warn("Na wszelki wypadek usunięte elementy zapisałem w pliku:\r\n" + scratchFile +
         "\r\nW razie czego będziesz mógł odtworzyć te dane.");
    return true;
}
