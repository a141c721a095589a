#include "persons/PersonLists.h"

#include "persons/PersonTexts.h"
#include "platform/Messages.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/MarkupEscape.h"

#include <QCollator>
#include <algorithm>
#include <vector>

namespace {
using F = tZunItem::Field;

struct SortKey {
    const char* caption;
    F field;
};
constexpr SortKey kSortKeys[] = {
    {"Identyfikator", F::Id}, {"Nazwa", F::Nazwa}, {"Imię i nazwisko", F::ImieNazwisko},
    {"Firma", F::Firma}, {"Adres", F::Adres}, {"Kod", F::Kod}, {"Miejscowość", F::Miasto},
    {"Bank", F::Bank}, {"Konto", F::Konto}, {"NIP", F::NIP}, {"Regon", F::Regon}, {"Pesel", F::PEsel},
    {"Paszport", F::Paszport}, {"Dowód", F::Dowod}, {"Email", F::Email}, {"Telefon", F::Telefon},
    {"Faks", F::Faks}, {"Komórka", F::Komorka}};

QString LookUpName(const tZunItem& person)
{
    for (F field : {F::Nazwa, F::Firma, F::ImieNazwisko})
        if (!person.Value(field).isEmpty())
            return person.Value(field);
    return QString();
}

QString EntryText(const tZunItem& person, PersonListLook look)
{
    if (look == PersonListLook::LookUp)
        return LookUpName(person);
    QString text = ListDescription(person);
    if (look == PersonListLook::CheckList && !person.Value(F::Konto).isEmpty())
        text += QString("<br>konto %1 (%2)")
                    .arg(EscapeMarkup(person.Value(F::Konto)), EscapeMarkup(person.Value(F::Bank)));
    return text;
}
}  // namespace

QList<PersonListEntry> PersonListEntries(tZunList& base, PersonListLook look)
{
    base.RemoveEmptySlots();
    QList<PersonListEntry> entries;
    for (int i = 0; i < base.Count(); ++i) {
        const auto* person = base.ViewAs<tZunItem>(i);
        if (!person)
            continue;
        try {
            entries.append({person, EntryText(*person, look)});
        } catch (...) {
            // A person whose entry cannot be built is skipped; the list shows the others.
        }
    }
    return entries;
}

int PreselectedPersonEntry(const QList<PersonListEntry>& entries, const tZunItem* remembered)
{
    if (entries.isEmpty())
        return -1;
    for (int i = 0; remembered && i < entries.size(); ++i)
        if (entries[i].person == remembered)
            return i;
    for (int i = int(entries.size()) - 1; i >= 0; --i)
        if (entries[i].person->Default)
            return i;
    return 0;
}

const QStringList& PersonSortKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (const SortKey& key : kSortKeys)
            list << QString::fromUtf8(key.caption);
        return list;
    }();
    return keys;
}

void SortPersons(tZunList& base, int key)
{
    if (key < 0 || key >= int(std::size(kSortKeys)))
        return;
    const F field = kSortKeys[key].field;
    std::vector<tZunList::Item> items;
    while (base.Count() > 0)
        items.push_back(base.Take(base.Count() - 1));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::sort(items.begin(), items.end(), [&](const tZunList::Item& a, const tZunList::Item& b) {
        auto* pa = dynamic_cast<tZunItem*>(a.get());
        auto* pb = dynamic_cast<tZunItem*>(b.get());
        if (!pa || !pb)
            return pa && !pb;
        return collator.compare(pa->Value(field), pb->Value(field)) < 0;
    });
    for (auto& item : items)
        base.Add(std::move(item));
}

int ChoosePersonSortKey()
{
    return PickFromList(PersonSortKeys(), "Sortowanie", "Wybierz porządek sortowania");
}
