#include "persons/ui/PersonListControls.h"

#include "persons/PersonLists.h"
#include "persons/ui/MarkupListDelegate.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QComboBox>
#include <QListWidget>

namespace {
struct PersonEntryData {
    tZunList* base = nullptr;
    const tZunItem* person = nullptr;
};

// The data of the current entry; an empty variant when nothing is selected.
QVariant CurrentData(const QComboBox* control)
{
    return control && control->currentIndex() >= 0 ? control->currentData() : QVariant();
}

QVariant CurrentData(const QListWidget* control)
{
    return control && control->currentItem() ? control->currentItem()->data(Qt::UserRole) : QVariant();
}
}  // namespace
Q_DECLARE_METATYPE(PersonEntryData)

QVariant ListedPersonData(tZunList* base, const tZunItem* person)
{
    return QVariant::fromValue(PersonEntryData{base, person});
}

const tZunItem* ListedPersonOf(const QVariant& data) { return data.value<PersonEntryData>().person; }

tZunItem* PersonForChange(const QVariant& data)
{
    const auto listed = data.value<PersonEntryData>();
    return listed.base && listed.person ? listed.base->EditableAs(listed.person) : nullptr;
}

const tZunItem* ListedPerson(const QComboBox* control) { return ListedPersonOf(CurrentData(control)); }
const tZunItem* ListedPerson(const QListWidget* control) { return ListedPersonOf(CurrentData(control)); }
tZunItem* SelectedPerson(const QComboBox* control) { return PersonForChange(CurrentData(control)); }
tZunItem* SelectedPerson(const QListWidget* control) { return PersonForChange(CurrentData(control)); }

void FillPersonList(QComboBox* control, tZunList* base, bool clear)
{
    if (!control || !base)
        return;
    const tZunItem* remembered = ListedPerson(control);
    if (clear)
        control->clear();
    const QList<PersonListEntry> entries = PersonListEntries(*base, PersonListLook::LookUp);
    const int first = control->count();
    for (const PersonListEntry& entry : entries)
        control->addItem(entry.text, ListedPersonData(base, entry.person));
    const int chosen = PreselectedPersonEntry(entries, remembered);
    if (chosen >= 0)
        control->setCurrentIndex(first + chosen);
}

void FillPersonList(QListWidget* control, tZunList* base, bool clear, bool checkList)
{
    if (!control || !base)
        return;
    const tZunItem* remembered = ListedPerson(control);
    if (clear)
        control->clear();
    if (!dynamic_cast<MarkupListDelegate*>(control->itemDelegate()))
        control->setItemDelegate(new MarkupListDelegate(control));
    const QList<PersonListEntry> entries =
        PersonListEntries(*base, checkList ? PersonListLook::CheckList : PersonListLook::Description);
    const int first = control->count();
    for (const PersonListEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, control);
        item->setData(Qt::UserRole, ListedPersonData(base, entry.person));
        if (checkList) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    const int chosen = PreselectedPersonEntry(entries, remembered);
    if (chosen >= 0)
        control->setCurrentRow(first + chosen);
}
