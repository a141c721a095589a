// A small program for the crash-safety tests: it reads a base, adds records and saves it with the
// program's own save chain, and is killed there. "SaveHelper BASE STEP" stops itself with SIGKILL at
// the named step of the save; "SaveHelper BASE petla" saves again and again until it is killed from
// outside. The root folder comes from VENDROLA_ROOT, as for the program; the day is the tests' day.
#include "platform/Clock.h"
#include "platform/RootFolder.h"
#include "storage/GenericItem.h"
#include "storage/RecordClasses.h"
#include "storage/SafeFiles.h"
#include "storage/ZunList.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!InitRootFolder(args) || args.size() != 2) {
        std::fputs("Użycie: SaveHelper PLIK_BAZY (KROK|petla)\n", stderr);
        return 2;
    }
    const QString base = args[0];
    const QString step = args[1];
    const bool loop = step == "petla";
    // The tests' day, so that the small copy has the name the tests expect.
    InstallClock(std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 15), QTime(10, 30))));
    RegisterStorageRecordClasses();
    SetCommandLineTask(true);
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
