#include "payments/Journal.h"

#include "payments/JournalArchive.h"
#include "payments/SlipBooks.h"
#include "payments/TDziennikItem.h"
#include "persons/TDane.h"
#include "platform/Errors.h"
#include "platform/FaultPoint.h"
#include "platform/Messages.h"
#include "printing/PrintJob.h"
#include "storage/BaseKinds.h"
#include "storage/BaseChange.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QList>
#include <optional>

namespace {
constexpr int kPickTransferLimit = 300;

struct LastEntry {
    TDziennikItem* entry = nullptr;
    tZunList* home = nullptr;  // the journal or the plan, where it was added
};

LastEntry& Last()
{
    static LastEntry last;
    return last;
}

tZunList& BaseOfKind(int kind)
{
    if (tZunList* opened = FindOpenBase(kind))
        return *opened;
    RegisterPaymentsModule();
    std::unique_ptr<tZunList> base = MakeBaseList(kind);
    base->OpenBase(kind);
    return *KeepBase(std::move(base));
}


void CopyBlock(QByteArray& target, const QByteArray* source, int size)
{
    if (source)
        target = source->leftJustified(size, '\0', true);
}
}  // namespace

void RegisterPaymentsModule()
{
    static const int observer = AddItemRemovalObserver([](tZunList& list, ZunPersistent* item) {
        LastEntry& last = Last();
        if (item == last.entry && &list == last.home)
            last = {};
    });
    Q_UNUSED(observer);
    RegisterJournalArchiveFiles();
    if (!IsRecordClassRegistered(TDziennikItem::kTypeNumber))
        RegisterRecordClass(TDziennikItem::kTypeNumber, "TDziennikItem",
                            [] { return std::make_unique<TDziennikItem>(); }, true);
}

tZunList& JournalBase() { return BaseOfKind(kJournalBaseKind); }
tZunList& PlanBase() { return BaseOfKind(kPlanBaseKind); }
tZunList& CashReportBase() { return BaseOfKind(kCashReportBaseKind); }

TDziennikItem* EntryForChange(const TDziennikItem* entry)
{
    TDziennikItem* editable = nullptr;
    if (entry)
        for (tZunList* base : {&JournalBase(), &PlanBase(), &CashReportBase()})
            if (TDziennikItem* held = base->EditableAs(entry))
                editable = held;
    return editable;
}

TDziennikItem* LastJournalEntry() { return Last().entry; }

void RequireJournalRoom(bool toPlan)
{
    tZunList& base = toPlan ? PlanBase() : JournalBase();
    try {
        base.RequireRoomFor(1);
    } catch (const ZunError& full) {
        // A full journal offers its archive where the program can show it; the print goes on once
        // there is room.
        if (toPlan ||
            !OfferJournalArchiveWhenFull(WithoutMarkers(full.Text())))
            throw;
        base.RequireRoomFor(1);
    }
}

TDziennikItem* AddJournalEntry(const JournalEntryData& data)
{
    // A document only previewed is not recorded; a planned one was never meant to be printed yet, so
    // whatever the last print job was does not concern it.
    if (PreviewMode() && !data.toPlan && !data.notPrinted)
        return nullptr;
    tZunList& home = data.toPlan ? PlanBase() : JournalBase();
    const bool slip = IsCashSlipKind(data.kind & 0xFF);
    // One writer at a time, on top of what another program recorded meanwhile.
    BaseChange change({&home, slip ? &CashReportBase() : nullptr});
    home.RequireRoomFor(1);
    if (slip)
        CashReportBase().RequireRoomFor(1);

    auto entry = std::make_shared<TDziennikItem>();
    entry->SetKind(data.kind);
    if (data.issuer)
        entry->Issuer = *data.issuer;
    if (data.recipient)
        entry->Recipient = *data.recipient;
    CopyBlock(entry->PaymentBlock, data.paymentBlock, TDziennikItem::kPaymentBlockSize);
    CopyBlock(entry->SlipBlock, data.slipBlock, TDziennikItem::kSlipBlockSize);
    if (!data.recipient && data.paymentBlock)
        entry->Recipient.id = "ZUS";
    entry->SetTitle(data.title);
    entry->SetNumber(data.number);
    entry->SetAmount(data.amount);
    entry->SetDocDate(data.date);
    entry->SetElixir(data.elixir);
    entry->SetCash(data.cash);
    entry->SetPrintAmount(data.printAmount);
    entry->SetPrintDate(data.printDate);

    TDziennikItem* added = entry.get();
    std::optional<SlipRecording> recording;
    if (slip) {
        recording.emplace();
        CashReportBase().Add(entry);
    }
    home.Insert(0, std::move(entry));
    Last() = {added, &home};

    // A document the bases could not keep is not reported as recorded.
    const bool cashSaved = !slip || CashReportBase().Save();
    FaultPoint("journal-cash-report-saved");
    if (!home.Save() || !cashSaved)
        RaiseUserError("Nie udało się zapisać wpisu w " + QString(slip ? "dzienniku i raporcie kasowym" : "dzienniku") +
                       ": " + added->Number() + " " + added->Title() + "\r\n" + LastStorageError());
    return added;
}

TDziennikItem* AddJournalEntry(int kind, const TDane* issuer, const TDane* recipient, const QByteArray* paymentBlock,
                               const QByteArray* slipBlock, const QString& title, const QString& number, Money amount,
                               double date, bool elixir, bool cash, bool toPlan, bool printAmount, bool printDate)
{
    return AddJournalEntry(JournalEntryData{kind, issuer, recipient, paymentBlock, slipBlock, title, number, amount,
                                            date, elixir, cash, toPlan, printAmount, printDate});
}

TDziennikItem* AddJournalEntryForPersons(int kind, const tZunItem* issuer, const tZunItem* recipient,
                                         const QByteArray* paymentBlock, const QByteArray* slipBlock,
                                         const QString& title, const QString& number, Money amount, double date,
                                         bool elixir, bool cash, bool printAmount, bool printDate)
{
    const TDane issuerData = issuer ? DaneOf(*issuer) : TDane();
    const TDane recipientData = recipient ? DaneOf(*recipient) : TDane();
    return AddJournalEntry(kind, issuer ? &issuerData : nullptr, recipient ? &recipientData : nullptr, paymentBlock,
                           slipBlock, title, number, amount, date, elixir, cash, false, printAmount, printDate);
}

TDziennikItem* AddJournalEntryByValue(int kind, const TDane* issuer, const TDane* recipient, const QString& title,
                                      const QString& number, Money amount, double date)
{
    return AddJournalEntry(kind, issuer, recipient, nullptr, nullptr, title, number, amount, date, false, true, false,
                           !amount.IsZero(), date != 0);
}

TDziennikItem* RecordReprintedPayment(TDziennikItem& entry)
{
    tZunList& journal = JournalBase();
    tZunList& plan = PlanBase();
    if (journal.IndexOf(&entry) >= 0)
        return &entry;  // printed again from the journal: it is there already
    journal.RequireRoomFor(1);
    const int planned = plan.IndexOf(&entry);
    if (planned >= 0) {
        journal.Insert(0, plan.Take(planned));
        if (Last().entry == &entry)
            Last().home = &journal;
        plan.Save();
        journal.Save();
        return &entry;
    }
    auto copy = std::make_shared<TDziennikItem>();
    copy->AssignFrom(&entry);
    TDziennikItem* added = copy.get();
    journal.Insert(0, std::move(copy));
    journal.Save();
    return added;
}

TDziennikItem* PickTransfer(const QString& prompt)
{
    tZunList& journal = JournalBase();
    QList<const TDziennikItem*> transfers;
    QStringList lines;
    for (int i = 0; i < journal.Count() && transfers.size() <= kPickTransferLimit; ++i) {
        const auto* entry = journal.ViewAs<TDziennikItem>(i);
        if (!entry || !entry->IsPaymentKind())
            continue;
        transfers.append(entry);
        lines.append(entry->Description() + "<hr>");
    }
    const int chosen = PickFromList(lines, "Wybierz przelew", prompt, -1);
    if (chosen < 0 || chosen >= transfers.size())
        RaiseUserError("Nie wybrałeś przelewu!");
    return EntryForChange(transfers[chosen]);
}
