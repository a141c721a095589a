#include "persons/PersonPicking.h"

#include "persons/PersonBases.h"
#include "persons/PersonEditing.h"
#include "persons/PersonLists.h"
#include "persons/PersonTexts.h"
#include "persons/ShortenText.h"
#include "platform/Messages.h"
#include "platform/ProgramState.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/MarkupEscape.h"
#include "text/MarkupHtml.h"

namespace {
using F = tZunItem::Field;

PersonPickerWindow& PickerWindow()
{
    static PersonPickerWindow window;
    return window;
}

PersonBaseOpener& BaseOpener()
{
    static PersonBaseOpener opener;
    return opener;
}

QString E(const tZunItem& p, F field) { return EscapeMarkup(p.Value(field)); }

// "<b>id:</b> name, firm" in at most two lines of at most 50 characters.
QString NameCell(const tZunItem& p)
{
    QString text = QString("<b>%1:</b> %2, %3</b>").arg(E(p, F::Id), E(p, F::ImieNazwisko), E(p, F::Firma));
    text.replace("\r\n", ", ").replace('\n', ", ").replace('\r', ", ");
    text = ShortenText(text, 50);
    if (MarkupPlainText(text).size() > 25) {
        const int blank = int(text.lastIndexOf(' ', 24));
        if (blank >= 0)
            text.replace(blank, 1, "<br>");
    }
    return text + "</b></b>";
}

// The current person of a base (the users' or the contractors'), if any.
tZunItem* CurrentOf(const tZunList& base)
{
    if (&base == UsersBase())
        return CurrentUser();
    if (&base == ContractorsBase())
        return CurrentContractor();
    return nullptr;
}
}  // namespace

tZunItem* DefaultPerson(tZunList* base, bool orFirst)
{
    if (!base)
        return nullptr;
    const tZunItem* first = nullptr;
    for (int i = 0; i < base->Count(); ++i) {
        const auto* person = base->ViewAs<tZunItem>(i);
        if (!person)
            continue;
        if (person->Default)
            return base->EditableAs(person);
        if (!first)
            first = person;
    }
    return orFirst ? base->EditableAs(first) : nullptr;
}

PersonPicker::PersonPicker(tZunList& base, tZunItem* chosen, const QString& caption)
    : base_(base), chosen_(chosen), caption_(caption)
{
    Rebuild();
}

QString PersonPicker::WindowCaption() const { return "Wybierz:  " + caption_ + "..."; }

QStringList PersonPicker::HeaderCells()
{
    return {"lp<br>skrót</b>", "NIP<br>REGON</b>", "imię i nazwisko<br>firma</b>", "adres<br>kod i miejscowość</b>"};
}

void PersonPicker::SetFilter(const QString& text)
{
    filter_ = text;
    Rebuild();
}

void PersonPicker::Rebuild()
{
    rows_.clear();
    base_.RemoveEmptySlots();
    for (int i = 0; i < base_.Count(); ++i) {
        const auto* person = base_.ViewAs<tZunItem>(i);
        if (person && (filter_.isEmpty() || ListDescription(*person).contains(filter_, Qt::CaseInsensitive)))
            rows_ << person;
    }
    if (chosen_ && base_.IndexOf(chosen_) < 0)
        chosen_ = nullptr;
}

QStringList PersonPicker::RowCells(int row) const
{
    if (row < 0 || row >= rows_.size())
        return {QString(), QString(), QString(), QString()};
    const tZunItem& p = *rows_[row];
    return {QString("%1<br>%2</b>").arg(row + 1).arg(QString()),
            QString("%1<br>%2</b>").arg(E(p, F::NIP), E(p, F::Regon)), NameCell(p),
            QString("%1<br>%2 <b>%3</b>").arg(E(p, F::Adres), E(p, F::Kod), E(p, F::Miasto))};
}

bool PersonPicker::IsDefaultRow(int row) const { return row >= 0 && row < rows_.size() && rows_[row]->Default; }

int PersonPicker::ChosenRow() const { return chosen_ ? int(rows_.indexOf(chosen_)) : -1; }

void PersonPicker::Choose(int row) { chosen_ = row >= 0 && row < rows_.size() ? base_.EditableAs(rows_[row]) : nullptr; }

QString PersonPicker::StatusText(int row) const
{
    const int inBase = chosen_ ? base_.IndexOf(chosen_) + 1 : 0;
    return QString("element %1 z %2 (w bazie: %3 z %4)").arg(row + 1).arg(rows_.size()).arg(inBase).arg(base_.Count());
}

QString PersonPicker::ChosenBlock() const { return chosen_ ? PersonBlock(DaneOf(*chosen_), false, true, true) : QString(); }

void PersonPicker::Sort(int key)
{
    SortPersons(base_, key);
    base_.Save();
    Rebuild();
}

bool PersonPicker::Add(std::unique_ptr<tZunItem> person)
{
    if (!person)
        return false;
    tZunItem* added = person.get();
    if (!AppendPersonAndSave(base_, std::move(person)))
        return false;
    if (!filter_.isEmpty() && !ListDescription(*added).contains(filter_, Qt::CaseInsensitive))
        filter_.clear();
    chosen_ = added;
    Rebuild();
    return true;
}

tZunItem* PersonPicker::Accept(int row)
{
    Choose(row);
    return chosen_;
}

void PersonPicker::Cancel() const { RaiseUserError(caption_ + ": Nic nie wybrano!"); }

void SetPersonPickerWindow(PersonPickerWindow window) { PickerWindow() = std::move(window); }
void SetPersonBaseOpener(PersonBaseOpener opener) { BaseOpener() = std::move(opener); }
bool CanOpenPersonBase() { return bool(BaseOpener()); }

bool OpenPersonBaseWindow(tZunList* base, const QString& caption)
{
    return base && BaseOpener() ? BaseOpener()(base, caption) : false;
}

tZunItem* PickPerson(tZunList* base, tZunItem* preselected, const QString& caption)
{
    if (!base)
        return nullptr;
    if (base->Count() == 0 && CanOpenPersonBase()) {
        OpenPersonBaseWindow(base, caption);
        return nullptr;
    }
    if (!PickerWindow())
        return nullptr;
    tZunItem* chosen = preselected && base->IndexOf(preselected) >= 0 ? preselected : CurrentOf(*base);
    if (!chosen)
        chosen = DefaultPerson(base, true);
    PersonPicker picker(*base, chosen, caption);
    if (!PickerWindow()(picker))
        picker.Cancel();
    return picker.Chosen();
}

tZunItem* PickUser()
{
    tZunItem* person = PickPerson(UsersBase(), CurrentUser(), "Użytkownicy");
    if (person)
        SetCurrentUser(person);
    return person;
}

tZunItem* PickContractor()
{
    tZunItem* person = PickPerson(ContractorsBase(), CurrentContractor(), "Kontrahenci");
    if (person)
        SetCurrentContractor(person);
    return person;
}

tZunItem* RequireUser()
{
    tZunItem* person = CurrentUser();
    if (!person)
        person = PickUser();
    if (!person)
        RaiseUserError("Musisz wybrać użytkownika!");
    return person;
}

tZunItem* RequireContractor()
{
    tZunItem* person = PickContractorEveryTime() ? nullptr : CurrentContractor();
    if (!person)
        person = PickContractor();
    if (!person)
        RaiseUserError("Musisz wybrać kontrahenta!");
    return person;
}
