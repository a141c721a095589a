#include "persons/ui/PersonDialogs.h"

#include "persons/PersonBases.h"
#include "persons/PersonEditing.h"
#include "persons/ui/TeEdycjaDanych.h"
#include "persons/ui/TeEdycjaDanychSkarbowych.h"
#include "platform/Messages.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QLineEdit>

namespace {
// The item mode of the person dialog on item; true on OK, with the item then holding the values.
bool RunItemDialog(tZunItem& item, bool isNew, QWidget* parent)
{
    TeEdycjaDanych dialog(TeEdycjaDanych::Mode::Item, isNew, parent);
    dialog.Load(DaneOf(item), &item);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    TDane dane = dialog.Dane();
    if (dane.id.isEmpty())
        dane.id = ShortIdOf(dane.Nazwa);  // as it would be derived when the base is read again
    SetSettings(item, dialog.Settings());
    SetDane(item, dane);
    return true;
}

bool RunRecordDialog(TDane& record, TeEdycjaDanych::Mode mode, bool isNew, QWidget* parent)
{
    TeEdycjaDanych dialog(mode, isNew, parent);
    dialog.Load(record);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const TDane typed = dialog.Dane();
    if (mode == TeEdycjaDanych::Mode::NewRecord) {
        // The hidden fields keep what the record had.
        for (const auto& [title, member] : TDane::Fields())
            if (dialog.Field(member) && !dialog.Field(member)->isHidden())
                record.*member = typed.*member;
        return true;
    }
    record = typed;
    return true;
}

bool AddNew(tZunList* base, void (*makeCurrent)(tZunItem*), QWidget* parent)
{
    if (!base)
        return false;
    std::unique_ptr<tZunItem> person = NewPerson(parent);
    tZunItem* added = person.get();
    if (!person || !AppendPersonAndSave(*base, std::move(person)))
        return false;
    makeCurrent(added);
    return true;
}
}  // namespace

bool EditPerson(tZunItem* item, QWidget* parent)
{
    if (!item || !RunItemDialog(*item, false, parent))
        return false;
    SaveBaseOfPerson(item);
    return true;
}

std::unique_ptr<tZunItem> NewPerson(QWidget* parent)
{
    auto item = std::make_unique<tZunItem>();
    return RunItemDialog(*item, true, parent) ? std::move(item) : nullptr;
}

bool NewUser(QWidget* parent) { return AddNew(UsersBase(), SetCurrentUser, parent); }
bool NewContractor(QWidget* parent) { return AddNew(ContractorsBase(), SetCurrentContractor, parent); }

bool EditPersonRecord(TDane& record, QWidget* parent)
{
    return RunRecordDialog(record, TeEdycjaDanych::Mode::Record, false, parent);
}

bool NewPersonRecord(TDane& record, QWidget* parent)
{
    return RunRecordDialog(record, TeEdycjaDanych::Mode::NewRecord, true, parent);
}

void EditTaxData(tZunItem* item, QWidget* parent)
{
    if (!item)
        RaiseInternalError("AFK41: Brak elementu.");
    TeEdycjaDanychSkarbowych dialog(parent);
    dialog.Load(SkarboweOf(*item));
    if (dialog.exec() != QDialog::Accepted)
        RaiseUserError("Nic nie zostało zmienione.");
    StoreTaxData(*item, dialog.Dane());
}
