/*
 * Carries out the journal window's commands on single entries: deleting, saving, marking a payment
 * as already on a bulk list, editing, printing again and picking a person. The payment editor and
 * the per-kind reprinters are held in function-local statics that other modules fill through the
 * Set and Register calls, so they can be installed at any time before the commands use them. Every
 * change is saved to each base that holds the entry.
 */
#include "payments/JournalActions.h"

#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonBases.h"
#include "persons/PersonPicking.h"
#include "platform/Messages.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/MarkupHtml.h"

#include <QHash>

namespace {
PaymentEntryEditor& PaymentEditor()
{
    // Empty until SetPaymentEntryEditor installs one, and both HasPaymentEntryEditor and
    // EditPaymentEntry test this emptiness.
    static PaymentEntryEditor editor;
    return editor;
}

QHash<int, JournalReprinter>& Reprinters()
{
    static QHash<int, JournalReprinter> reprinters;
    return reprinters;
}

// Kinds printed again by modules of their own (payments, bulk list, cash slips, notes, foreign
// transfers, payment orders): without their printer there is nothing to do.
bool AwaitsPrinter(int kind)
{
    // Any kind outside this set counts as one that is never printed again, so CanReprintEntry lets
    // it through and ReprintEntry answers it with its message.
    return IsPaymentKind(kind) || kind == kKindBulkList || kind == kKindKP || kind == kKindKW || kind == 11
           || kind == 12 || (kind >= 30 && kind <= 32);
}

void RequirePayment(const TDziennikItem* entry)
{
    // Each raise leaves the function, so the kind is read only from an entry that exists.
    if (!entry)
        RaiseUserError("Brak elementu do zaznaczenia");
    if (!entry->IsPaymentKind())
        RaiseUserError("To nie jest przelew");
}

}  // namespace

void DeleteJournalEntry(TDziennikItem* entry)
{
    if (!entry)
        return;
    tZunList& journal = JournalBase();
    // Only the journal is searched, so an entry held by the plan or the cash report alone is left
    // there, and nothing is saved.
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
    // Both a missing editor and a dialog closed without "OK" return false, and the entry is not
    // saved.
    if (!PaymentEditor() || !PaymentEditor()(*entry))
        return false;
    SaveJournalEntry(entry);
    return true;
}

void RegisterJournalReprinter(int kind, JournalReprinter reprinter) { Reprinters()[kind] = std::move(reprinter); }
void UnregisterJournalReprinter(int kind) { Reprinters().remove(kind); }

bool CanReprintEntry(const TDziennikItem* entry)
{
    // A payment kind whose module has not registered a printer gives false. A kind outside
    // AwaitsPrinter gives true even without a printer, so that ReprintEntry can show its refusal
    // message.
    return entry && (Reprinters().contains(entry->Kind()) || !AwaitsPrinter(entry->Kind()));
}

void ReprintEntry(TDziennikItem* entry)
{
    if (!entry)
        RaiseUserError("Zaznacz jakiś druk na liście.");
    const int kind = entry->Kind();
    // A registered printer takes precedence over both messages below.
    if (const auto found = Reprinters().constFind(kind); found != Reprinters().constEnd()) {
        found.value()(*entry);
        return;
    }
    if (kind == kKindInvoice)
        RaiseUserError("Powtórne drukowanie faktury możliwe jest w Rejestrze sprzedaży lub w wykazie wystawionych "
                       "faktur.");
    RaiseUserError("Dla tego rodzaju druku funkcja ponawiania wydruku nie jest dostępna.");
}

std::optional<TDane> PickJournalPerson(bool users, const TDane& current)
{
    tZunList* base = users ? UsersBase() : ContractorsBase();
    tZunItem* preselected = nullptr;
    // The base may be null, and then the loop does not run and nothing is preselected. The scan
    // stops at the first person whose data matches the current one.
    for (int i = 0; base && i < base->Count() && !preselected; ++i)
        if (const auto* person = base->ViewAs<tZunItem>(i); person && DaneOf(*person).SameAs(current))
            preselected = base->EditableAs(person);
    const tZunItem* chosen = PickPerson(base, preselected, users ? "Użytkownicy" : "Kontrahenci");
    if (!chosen)
        return std::nullopt;
    return DaneOf(*chosen);
}
