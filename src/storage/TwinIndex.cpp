#include "storage/TwinIndex.h"

#include "storage/GenericItem.h"
#include "storage/ZunItem.h"

#include <algorithm>

namespace {
// A character no stored text of a person holds, so that two lists of texts never give one key.
constexpr QChar kUnitSeparator(0x1f);
}  // namespace

QString TwinIndex::KeyOf(const ZunPersistent* item)
{
    auto generic = dynamic_cast<const TzunGenericItem*>(item);
    if (!generic)
        return {};
    // Equality ignores letter case in texts and compares numbers by value, so the case-folded
    // texts of equal records agree. A person's own texts tell persons apart well enough; the other
    // records use their whole export line.
    if (auto person = dynamic_cast<const tZunItem*>(item)) {
        QString key = QStringLiteral("P");
        for (const QString& value : person->Values) {
            key += kUnitSeparator;
            key += value;
        }
        return key.toCaseFolded();
    }
    return ("G" + generic->ExportString(kUnitSeparator)).toCaseFolded();
}

void TwinIndex::Add(const ZunPersistent* item)
{
    const QString key = KeyOf(item);
    if (!key.isEmpty())
        groups_[key].push_back(item);
}

void TwinIndex::Remove(const ZunPersistent* item)
{
    const QString key = KeyOf(item);
    auto group = groups_.find(key);
    if (key.isEmpty() || group == groups_.end())
        return;
    auto& members = group.value();
    members.erase(std::remove(members.begin(), members.end(), item), members.end());
    if (members.empty())
        groups_.erase(group);
}

bool TwinIndex::HasTwin(const ZunPersistent* item) const
{
    auto generic = dynamic_cast<const TzunGenericItem*>(item);
    if (!generic)
        return false;
    const auto group = groups_.constFind(KeyOf(item));
    if (group == groups_.constEnd())
        return false;
    // Later members first: in a group of equal records the next one answers at once.
    for (auto it = group->rbegin(); it != group->rend(); ++it) {
        auto other = dynamic_cast<const TzunGenericItem*>(*it);
        if (other && other != generic && generic->SameAs(other))
            return true;
    }
    return false;
}
