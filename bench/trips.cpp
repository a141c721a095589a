// The trip list window with a trip base of 5,000 trips: opening it (the grid, its column widths,
// the summary) and refreshing it, as the user sees it, offscreen.
#include "TestRoot.h"

#include "storage/BaseKinds.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "trips/TDelegacja.h"
#include "trips/TripBase.h"
#include "trips/TripList.h"
#include "trips/ui/TeModulRavavurev.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {
constexpr int kTrips = 5000;

void FillTripBase()
{
    CloseAllBases();
    QFile empty(DataFolder() + "Rivazedur.dat");
    empty.open(QIODevice::WriteOnly);
    empty.write(QByteArray(6, '\0'));
    empty.close();
    tZunList& base = TripBase();
    for (int i = 0; i < kTrips; ++i) {
        auto trip = std::make_unique<TDelegacja>();
        trip->SetNumer(QString("DEL/%1/2024").arg(i + 1));
        trip->SetDataWystawienia(45000 + i % 300);
        trip->SetTerminOd(45001 + i % 300);
        trip->SetTerminDo(45003 + i % 300);
        trip->Pracownik.ImieNazwisko = QString("Grzegorz Brzęczyszczykiewicz-Żółkiewski %1").arg(i);
        trip->SetStanowisko("specjalista ds. zaopatrzenia i logistyki");
        trip->SetMiejsceDelegowania("Szczebrzeszyn nad Wieprzem");
        trip->SetCelDelegowania("Szkolenie okresowe BHP dla kadry kierowniczej");
        trip->SetZaliczkaWnioskowana(Money::FromGrosze(50000 + i));
        trip->SetZaliczkaUdzielona(Money::FromGrosze(50000 + i));
        trip->SetRozliczona(i % 3 == 0);
        trip->SetDiety(Money::FromGrosze(12000));
        trip->SetRazem(Money::FromGrosze(42000 + i));
        trip->SetDoZwrotu(Money::FromGrosze(8000));
        base.Add(std::move(trip));
    }
}

void BM_OpenTripList(benchmark::State& state)
{
    FillTripBase();
    for (auto _ : state) {
        TeModulRavavurev window;
        benchmark::DoNotOptimize(window.Summary());
    }
    state.counters["trips"] = kTrips;
}

void BM_RefreshTripList(benchmark::State& state)
{
    FillTripBase();
    TeModulRavavurev window;
    window.SelectRow(kTrips / 2);
    for (auto _ : state)
        window.RefreshTripList();
    state.counters["trips"] = kTrips;
}

// The cells alone: what the grid's text costs apart from the widgets.
void BM_TripListCells(benchmark::State& state)
{
    FillTripBase();
    const QList<const TDelegacja*> trips = TripListOrder(false);
    for (auto _ : state)
        for (int k = 0; k < trips.size(); ++k)
            benchmark::DoNotOptimize(TripListCells(*trips[k], k + 1));
}

BENCHMARK(BM_OpenTripList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshTripList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TripListCells)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterTripsModule();
    StartTestRoot();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CloseAllBases();
    EndTestRoot();
    return 0;
}
