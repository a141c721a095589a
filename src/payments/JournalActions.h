#pragma once
#include "persons/TDane.h"

#include <QString>
#include <functional>
#include <optional>

class TDziennikItem;

// What the journal window does to its entries. Every change reaches the files at once.

// Takes the entry out of the journal and saves the journal; nothing without an entry.
void DeleteJournalEntry(TDziennikItem* entry);
// Saves every journal base that holds the entry (journal, plan, cash report): after an edit.
bool SaveJournalEntry(TDziennikItem* entry);
// "Zaznacz, że ten przelew już był na zbiorówce": marks a payment entry, says so and saves it.
// Raises "Brak elementu do zaznaczenia" without an entry and "To nie jest przelew" for other kinds.
void MarkEntryOnBulkList(TDziennikItem* entry);

// The payment dialog that edits a payment entry in place; true when closed with "OK". The
// transfers module installs it; until then payment entries are not edited from the journal.
using PaymentEntryEditor = std::function<bool(TDziennikItem& entry)>;
void SetPaymentEntryEditor(PaymentEntryEditor editor);
bool HasPaymentEntryEditor();
// "Edytuj dane przelewu...": raises "Brak elementu do zaznaczenia" or "To nie jest przelew"; true
// when the payment dialog changed the entry (then saved).
bool EditPaymentEntry(TDziennikItem* entry);

// Printing an entry again ("Wydrukuj jeszcze raz..."). The module that prints a kind registers
// how it prints it again from the stored entry.
using JournalReprinter = std::function<void(TDziennikItem& entry)>;
void RegisterJournalReprinter(int kind, JournalReprinter reprinter);
void UnregisterJournalReprinter(int kind);
// Whether "Wydrukuj jeszcze raz..." has anything to do for the entry: a printer registered for its
// kind, or a kind that is never printed again (which answers with its message). A kind whose
// printer has not been installed yet (payments, bulk lists, cash slips, notes) has nothing.
bool CanReprintEntry(const TDziennikItem* entry);
// Raises "Zaznacz jakiś druk na liście." without an entry, the invoice message for kind 10 and
// "Dla tego rodzaju druku funkcja ponawiania wydruku nie jest dostępna." for kinds without a
// printer; otherwise prints the entry again (the journal stays as it is).
void ReprintEntry(TDziennikItem* entry);

// The person picker of the entry dialog's "zmień" links on the users (users) or the contractors,
// with the entry's person preselected when the base holds it. None when no person was chosen; the
// picker's own message when it is cancelled.
std::optional<TDane> PickJournalPerson(bool users, const TDane& current);
