// vendrola: the program with its windows.
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/RootFolder.h"
#include "shell/LauncherActions.h"
#include "shell/Startup.h"
#include "shell/ui/ProgramIcon.h"
#include "shell/ui/QtDialogSeam.h"
#include "shell/ui/TeDm_Splash.h"
#include "shell/ui/TeMain.h"
#include "shell/ui/ZunApplication.h"
#include "forms/TransferOrder.h"
#include "forms/ui/PaymentWindows.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "payments/ui/PaymentReprints.h"
#include "persons/PersonBases.h"
#include "persons/PersonSources.h"
#include "payments/ui/JournalWindows.h"
#include "payments/ui/TeNowaZbiorowka.h"
#include "payments/ui/TeNoweKasowe.h"
#include "forms/ui/TripPaymentWindows.h"
#include "payments/ui/TeDziennikFormika.h"
#include "persons/PersonsModule.h"
#include "persons/ShippedBanks.h"
#include "persons/ui/PersonBaseWindows.h"
#include "persons/ui/DatabaseEditorActions.h"
#include "persons/ui/PersonWindows.h"
#include "persons/ui/TeDane.h"
#include "persons/ui/TeDaneTabela.h"
#include "persons/ui/TeModulBazyDanych.h"
#include "printing/TableDocument.h"
#include "printing/PrintEngine.h"
#include "printing/ui/PrintWindows.h"
#include "printing/ui/TeZunPrinterDialog.h"
#include "shell/LauncherMenu.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "trips/TripBase.h"
#include "trips/ui/TeModulRavavurev.h"
#include "trips/ui/TeNowaDelegacja.h"
#include "trips/ui/TripActions.h"

#include <QLocale>

namespace {
// The modules' parts in the start-up and at the end, in their order.
void AddModules()
{
    AddStartupModule("rekordy", RegisterStorageRecordClasses, StartupPhase::Register);
    AddStartupModule("osoby i instytucje", RegisterPersonsModule, StartupPhase::Register);
    AddStartupModule("delegacje", RegisterTripsModule, StartupPhase::Register);
    AddStartupModule("dziennik", RegisterPaymentsModule, StartupPhase::Register);
    AddStartupModule("bazy danych", OpenStartupBases, StartupPhase::OpenBases);
    AddStartupModule("banki", [] { FillBranchListIfEmpty(); }, StartupPhase::OpenBases);
    AddStartupModule("drukowanie", StartPrintEngine, StartupPhase::OpenBases);
    AddShutdownModule("drukowanie", StopPrintEngine);
    AddShutdownModule("bazy danych", CloseAllBases);  // frees them; every change was saved at once
}

// The windows of the modules as the launcher opens them.
void WireLauncher()
{
    RegisterLauncherAction(launcher::kPrintSettings, [] { ShowPrintSettingsHub(); });
    RegisterLauncherAction(launcher::kPrintOptions, [] { ShowPrintOptions(); });
    RegisterLauncherAction(launcher::kSettleTrip, [] { SettleTripFromLauncher(); });
    RegisterLauncherAction(launcher::kCloneTrip, [] { CloneTrip(); });
    RegisterLauncherAction(launcher::kNewTransfer, [] { OpenNewTransfer(); });
    RegisterLauncherAction(launcher::kTripList, [] { OpenTripList(); });
    RegisterLauncherAction(launcher::kNewTrip, [] { NewTrip(); });
    RegisterLauncherAction(launcher::kDatabaseEditor, [] { OpenDatabaseEditor(); });
    RegisterLauncherAction(launcher::kUsers, [] { OpenPersonBase(UsersBase(), "Użytkownicy"); });
    RegisterLauncherAction(launcher::kContractors, [] { OpenPersonBase(ContractorsBase(), "Kontrahenci"); });
    // The database editor adds users from the issuers of the journal, contractors from its recipients.
    SetJournalPersonsSource([](bool issuers) {
        QList<TDane> persons;
        tZunList* journal = FindOpenBase(kJournalBaseKind);
        for (int k = journal ? journal->Count() - 1 : -1; k >= 0; --k)
            if (auto* entry = journal->GetAs<TDziennikItem>(k))
                persons << (issuers ? entry->Issuer : entry->Recipient);
        return persons;
    });
    SetPersonTablePrinter([](const QAbstractItemModel& grid) {
        TableDocument table;
        GridToRows(grid, table.Rows);
        table.HeaderRowInCaptionFont = true;
        PrintTableDocument(table, "Dane");
    });
    RegisterLauncherAction(launcher::kJournal, [] { ShowJournal(); });
    InstallJournalWindows();
    RegisterLauncherAction(launcher::kNewKP, [] { OpenNewSlip(false); });
    RegisterLauncherAction(launcher::kNewKW, [] { OpenNewSlip(true); });
    RegisterLauncherAction(launcher::kBulkList, [] { OpenNewBulkList(); });
    InstallTripPaymentWindows();
    InstallSlipAndBulkListReprints();
    SetDatabaseEditorAction(DatabaseEditorAction::JournalWindow, [](int) { ShowJournal(); });
}
}  // namespace

int main(int argc, char** argv)
{
    tZunApplication app(argc, argv);
    app.EndOnTerminationSignals();
    app.setApplicationName(kProgramName);
    app.setWindowIcon(ProgramIcon());
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QStringList args = app.arguments().mid(1);
    InitRootFolder(args);  // an unwritable root is reported by the first registry write

    InstallDialogs(std::make_shared<QtDialogSeam>(ChoosePrinterInteractively));
    InstallPrintWindows();
    InstallPersonWindows();
    InstallTransferWindows();
    InstallPersonBaseWindows();
    InstallProgress(std::make_shared<SplashProgress>());
    SetDefaultCursorRestorer([] { SetProgramCursor(0); });
    RegisterShellLauncherActions();
    RegisterShellWindows();
    WireLauncher();
    AddModules();

    Startup startup(args);
    app.SetStandardColours(startup.StandardColours());
    if (!startup.Run()) {
        startup.Finish();
        return startup.ExitCode();
    }
    int code = 0;
    {
        TeMain launcher;
        launcher.show();
        code = app.exec();
    }
    startup.Finish();
    InstallProgress(nullptr);
    InstallDialogs(nullptr);
    return code;
}
