// The program with a large office (vendrola-cli generate --office large), each figure beside a
// baseline of the same run: the start-up until the launcher is shown against the start-up with
// empty bases; SaveAllBases after one change against a plain write-and-flush of the bytes that
// change must write; the journal and trip windows and the journal printout with the large bases
// against the same with empty ones (or a plain PDF of the same lines); reading a base against a
// plain read of its file. Offscreen, with the clock at 15 March 2024, where the office's data end.
#include "ModuleWiring.h"

#include "payments/Journal.h"
#include "payments/JournalListing.h"
#include "payments/JournalPrint.h"
#include "payments/ui/JournalModel.h"
#include "payments/ui/TeDziennikFormika.h"
#include "persons/PersonBases.h"
#include "persons/PersonsModule.h"
#include "storage/RecordClasses.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/RootFolder.h"
#include "printing/PrintJob.h"
#include "printing/ui/PrintWindows.h"
#include "reports/ui/TeRaporty.h"
#include "shell/LauncherActions.h"
#include "shell/Startup.h"
#include "shell/ui/TeMain.h"
#include "shell/ui/ZunApplication.h"
#include "storage/ZunItem.h"
#include "payments/TDziennikItem.h"
#include "storage/BaseKinds.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "trips/TDelegacja.h"
#include "trips/TripBase.h"
#include "trips/ui/TeModulRavavurev.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {
QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}
QString EmptyRoot() { return Folder().filePath("pusty"); }
QString LargeRoot() { return Folder().filePath("duzy"); }

void UseRoot(const QString& root)
{
    CloseAllBases();
    ForgetRegistryStores();
    SetRootFolder(root);
    ForgetBasePaths();
}

// The program's start as main() runs it, up to the launcher on screen; the end is not timed.
void StartProgram(benchmark::State& state, const QString& root)
{
    UseRoot(root);
    for (auto _ : state) {
        Startup startup({});
        if (!startup.Run()) {
            state.SkipWithError("the start-up ended early");
            break;
        }
        {
            TeMain launcher;
            launcher.show();
            QApplication::processEvents();
            state.PauseTiming();
        }
        startup.Finish();
        state.ResumeTiming();
    }
}
void BM_StartupEmptyBases(benchmark::State& state) { StartProgram(state, EmptyRoot()); }
void BM_StartupLargeOffice(benchmark::State& state) { StartProgram(state, LargeRoot()); }
BENCHMARK(BM_StartupEmptyBases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupLargeOffice)->Unit(benchmark::kMillisecond);

// The large office opened as at start-up, for the benchmarks below; fresh opens it again, so that
// no base is read yet (bases are read on first use).
void OpenLargeOffice(bool fresh = false)
{
    if (!fresh && FindOpenBase(kJournalBaseKind) && RootFolder() == QDir(LargeRoot()).absolutePath())
        return;
    UseRoot(LargeRoot());
    RegisterStorageRecordClasses();
    RegisterPersonsModule();
    RegisterTripsModule();
    RegisterPaymentsModule();
    OpenStartupBases();
}

tZunList& BaseOf(int kind) { return *FindOpenBase(kind); }

// One change as a window makes it: a trip's remark or a contractor's phone, the same length every time.
void ChangeOne(int kind, qint64 round)
{
    const QString text = QString("zmiana %1").arg(round % 10);
    if (kind == kJournalBaseKind)
        JournalBase().GetAs<TDziennikItem>(100)->SetTitle(text);
    else if (kind == 33)
        TripBase().GetAs<TDelegacja>(2500)->SetUwagi(text);
    else
        BaseOf(kind).GetAs<tZunItem>(5000)->SetValue(tZunItem::Telefon, text);
}

// state.range(1): 0 a session that has read only the base it changes; 1 one whose windows listed
// every record of every base (viewed) and whose editors opened 20 records of each, saved once since;
// 2 one that handed out every record of every base for change, saved once since, so that every
// record must be written anew to be found unchanged.
void BM_SaveAllBasesAfterOneChange(benchmark::State& state)
{
    OpenLargeOffice(true);
    const int kind = int(state.range(0));
    if (state.range(1) > 0) {
        for (tZunList* base : OpenBases())
            for (int k = 0; k < base->Count(); ++k)
                if (state.range(1) == 2 || k % qMax(1, base->Count() / 20) == 0)
                    base->Get(k);
                else
                    base->View(k);
        SaveAllBases();  // the first save after reading: what the session saved before the change
    }
    qint64 round = 0;
    for (auto _ : state) {
        ChangeOne(kind, ++round);
        if (!SaveAllBases())
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * BaseOf(kind).FileSize);
}

void BM_PlainWriteOfChangedBase(benchmark::State& state)
{
    OpenLargeOffice();
    QFile source(BaseOf(int(state.range(0))).FileName);
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    const QString path = Folder().filePath("plain.dat");
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.flush();
        fsync(f.handle());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
// Kinds: 33 trips, 2 contractors, 1 journal.
BENCHMARK(BM_PlainWriteOfChangedBase)->Arg(33)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllBasesAfterOneChange)
    ->Args({33, 0})->Args({2, 0})->Args({1, 0})->Args({33, 1})->Args({2, 1})->Args({1, 1})
    ->Args({33, 2})->Args({2, 2})->Args({1, 2})
    ->Unit(benchmark::kMillisecond);

// Empties a base for a baseline without touching its file; puts the records back at the end.
class EmptiedBase {
public:
    explicit EmptiedBase(tZunList& base) : base_(base)
    {
        while (base_.Count() > 0)
            held_.push_back(base_.Take(base_.Count() - 1));
    }
    ~EmptiedBase()
    {
        while (!held_.empty()) {
            base_.Add(std::move(held_.back()));
            held_.pop_back();
        }
    }

private:
    tZunList& base_;
    std::vector<tZunList::Item> held_;
};

void OpenJournalWindow(benchmark::State& state)
{
    for (auto _ : state) {
        TeDziennikFormika window;
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Model().rowCount());
        window.reject();
    }
}
void BM_OpenJournalWindowEmpty(benchmark::State& state)
{
    OpenLargeOffice();
    EmptiedBase empty(JournalBase());
    OpenJournalWindow(state);
}
void BM_OpenJournalWindowLarge(benchmark::State& state)
{
    OpenLargeOffice();
    OpenJournalWindow(state);
    state.counters["entries"] = JournalBase().Count();
}
BENCHMARK(BM_OpenJournalWindowEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenJournalWindowLarge)->Unit(benchmark::kMillisecond);

// Filtering the whole journal (every year): /0 by dates only, /1 with a person's name typed in.
void BM_FilterJournal(benchmark::State& state)
{
    OpenLargeOffice();
    JournalFilter filter;
    if (state.range(0))
        filter.inPersons = "kowal";
    int listed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(listed = int(ListJournal(JournalBase(), filter).entries.size()));
    state.counters["listed"] = listed;
}
BENCHMARK(BM_FilterJournal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void RefreshTripList(benchmark::State& state)
{
    TeModulRavavurev window;
    window.SelectRow(TripBase().Count() / 2);
    for (auto _ : state)
        window.RefreshTripList();
}
void BM_RefreshTripListEmpty(benchmark::State& state)
{
    OpenLargeOffice();
    EmptiedBase empty(TripBase());
    RefreshTripList(state);
}
void BM_RefreshTripListLarge(benchmark::State& state)
{
    OpenLargeOffice();
    RefreshTripList(state);
    state.counters["trips"] = TripBase().Count();
}
BENCHMARK(BM_RefreshTripListEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshTripListLarge)->Unit(benchmark::kMillisecond);

// The journal of the last year of the office (about 3,600 entries) printed as the window prints it,
// against the same cells drawn as plain lines on landscape pages.
JournalListing LastYear()
{
    JournalFilter filter;
    filter.from = DayNumber(QDate(2023, 3, 16));
    filter.to = DayNumber(QDate(2024, 3, 15));
    return ListJournal(JournalBase(), filter);
}

void BM_PrintJournalListToPdf(benchmark::State& state)
{
    OpenLargeOffice();
    const JournalListing listing = LastYear();
    for (auto _ : state) {
        PdfOutputScope pdf(Folder().filePath("dziennik.pdf"), true);
        PrintJournalList(listing, true);
    }
    state.counters["rows"] = listing.entries.size();
    state.counters["pages"] = LastJobPageCount();
}

void BM_PlainPdfOfSameLines(benchmark::State& state)
{
    OpenLargeOffice();
    const QList<QStringList> grid = JournalGrid(LastYear(), true);
    for (auto _ : state) {
        QPdfWriter writer(Folder().filePath("zwykly.pdf"));
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&writer);
        const int line = painter.fontMetrics().height();
        const int perPage = writer.height() / line - 1;
        int y = 0;
        for (int k = 0; k < grid.size(); ++k) {
            if (k > 0 && k % perPage == 0) {
                writer.newPage();
                y = 0;
            }
            painter.drawText(0, y += line, grid[k].join("  "));
        }
    }
    state.counters["rows"] = grid.size();
}
// The part of the journal list's print that is the document made of the listing (cells and mark-up).
void BM_JournalListDocument(benchmark::State& state)
{
    OpenLargeOffice();
    const JournalListing listing = LastYear();
    for (auto _ : state)
        benchmark::DoNotOptimize(JournalTableDocument(listing, true));
}
BENCHMARK(BM_PlainPdfOfSameLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalListDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintJournalListToPdf)->Unit(benchmark::kMillisecond);

// Reading a base file into records against a plain read of it: /2 contractors, /1 journal, /33 trips.
void BM_PlainReadOfBase(benchmark::State& state)
{
    OpenLargeOffice();
    const QString path = BaseOf(int(state.range(0))).FileName;
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// Records are decoded when first used: BM_LoadBase reads the file into the list, BM_LoadAndDecodeBase
// also decodes every record, as a window listing the whole base does.
void LoadBase(benchmark::State& state, bool decodeAll)
{
    OpenLargeOffice();
    const QString path = BaseOf(int(state.range(0))).FileName;
    for (auto _ : state) {
        auto list = std::make_unique<tZunList>();
        if (!list->LoadFromFile(path, false))
            state.SkipWithError("load failed");
        if (decodeAll)
            for (int k = 0; k < list->Count(); ++k)
                benchmark::DoNotOptimize(list->Get(k));
        state.PauseTiming();  // freeing the records is not part of reading them
        list.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
void BM_LoadBase(benchmark::State& state) { LoadBase(state, false); }
void BM_LoadAndDecodeBase(benchmark::State& state) { LoadBase(state, true); }
BENCHMARK(BM_PlainReadOfBase)->Arg(2)->Arg(1)->Arg(33)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBase)->Arg(2)->Arg(1)->Arg(33)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndDecodeBase)->Arg(2)->Arg(1)->Arg(33)->Unit(benchmark::kMillisecond);

// The reports window on the large office: opened as the program opens it (trip costs by employee
// over the clock's year), /1 with every base still unread (the first opening of a session reads
// the trip base), /0 with the bases read before; then recomputed over every year for each report.
void BM_OpenReportsWindowLarge(benchmark::State& state)
{
    OpenLargeOffice();
    for (auto _ : state) {
        if (state.range(0)) {
            state.PauseTiming();
            OpenLargeOffice(true);
            state.ResumeTiming();
        }
        TeRaporty window;
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Table()->rowCount());
        window.reject();
    }
    state.counters["trips"] = TripBase().Count();
}
BENCHMARK(BM_OpenReportsWindowLarge)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// /0 trip costs, /1 advances, /2 payments of the whole journal, by month over every year.
void BM_RecomputeReportsLarge(benchmark::State& state)
{
    OpenLargeOffice();
    TeRaporty window;
    window.findChild<QCheckBox*>("cbOkres")->setChecked(false);
    window.findChild<QComboBox*>("cbWedlug")->setCurrentIndex(1);
    window.findChild<QComboBox*>("cbRaport")->setCurrentIndex(int(state.range(0)));
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.Recompute();
        QApplication::processEvents();
    }
    state.counters["rows"] = window.Table()->rowCount();
    window.reject();
}
BENCHMARK(BM_RecomputeReportsLarge)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

bool Generate(const QString& root)
{
    QProcess cli;
    cli.start(VENDROLA_CLI, {"--root", root, "generate", "--office", "large"});
    return cli.waitForFinished(600000) && cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    InstallClock(std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 15), QTime(10, 30))));
    if (!Generate(LargeRoot())) {
        fprintf(stderr, "vendrola-cli generate failed\n");
        return 1;
    }
    SetRootFolder(EmptyRoot());
    // The program's wiring as main() makes it; no dialog seam, so any question is answered as if
    // nobody were there and nothing waits for a click.
    InstallPrintWindows();
    InstallModuleWindows();
    RegisterShellLauncherActions();
    RegisterShellWindows();
    WireModules();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseAllBases();
    InstallClock(nullptr);
    return 0;
}
