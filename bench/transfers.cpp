// The transfers window with a full journal and a long plan: 32,767 journal entries (the most a base
// file holds, nine in ten of them payments) and 2,000 planned transfers. The window is made, shown
// and painted once per iteration, as the database editor opens it.
#include "JournalBench.h"

#include "forms/ui/TeModulPrzelewy.h"
#include "forms/ui/TransferListModel.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/TransferList.h"
#include "platform/Clock.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {
const char* const kNames[] = {"Jan Kowalski", "Anna Nowak", "Zakład Energetyczny S.A.", "Urząd Skarbowy Kraków",
                              "Poczta Polska", "Piotr Wiśniewski", "ABC sp. z o.o.", "abc Sp. z o.o."};
const int kKinds[] = {26, 27, 28, 22, 0, 3, 25, 36, 40, 45};  // the last one is a trip order

std::shared_ptr<TDziennikItem> Entry(int k, double first)
{
    auto entry = std::make_shared<TDziennikItem>();
    entry->SetKind(kKinds[k % std::size(kKinds)]);
    entry->Issuer.Nazwa = "Biuro Rachunkowe Lipa sp. z o.o.";
    entry->Issuer.Miasto = "Warszawa";
    entry->Issuer.Konto = "61 1090 1014 0000 0712 1981 2874";
    entry->Recipient.Nazwa = QString::fromUtf8(kNames[k % std::size(kNames)]);
    entry->Recipient.Miasto = QString::fromUtf8("Kraków");
    entry->Recipient.Konto = "27 1140 2004 0000 3002 0135 5387";
    entry->SetTitle(QString("czynsz za lokal biurowy przy ulicy Długiej, faktura %1/2024").arg(k));
    entry->SetAmount(Money::FromGrosze(k * 137 % 500000));
    entry->SetDocDate(first + k % 365);
    entry->SetConfirmed(k % 3 == 0);
    return entry;
}

void FillBases()
{
    const double first = DayNumber(QDate(2023, 3, 1));
    tZunList& journal = JournalBase();
    for (int k = 0; k < kShortListLimit; ++k)
        journal.Add(Entry(k, first));
    journal.Save();
    tZunList& plan = PlanBase();
    for (int k = 0; k < 2000; ++k)
        plan.Add(Entry(k, first + 365));
    plan.Save();
}

void BM_OpenTransfersWindow(benchmark::State& state)
{
    for (auto _ : state) {
        TeModulPrzelewy window;
        window.show();
        QApplication::processEvents();  // lays out and paints the first page of the list
        benchmark::DoNotOptimize(window.Model().rowCount());
        window.reject();
    }
    state.counters["journal"] = JournalBase().Count();
    state.counters["plan"] = PlanBase().Count();
}
BENCHMARK(BM_OpenTransfersWindow)->Unit(benchmark::kMillisecond);

// One rebuild of the list: 0 the printed ones, 1 all of both bases, 2 all grouped by recipient and
// sorted, 3 all with a recipient filter and a date range.
void BM_ListTransfers(benchmark::State& state)
{
    TransferListOptions o;
    o.state = state.range(0) == 0 ? TransferState::Printed : TransferState::All;
    if (state.range(0) == 2) {
        o.groupPanel = true;
        o.groupBy = 1;
        o.sortGroups = true;
    }
    if (state.range(0) == 3) {
        o.contentPanel = true;
        o.recipient = "kowal";
        o.datePanel = true;
        o.from = DayNumber(QDate(2023, 6, 1));
        o.to = DayNumber(QDate(2023, 12, 31));
    }
    int rows = 0;
    for (auto _ : state) {
        const TransferListing listing = ListTransfers(JournalBase(), PlanBase(), o);
        rows = int(listing.rows.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListTransfers)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) { return RunJournalBenchmarks(argc, argv, FillBases); }
