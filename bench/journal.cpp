// The journal window with a full journal: 32,767 entries (the most a base file holds), every one
// dated in the window's starting range, so every entry is listed. The window is made, shown and
// painted once per iteration, as "Dziennik..." does it.
#include "JournalBench.h"

#include "payments/Journal.h"
#include "payments/JournalListing.h"
#include "payments/TDziennikItem.h"
#include "payments/ui/JournalModel.h"
#include "payments/ui/TeDziennikFormika.h"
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
                              "Poczta Polska", "Piotr Wiśniewski"};
const int kKinds[] = {0, 18, 45, 7, 8, 3, 10, 39, 36, 26};

// Runs once from RunJournalBenchmarks, after the empty base files are written and before any
// benchmark. It adds kShortListLimit entries to the journal base and saves them, so every
// benchmark below works on the same filled base.
void FillJournal()
{
    tZunList& journal = JournalBase();
    // Entry dates are first + k % 15, so they fall on 1 to 15 March 2024, the same span
    // BM_ListJournal filters on. For example, k = 17 gives first + 2, which is 3 March.
    const double first = DayNumber(QDate(2024, 3, 1));
    for (int k = 0; k < kShortListLimit; ++k) {
        auto entry = std::make_shared<TDziennikItem>();
        // Kinds and recipient names both cycle through their arrays by k modulo the array length,
        // so entry 7 gets the eighth kind and the second name.
        entry->SetKind(kKinds[k % std::size(kKinds)]);
        entry->Issuer.id = "FIRMA";
        entry->Issuer.Nazwa = "Biuro Rachunkowe Lipa sp. z o.o.";
        entry->Recipient.Nazwa = QString::fromUtf8(kNames[k % std::size(kNames)]);
        entry->Recipient.Miasto = "Kraków";
        entry->SetTitle(QString("czynsz za lokal biurowy, faktura %1/2024").arg(k));
        entry->SetNumber(QString::number(k));
        // The amount in grosze wraps below 500,000. For example, k = 4000 gives 548,000 % 500,000
        // = 48,000.
        entry->SetAmount(Money::FromGrosze(k * 137 % 500000));
        entry->SetDocDate(first + k % 15);
        journal.Add(std::move(entry));
    }
    // Writes the entries to the base file, which BM_LoadJournalBase later parses.
    journal.Save();
}

void BM_OpenJournalWindow(benchmark::State& state)
{
    for (auto _ : state) {
        TeDziennikFormika window;
        window.show();
        QApplication::processEvents();  // lays out and paints the first page of the list
        // Reading the row count keeps the model's work from being optimised away.
        benchmark::DoNotOptimize(window.Model().rowCount());
        // The window is closed here, before it is destroyed at the end of the iteration.
        window.reject();
    }
    state.counters["entries"] = JournalBase().Count();
}
BENCHMARK(BM_OpenJournalWindow)->Unit(benchmark::kMillisecond);

void BM_ListJournal(benchmark::State& state)
{
    JournalFilter filter;
    filter.from = DayNumber(QDate(2024, 3, 1));
    filter.to = DayNumber(QDate(2024, 3, 15));
    // Argument 1 adds the person filter on top of the dates; argument 0 filters by dates only.
    if (state.range(0))
        filter.inPersons = "kowal";
    for (auto _ : state)
        benchmark::DoNotOptimize(ListJournal(JournalBase(), filter).entries.size());
}
BENCHMARK(BM_ListJournal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadJournalBase(benchmark::State& state)
{
    // The file name is taken once. Each iteration parses into a fresh local list, so the shared
    // journal base is never changed.
    const QString file = JournalBase().FileName;
    for (auto _ : state) {
        tZunList list;
        QString error;
        benchmark::DoNotOptimize(list.ParseFile(file, &error));
    }
}
BENCHMARK(BM_LoadJournalBase)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) { return RunJournalBenchmarks(argc, argv, FillJournal); }
