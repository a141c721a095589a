// A small program for the crash-safety tests: it reads a base, adds records and saves it with the
// program's own save chain, and is killed there. "SaveHelper BASE STEP" stops itself with SIGKILL at
// the named step of the save; "SaveHelper BASE petla" saves again and again until it is killed from
// outside. "SaveHelper BASE... pokolenia" saves every named base in turn, each save one generation
// newer than the one on the disk (see Generations.h), says "gotowe" once the bases are read and
// "BASE_INDEX GENERATION" after each save that completed, until it is killed from outside.
// The root folder comes from VENDROLA_ROOT, as for the program; the day is the tests' day.
#include "Generations.h"

#include "platform/Clock.h"
#include "platform/RootFolder.h"
#include "storage/GenericItem.h"
#include "storage/RecordClasses.h"
#include "storage/SafeFiles.h"
#include "storage/ZunList.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
void Say(const QString& line)
{
    std::fputs(qPrintable(line + "\n"), stdout);
    std::fflush(stdout);
}

int SaveGenerations(const QStringList& bases)
{
    std::vector<std::unique_ptr<tZunList>> lists;
    std::vector<int> generation;
    for (const QString& base : bases) {
        auto list = std::make_unique<tZunList>();
        if (!list->LoadFromFile(base, false) || generations::Of(*list) < 0) {
            std::fprintf(stderr, "Nie odczytałem bazy pokoleń %s\n", qPrintable(base));
            return 1;
        }
        generation.push_back(generations::Of(*list));
        lists.push_back(std::move(list));
    }
    Say("gotowe");
    for (;;) {
        for (size_t k = 0; k < lists.size(); ++k) {
            generations::Set(*lists[k], ++generation[k]);
            if (!lists[k]->SaveToFile(bases[int(k)], true)) {
                std::fprintf(stderr, "Zapis %s się nie udał: %s\n", qPrintable(bases[int(k)]),
                             qPrintable(LastStorageError()));
                return 1;
            }
            Say(QString("%1 %2").arg(k).arg(generation[k]));
        }
    }
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!InitRootFolder(args) || args.size() < 2) {
        std::fputs("Użycie: SaveHelper PLIK_BAZY (KROK|petla) lub SaveHelper PLIK_BAZY... pokolenia\n", stderr);
        return 2;
    }
    const QString step = args.takeLast();
    // The tests' day, so that the small copy has the name the tests expect.
    InstallClock(std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 15), QTime(10, 30))));
    RegisterStorageRecordClasses();
    SetCommandLineTask(true);
    if (step == "pokolenia")
        return SaveGenerations(args);
    if (args.size() != 1) {
        std::fputs("Użycie: SaveHelper PLIK_BAZY (KROK|petla)\n", stderr);
        return 2;
    }
    const QString base = args[0];
    const bool loop = step == "petla";
    tZunList list;
    list.LoadFromFile(base, false);
    if (!loop)
        SetSaveStepHook([step](const QString& reached) {
            if (reached == step)
                ::raise(SIGKILL);
        });
    int round = 0;
    do {
        // Each save grows the base a little, so that every version differs from the one before.
        for (int k = 0; k < 3 && list.Count() < kShortListLimit; ++k) {
            auto item = std::make_shared<TzunGenericItem>();
            item->G.s[0] = QString("runda %1 pozycja %2 ").arg(round).arg(k) + QString(150, 'x');
            list.Add(item);
        }
        if (!list.SaveToFile(base, true))
            return 1;
        ++round;
    } while (loop);
    return 0;
}
