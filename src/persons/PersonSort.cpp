#include "persons/PersonSort.h"

#include "platform/Messages.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

const QList<PersonSortKey>& PersonSortKeyTable()
{
    static const QList<PersonSortKey> keys{
        {"Identyfikator", "id", &TDane::id},
        {"Nazwa", "Nazwa", &TDane::Nazwa},
        {"Imię i nazwisko", "ImieNazwisko", &TDane::ImieNazwisko},
        {"Firma", "Firma", &TDane::Firma},
        {"Adres", "Adres", &TDane::Adres},
        {"Kod", "Kod", &TDane::Kod},
        {"Miejscowość", "Miasto", &TDane::Miasto},
        {"Bank", "Bank", &TDane::Bank},
        {"Konto", "Konto", &TDane::Konto},
        {"NIP", "NIP", &TDane::NIP},
        {"Regon", "Regon", &TDane::Regon},
        {"Pesel", "PEsel", &TDane::PEsel},
        {"Paszport", "Paszport", &TDane::Paszport},
        {"Dowód", "Dowod", &TDane::Dowod},
        {"Email", "email", &TDane::email},
        {"Telefon", "telefon", &TDane::telefon},
        {"Faks", "faks", &TDane::faks},
        {"Komórka", "komorka", &TDane::komorka},
    };
    return keys;
}

QStringList PersonSortCaptions()
{
    QStringList captions;
    for (const PersonSortKey& key : PersonSortKeyTable())
        captions << QString::fromUtf8(key.caption);
    return captions;
}

int FindPersonSortKey(const QString& name)
{
    const QList<PersonSortKey>& keys = PersonSortKeyTable();
    for (int k = 0; k < keys.size(); ++k)
        if (name.compare(QString::fromUtf8(keys[k].caption), Qt::CaseInsensitive) == 0 ||
            name.compare(QString::fromUtf8(keys[k].fieldName), Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

void SortPersonList(tZunList& list, int key)
{
    if (key < 0 || key >= PersonSortKeyTable().size())
        return;
    const TDane::Member member = PersonSortKeyTable()[key].member;
    QCollator collator{QLocale(QLocale::Polish, QLocale::Poland)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);  // numbers are texts here: "1234" comes before "5"

    struct Entry {
        tZunList::Item item;
        QCollatorSortKey sortKey;
        bool person;
    };
    // Taken from the end, so that emptying the list costs nothing per item.
    std::vector<Entry> entries;
    entries.reserve(size_t(list.Count()));
    while (list.Count() > 0) {
        tZunList::Item item = list.Take(list.Count() - 1);
        auto* person = dynamic_cast<tZunItem*>(item.get());
        const QString text = person ? DaneOf(*person).*member : QString();
        entries.push_back({std::move(item), collator.sortKey(text), person != nullptr});
    }
    std::reverse(entries.begin(), entries.end());
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.person != b.person)
            return a.person;
        return a.sortKey.compare(b.sortKey) < 0;
    });
    for (Entry& entry : entries)
        list.Add(std::move(entry.item));
}

int AskPersonSortKey()
{
    const QStringList captions = PersonSortCaptions();
    const int chosen = PickFromList(captions, "Sortowanie", "Wybierz porządek sortowania");
    return chosen >= 0 && chosen < captions.size() ? chosen : -1;
}
