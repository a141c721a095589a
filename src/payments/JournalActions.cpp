#include "payments/JournalActions.h"

#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonBases.h"
#include "persons/PersonTexts.h"
#include "platform/Messages.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/MarkupHtml.h"

#include <QHash>
#include <QList>

namespace {
PaymentEntryEditor& PaymentEditor()
{
    static PaymentEntryEditor editor;
    return editor;
}

QHash<int, JournalReprinter>& Reprinters()
{
    static QHash<int, JournalReprinter> reprinters;
    return reprinters;
}

JournalPersonPicker& PersonPicker()
{
    static JournalPersonPicker picker;
    return picker;
}

// Kinds printed again by modules of their own (payments, bulk list, cash slips, notes, foreign
// transfers, payment orders): without their printer there is nothing to do.
bool AwaitsPrinter(int kind) { return IsPaymentKind(kind) || kind == kKindBulkList || (kind >= 7 && kind <= 8)
                                      || kind == 11 || kind == 12 || (kind >= 30 && kind <= 32); }

void RequirePayment(const TDziennikItem* entry)
{
    if (!entry)
        RaiseUserError("Brak elementu do zaznaczenia");
    if (!entry->IsPaymentKind())
        RaiseUserError("To nie jest przelew");
}

// The pick list over the users or the contractors base.
std::optional<TDane> PickFromPersonBase(bool users, const TDane& current)
{
    tZunList* base = users ? UsersBase() : ContractorsBase();
    if (!base || base->Count() == 0)
        RaiseUserError(users ? "Baza użytkowników jest pusta!" : "Baza kontrahentów jest pusta!");
    QList<const tZunItem*> persons;
    QStringList lines;
    int preselect = -1;
    for (int i = 0; i < base->Count(); ++i) {
        const auto* person = base->GetAs<tZunItem>(i);
        if (!person)
            continue;
        if (preselect < 0 && DaneOf(*person).SameAs(current))
            preselect = int(persons.size());
        persons.append(person);
        lines.append(ListDescription(*person) + "<hr>");
    }
    const int chosen = PickFromList(lines, users ? "Użytkownicy" : "Kontrahenci",
                                    users ? "Wybierz wystawcę" : "Wybierz odbiorcę", preselect);
    if (chosen < 0 || chosen >= persons.size())
        return std::nullopt;
    return DaneOf(*persons[chosen]);
}
}  // namespace

void DeleteJournalEntry(TDziennikItem* entry)
{
    if (!entry)
        return;
    tZunList& journal = JournalBase();
    const int index = journal.IndexOf(entry);
    if (index < 0)
        return;
    journal.Delete(index);
    journal.Save();
}

bool SaveJournalEntry(TDziennikItem* entry)
{
    bool ok = true;
    for (tZunList* base : {&JournalBase(), &PlanBase(), &CashReportBase()})
        if (entry && base->IndexOf(entry) >= 0)
            ok = base->Save() && ok;
    return ok;
}

void MarkEntryOnBulkList(TDziennikItem* entry)
{
    RequirePayment(entry);
    entry->SetWasOnBulkList(true);
    SaveJournalEntry(entry);
    const QString sentence = "Zaznaczyłem, że przelew był na zbiorówce.";
    WarnTwoPart("*" + sentence, sentence + "\r\n" + MarkupPlainText(entry->Description()).trimmed());
}

void SetPaymentEntryEditor(PaymentEntryEditor editor) { PaymentEditor() = std::move(editor); }
bool HasPaymentEntryEditor() { return bool(PaymentEditor()); }

bool EditPaymentEntry(TDziennikItem* entry)
{
    RequirePayment(entry);
    if (!PaymentEditor() || !PaymentEditor()(*entry))
        return false;
    SaveJournalEntry(entry);
    return true;
}

void RegisterJournalReprinter(int kind, JournalReprinter reprinter) { Reprinters()[kind] = std::move(reprinter); }
void UnregisterJournalReprinter(int kind) { Reprinters().remove(kind); }

bool CanReprintEntry(const TDziennikItem* entry)
{
    return entry && (Reprinters().contains(entry->Kind()) || !AwaitsPrinter(entry->Kind()));
}

void ReprintEntry(TDziennikItem* entry)
{
    if (!entry)
        RaiseUserError("Zaznacz jakiś druk na liście.");
    const int kind = entry->Kind();
    if (const auto found = Reprinters().constFind(kind); found != Reprinters().constEnd()) {
        found.value()(*entry);
        return;
    }
    if (kind == kKindInvoice)
        RaiseUserError("Powtórne drukowanie faktury możliwe jest w Rejestrze sprzedaży lub w wykazie wystawionych "
                       "faktur.");
    RaiseUserError("Dla tego rodzaju druku funkcja ponawiania wydruku nie jest dostępna.");
}

void SetJournalPersonPicker(JournalPersonPicker picker) { PersonPicker() = std::move(picker); }

std::optional<TDane> PickJournalPerson(bool users, const TDane& current)
{
    return PersonPicker() ? PersonPicker()(users, current) : PickFromPersonBase(users, current);
}
