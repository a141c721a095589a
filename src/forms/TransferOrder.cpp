#include "forms/TransferOrder.h"

#include "forms/BankForms.h"
#include "forms/PrintDispatcher.h"
#include "forms/TransferChecks.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TransferExport.h"
#include "platform/Messages.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "text/MarkupEscape.h"

namespace {
NewTransferWindow& Window()
{
    static NewTransferWindow window;
    return window;
}

JournalEntryData EntryData(const TransferOrder& o, bool notPrinted)
{
    const PaymentPrintData& p = o.payment;
    JournalEntryData d;
    d.kind = p.kind;
    d.issuer = &p.issuer;
    d.recipient = &p.recipient;
    d.title = p.title;
    d.amount = p.amount;
    d.date = p.date;
    d.elixir = CurrentPrintSettings().elixir;
    d.cash = p.cash;
    d.toPlan = o.planOnly;
    d.printAmount = p.printAmount;
    d.printDate = p.printDate;
    d.notPrinted = notPrinted;
    return d;
}

}  // namespace

QString RecipientAddressBlock(const TDane& r)
{
    QString block;
    const QString place = (r.Kod + ' ' + r.Miasto).trimmed();
    for (const QString& line : {r.ImieNazwisko, r.Nazwa, r.Adres, place})
        block += "<PROC=\"65%\">" + EscapeMarkup(line) + "<br>";
    return block;
}

TransferResult CompleteTransfer(const TransferOrder& order)
{
    const PaymentPrintData& p = order.payment;
    if (p.title.trimmed().isEmpty())
        RaiseUserError("Musisz podać tytuł płatności!\r\nMoże to być numer faktury, określenie zobowiązania itd.");
    TransferResult result;
    const bool electronic = order.elixirO || order.videoTel;
    if (order.planOnly || electronic) {
        // Nothing is printed: the files are written first, the entry recorded only when all were.
        RequireJournalRoom(order.planOnly);
        const TDziennikItem entry = EntryOfPayment(order.payment);  // what the files get, not yet recorded
        if (order.elixirO && !ExportElixirO(entry))
            return result;
        if (order.videoTel && !ExportVideoTel(entry))
            return result;
        result.entry = AddJournalEntry(EntryData(order, true));
        result.success = result.entry != nullptr;
        return result;
    }
    CheckTransferForPrint(p);
    RequireJournalRoom(false);
    PaymentPrintData printed = p;
    if (order.addressOnTop) {
        printed.kind = 26;  // the vertical form has the room above its confirmations
        printed.extraText = RecipientAddressBlock(p.recipient);
    }
    if (!CanPrintDocumentOfKind(printed.kind))
        RaiseUserError("Ten rodzaj formularza nie jest jeszcze dostępny.\r\nWybierz jeden z gotowych formularzy.");
    const bool ok = PrintDocumentOfKind(printed);
    result.previewed = PreviewMode();
    if (!ok || !JobPrinted() || PreviewMode())
        return result;
    TransferOrder recorded = order;
    recorded.payment.kind = printed.kind;
    result.entry = AddJournalEntry(EntryData(recorded, false));
    result.success = result.entry != nullptr;
    return result;
}

void SetNewTransferWindow(NewTransferWindow window) { Window() = std::move(window); }
bool CanOpenNewTransfer() { return bool(Window()); }
bool OpenNewTransfer() { return Window() ? Window()(nullptr) : false; }

bool OpenNewTransferWith(const tZunItem* payer, const tZunItem* recipient, const QString& title, Money amount,
                         double date)
{
    if (!Window())
        return false;
    const NewTransferPrefill prefill{payer, recipient, title, amount, date};
    return Window()(&prefill);
}
