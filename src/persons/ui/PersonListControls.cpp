#include "persons/ui/PersonListControls.h"

#include "persons/PersonLists.h"
#include "persons/ui/MarkupListDelegate.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QComboBox>
#include <QListWidget>

namespace {
struct ListedPerson {
    tZunList* base = nullptr;
    const tZunItem* person = nullptr;
};
}  // namespace
Q_DECLARE_METATYPE(ListedPerson)

QVariant ListedPersonData(tZunList* base, const tZunItem* person) { return QVariant::fromValue(ListedPerson{base, person}); }

const tZunItem* ListedPersonOf(const QVariant& data) { return data.value<ListedPerson>().person; }

tZunItem* PersonForChange(const QVariant& data)
{
    const auto listed = data.value<ListedPerson>();
    return listed.base && listed.person ? listed.base->EditableAs(listed.person) : nullptr;
}

tZunItem* SelectedPerson(const QComboBox* control)
{
    return control && control->currentIndex() >= 0 ? PersonForChange(control->currentData()) : nullptr;
}

tZunItem* SelectedPerson(const QListWidget* control)
{
    return control && control->currentItem() ? PersonForChange(control->currentItem()->data(Qt::UserRole)) : nullptr;
}

void FillPersonList(QComboBox* control, tZunList* base, bool clear)
{
    if (!control || !base)
        return;
    const tZunItem* remembered = control->currentIndex() >= 0 ? ListedPersonOf(control->currentData()) : nullptr;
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
    const tZunItem* remembered = control->currentItem() ? ListedPersonOf(control->currentItem()->data(Qt::UserRole)) : nullptr;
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
