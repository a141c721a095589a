#include "persons/ui/PersonListControls.h"

#include "persons/PersonLists.h"
#include "persons/ui/MarkupListDelegate.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QComboBox>
#include <QListWidget>

Q_DECLARE_METATYPE(tZunItem*)

namespace {
QVariant PersonData(tZunItem* person) { return QVariant::fromValue(person); }
}  // namespace

tZunItem* SelectedPerson(const QComboBox* control)
{
    return control && control->currentIndex() >= 0 ? control->currentData().value<tZunItem*>() : nullptr;
}

tZunItem* SelectedPerson(const QListWidget* control)
{
    return control && control->currentItem() ? control->currentItem()->data(Qt::UserRole).value<tZunItem*>() : nullptr;
}

void FillPersonList(QComboBox* control, tZunList* base, bool clear)
{
    if (!control || !base)
        return;
    tZunItem* remembered = SelectedPerson(control);
    if (clear)
        control->clear();
    const QList<PersonListEntry> entries = PersonListEntries(*base, PersonListLook::LookUp);
    const int first = control->count();
    for (const PersonListEntry& entry : entries)
        control->addItem(entry.text, PersonData(entry.person));
    const int chosen = PreselectedPersonEntry(entries, remembered);
    if (chosen >= 0)
        control->setCurrentIndex(first + chosen);
}

void FillPersonList(QListWidget* control, tZunList* base, bool clear, bool checkList)
{
    if (!control || !base)
        return;
    tZunItem* remembered = SelectedPerson(control);
    if (clear)
        control->clear();
    if (!dynamic_cast<MarkupListDelegate*>(control->itemDelegate()))
        control->setItemDelegate(new MarkupListDelegate(control));
    const QList<PersonListEntry> entries =
        PersonListEntries(*base, checkList ? PersonListLook::CheckList : PersonListLook::Description);
    const int first = control->count();
    for (const PersonListEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, control);
        item->setData(Qt::UserRole, PersonData(entry.person));
        if (checkList) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    const int chosen = PreselectedPersonEntry(entries, remembered);
    if (chosen >= 0)
        control->setCurrentRow(first + chosen);
}
