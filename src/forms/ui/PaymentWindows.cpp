#include "forms/ui/PaymentWindows.h"

#include "forms/TaxPaymentOrder.h"
#include "forms/TransferOrder.h"
#include "forms/ui/TeEdytujPrzelew.h"
#include "forms/ui/TeNowyPrzelew.h"
#include "forms/ui/TeNowyPrzelewPodatki.h"
#include "forms/ui/TeOpcjePrzelewow.h"
#include "payments/DocumentKinds.h"
#include "forms/PrintDispatcher.h"
#include "payments/Journal.h"
#include "payments/JournalActions.h"
#include "payments/TDziennikItem.h"
#include "payments/ZusPaymentBlock.h"
#include "platform/Messages.h"
#include "printing/ui/PrintWindows.h"
#include "storage/ZunList.h"

#include <QApplication>

namespace {
// Transfers and tax payments (the dialog's page "Podatkowy"); the social-insurance payments have
// windows of their own.
bool IsTransferKind(int kind)
{
    return IsPaymentKind(kind) && kind != 3 && kind != 9 && kind != 13 && kind != 25;
}

// The copy the dialog works on; an empty one when no entry is given.
std::shared_ptr<TDziennikItem> CopyFor(const TDziennikItem* entry)
{
    if (entry && !IsTransferKind(entry->Kind()))
        RaiseUserError("TYlko klon!");
    auto copy = std::make_shared<TDziennikItem>();
    if (entry)
        copy->AssignFrom(entry);
    else
        copy->SetKind(26);
    return copy;
}

void SaveHolder(TDziennikItem* entry)
{
    for (tZunList* base : {&JournalBase(), &PlanBase()})
        if (base->IndexOf(entry) >= 0)
            base->Save();
}
}  // namespace

bool EditPayment(TDziennikItem* entry)
{
    if (!entry || !(IsTransferKind(entry->Kind()) || IsZusPaymentKind(entry->Kind())))
        RaiseUserError("TYlko przelew");
    TeEdytujPrzelew dialog(*entry, TeEdytujPrzelew::Mode::Edit, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    SaveHolder(entry);  // the correction reaches the file at once
    return true;
}

TDziennikItem* PlanSamePayment(const TDziennikItem* entry)
{
    std::shared_ptr<TDziennikItem> copy = CopyFor(entry);
    PlanBase().RequireRoomFor(1);
    TeEdytujPrzelew dialog(*copy, TeEdytujPrzelew::Mode::Plan, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    TDziennikItem* planned = copy.get();
    PlanBase().Add(std::move(copy));
    PlanBase().Save();
    return planned;
}

TDziennikItem* ClonePayment(const TDziennikItem* entry)
{
    std::shared_ptr<TDziennikItem> copy = CopyFor(entry);
    TeEdytujPrzelew dialog(*copy, TeEdytujPrzelew::Mode::Print, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The printed copy was recorded at the top of the journal by the print.
    return JournalBase().Count() > 0 ? JournalBase().GetAs<TDziennikItem>(0) : nullptr;
}

void CloneTransfer() { ClonePayment(PickTransfer("Który przelew chcesz sklonować?")); }

void InstallTransferWindows()
{
    SetNewTransferWindow([](const NewTransferPrefill* prefill) { return ShowNewTransfer(prefill); });
    SetTaxWizardWindow(ShowNewTaxPayment);
    SetPaymentEntryEditor([](TDziennikItem& entry) { return EditPayment(&entry); });
    RegisterStoredPaymentReprinters();
    SetTransferOptionsOpener([] {
        TeOpcjePrzelewow dialog(QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    });
}
