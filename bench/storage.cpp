// Loading and saving bases of realistic size, each beside a plain read and a plain
// write-and-flush of the same bytes, so the overhead of the record format shows as a ratio.
#include "platform/RootFolder.h"
#include "storage/GenericItem.h"
#include "storage/RecordClasses.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {
const char* const kNames[] = {"Jan Kowalski", "Anna Nowak", "Piotr Wiśniewski", "Katarzyna Wójcik",
                              "Tomasz Kamiński", "Małgorzata Lewandowska", "Paweł Zieliński", "Ewa Szymańska"};
const char* const kCities[] = {"Kraków", "Warszawa", "Łódź", "Wrocław", "Poznań", "Gdańsk", "Szczecin", "Lublin"};
const char* const kStreets[] = {"ul. Długa 12", "ul. Krótka 3/5", "al. Jerozolimskie 101", "ul. Źródlana 7"};

// Returns entry k % size as UTF-8 text. PICK supplies the size through std::size, so it only works
// on real arrays, not on pointers.
QString Pick(const char* const* list, int size, int k) { return QString::fromUtf8(list[k % size]); }
#define PICK(list, k) Pick(list, int(std::size(list)), k)

// Each field is derived from k. The city uses k / 3, so it changes only every three records; for
// example, k = 10 gives index 3, which is Wrocław. The amount c[0] is multiplied in 64 bits.
void FillGeneric(TzunGenericItem& item, int k)
{
    item.G.s[0] = PICK(kNames, k);
    item.G.s[1] = PICK(kCities, k / 3);
    item.G.s[2] = QString("Delegacja nr %1/2024").arg(k);
    item.G.s[3] = "Szkolenie BHP";
    item.G.i[0] = k;
    item.G.i[1] = k % 12 + 1;
    item.G.c[0] = qint64(k) * 12345;
    item.G.c[1] = 300000;
    item.G.b[0] = k % 2;
    item.G.d[0] = 45000 + k % 365;
    item.G.d[1] = 45001.5 + k % 365;
}

// Picks the record type by kind. "generic" gives 32,767 TzunGenericItem, "big" gives 32,767
// tZunBigItem with the B fields added, and any other kind gives 10,000 tZunItem with the person
// fields set. All three types go through FillGeneric, which takes a TzunGenericItem reference.
std::unique_ptr<tZunList> MakeBase(const QString& kind)
{
    auto list = std::make_unique<tZunList>();
    if (kind == "generic") {
        for (int k = 0; k < 32767; ++k) {
            auto item = std::make_unique<TzunGenericItem>();
            FillGeneric(*item, k);
            list->Add(std::move(item));
        }
    } else if (kind == "big") {
        for (int k = 0; k < 32767; ++k) {
            auto item = std::make_unique<tZunBigItem>();
            FillGeneric(*item, k);
            item->B.s[0] = PICK(kStreets, k);
            item->B.s[1] = "pociąg osobowy";
            item->B.c[0] = 5220;
            item->B.d[0] = 45002 + k % 365;
            list->Add(std::move(item));
        }
    } else {
        for (int k = 0; k < 10000; ++k) {
            auto item = std::make_unique<tZunItem>();
            FillGeneric(*item, k);
            item->SetValue(tZunItem::Id, QString("os%1").arg(k));
            item->SetValue(tZunItem::Nazwa, PICK(kNames, k));
            item->SetValue(tZunItem::ImieNazwisko, PICK(kNames, k));
            item->SetValue(tZunItem::Adres, PICK(kStreets, k));
            item->SetValue(tZunItem::AdresWysylki, PICK(kStreets, k));
            item->SetValue(tZunItem::Kod, "30-001");
            item->SetValue(tZunItem::Miasto, PICK(kCities, k));
            item->SetValue(tZunItem::MiastoWysylki, PICK(kCities, k));
            item->SetValue(tZunItem::Konto, "61 1090 1014 0000 0712 1981 2874");
            item->SetValue(tZunItem::NIP, "526-000-12-46");
            item->SetValue(tZunItem::PEsel, "44051401458");
            item->SetValue(tZunItem::Dowod, "ABC123456");
            item->SetValue(tZunItem::Telefon, "12 345 67 89");
            list->Add(std::move(item));
        }
    }
    return list;
}

// Holds the temporary root for the whole run. Its constructor points the root folder at it and
// registers the record classes before any base is made.
struct World {
    QTemporaryDir dir;
    World()
    {
        SetRootFolder(dir.path());
        RegisterStorageRecordClasses();
    }
};

World& TheWorld()
{
    // Built on the first call only, so the setup happens once.
    static World world;
    return world;
}

// Gives the path <root>/dane/<kind>.dat.
QString BasePathFor(const QString& kind) { return TheWorld().dir.path() + "/dane/" + kind + ".dat"; }

// One saved base per kind, kept for the whole run.
tZunList& SavedBase(const QString& kind)
{
    // Keyed by kind. The first request builds the base and saves it to disk; later requests reuse
    // the same in-memory list and file.
    static std::map<QString, std::unique_ptr<tZunList>> bases;
    auto& base = bases[kind];
    if (!base) {
        // Makes sure the root folder and record classes are set up before MakeBase runs.
        TheWorld();
        base = MakeBase(kind);
        base->SaveToFile(BasePathFor(kind), false);
    }
    return *base;
}

void BM_Load(benchmark::State& state, const char* kind)
{
    const QString path = BasePathFor(kind);
    // Calling SavedBase before the loop makes sure the file exists, and keeps building and saving
    // it out of the timing.
    const qint64 size = SavedBase(kind).FileSize;
    for (auto _ : state) {
        auto list = std::make_unique<tZunList>();
        if (!list->LoadFromFile(path, false))
            state.SkipWithError("load failed");
        // Using the item count keeps the load from being optimised away.
        benchmark::DoNotOptimize(list->ItemCountInMemory());
        // Freeing the records is not part of loading them.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_PlainRead(benchmark::State& state, const char* kind)
{
    const QString path = BasePathFor(kind);
    const qint64 size = SavedBase(kind).FileSize;
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_Save(benchmark::State& state, const char* kind)
{
    // Record 0 is changed through TzunGenericItem, which fits all three kinds. round % 2 switches
    // between "zmiana 1" and "zmiana 0", so every save has a real change of the same length.
    tZunList& base = SavedBase(kind);
    const QString path = BasePathFor(kind);
    qint64 round = 0;
    for (auto _ : state) {
        // One record changed, then the whole chain: concurrent-writer check, small copy, shrink
        // check, attribute check, write to a temporary file, flush to disk, rename.
        base.GetAs<TzunGenericItem>(0)->G.s[10] = QString("zmiana %1").arg(++round % 2);
        if (!base.SaveToFile(path, true))
            state.SkipWithError("save failed");
    }
    // Uses the file size after the last save.
    state.SetBytesProcessed(state.iterations() * base.FileSize);
}

void BM_PlainWrite(benchmark::State& state, const char* kind)
{
    tZunList& base = SavedBase(kind);
    QFile source(BasePathFor(kind));
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    // Writes to a separate ".plain" file, so the base file read by BM_Load and BM_PlainRead stays
    // unchanged.
    const QString path = BasePathFor(kind) + ".plain";
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.flush();
        // Forces the bytes to disk, so the timing can be compared with the save chain's own flush.
        fsync(f.handle());
    }
    state.SetBytesProcessed(state.iterations() * base.FileSize);
}
}  // namespace

// For each kind, registers a plain read, a load, a plain write and a save. The kind becomes both
// the name suffix and, through #kind, the string argument.
#define STORAGE_BENCH(kind)                                                                \
    BENCHMARK_CAPTURE(BM_PlainRead, kind, #kind)->Unit(benchmark::kMillisecond);          \
    BENCHMARK_CAPTURE(BM_Load, kind, #kind)->Unit(benchmark::kMillisecond);               \
    BENCHMARK_CAPTURE(BM_PlainWrite, kind, #kind)->Unit(benchmark::kMillisecond);         \
    BENCHMARK_CAPTURE(BM_Save, kind, #kind)->Unit(benchmark::kMillisecond)

STORAGE_BENCH(generic);
STORAGE_BENCH(big);
STORAGE_BENCH(persons);

// Supplies main, which only runs the benchmarks; the root folder is set up lazily through TheWorld
// on the first SavedBase call.
BENCHMARK_MAIN();
