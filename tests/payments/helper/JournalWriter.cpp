// Stands in for a copy of the program that records a document in a data folder it shares with
// another copy: "JournalWriter FOLDER SIGNAL TITLE" reads the journal of FOLDER at once, says
// "gotowe", waits until the file SIGNAL exists and then records a letter titled TITLE, as a window
// does long after the bases were read. Its own settings come from VENDROLA_ROOT.
#include "payments/Journal.h"
#include "platform/Clock.h"
#include "platform/RootFolder.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "text/Money.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!InitRootFolder(args) || args.size() != 3)
        return 2;
    const QString folder = args[0];
    RegisterStorageRecordClasses();
    RegisterPaymentsModule();
    SetCommandLineTask(true);
    for (int kind : {kJournalBaseKind, kPlanBaseKind, kCashReportBaseKind}) {
        std::unique_ptr<tZunList> base = MakeBaseList(kind);
        QString path = folder + '/' + DefaultFileNameOfKind(kind);
        base->OpenBase(kind, path);
        KeepBase(std::move(base));
    }
    std::printf("gotowe %d\n", JournalBase().Count());
    std::fflush(stdout);
    while (!QFileInfo::exists(args[1]))
        QThread::msleep(1);
    constexpr int kLetterKind = 18;
    const bool recorded = AddJournalEntryByValue(kLetterKind, nullptr, nullptr, args[2], {}, Money(), TodayNumber());
    std::printf(recorded ? "zapisane\n" : "niezapisane\n");
    return recorded ? 0 : 1;
}
