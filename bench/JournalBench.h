#pragma once
// The start and end of a benchmark program over the journal bases: an offscreen application, a
// temporary root folder with empty journal, plan and cash report files, fill() to fill them, then the
// benchmarks named on the command line.
#include "TestRoot.h"

#include "payments/Journal.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

inline int RunJournalBenchmarks(int argc, char** argv, void (*fill)())
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StartTestRoot();
    RegisterStorageRecordClasses();
    RegisterPaymentsModule();
    for (const char* name : {"Dziennik Formika.dat", "Plan Formika.dat", "Raport kasowy.dat"}) {
        QFile empty(DataFolder() + QString::fromUtf8(name));
        if (empty.open(QIODevice::WriteOnly))
            empty.write(QByteArray(6, '\0'));
    }
    fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseAllBases();
    EndTestRoot();
    return 0;
}
