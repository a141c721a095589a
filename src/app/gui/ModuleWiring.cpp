// How the modules meet in the program: their parts in the start-up and at the end, the windows the
// launcher opens, and the hooks through which a lower module reaches a window of a higher one.
#include "ModuleWiring.h"
#include "backup/BackupSettings.h"
#include "backup/LargeCopy.h"
#include "backup/Restore.h"
#include "persons/MergeBase.h"
#include "backup/ui/BackupWindows.h"
#include "forms/TaxPaymentOrder.h"
#include "forms/TransferOrder.h"
#include "forms/ui/PaymentWindows.h"
#include "forms/ui/TeNowyPrzelewZUS.h"
#include "payments/JournalArchive.h"
#include "payments/Journal.h"
#include "payments/SlipBooks.h"
#include "payments/LateInterest.h"
#include "payments/PaymentWizardHooks.h"
#include "payments/TDziennikItem.h"
#include "payments/ui/JournalWindows.h"
#include "payments/ui/TeDziennikFormika.h"
#include "persons/PersonBases.h"
#include "persons/PersonSources.h"
#include "persons/PersonsModule.h"
#include "persons/ShippedBanks.h"
#include "persons/ui/DatabaseEditorActions.h"
#include "persons/ui/PersonBaseWindows.h"
#include "persons/ui/PersonWindows.h"
#include "persons/ui/TeDane.h"
#include "persons/ui/TeDaneTabela.h"
#include "persons/ui/TeImportzDbf.h"
#include "persons/ui/TeModulBazyDanych.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/RootFolder.h"
#include "printing/PrintEngine.h"
#include "printing/TableDocument.h"
#include "printing/ui/PrintWindows.h"
#include "printing/ui/TeDrukowanieKopert.h"
#include "printing/ui/TeNowaStronaADresowa.h"
#include "printing/ui/TeZunPrinterDialog.h"
#include "reports/ui/ReportWindows.h"
#include "reports/ui/TeRaporty.h"
#include "shell/FamilyPrograms.h"
#include "shell/LauncherActions.h"
#include "shell/LauncherMenu.h"
#include "shell/ProgramEnd.h"
#include "shell/Startup.h"
#include "shell/ui/ProgramIcon.h"
#include "shell/ui/QtDialogSeam.h"
#include "shell/ui/TeDm_Splash.h"
#include "shell/ui/TeMain.h"
#include "shell/ui/ZunApplication.h"
#include "storage/DataSet.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"
#include "text/ui/AccessKeys.h"
#include "text/ui/WindowFit.h"
#include "trips/TripBase.h"
#include "trips/ui/TeModulRavavurev.h"
#include "trips/ui/TeNowaDelegacja.h"
#include "trips/ui/TripActions.h"
#include "payments/ui/PaymentReprints.h"
#include "payments/ui/TeNowaZbiorowka.h"
#include "payments/ui/TeNoweKasowe.h"
#include "forms/ui/TripPaymentWindows.h"
#include "forms/ui/TeModulPrzelewy.h"
#include "forms/ui/TeZamowFormularze.h"
#include "online/AutoUpdate.h"
#include "online/TripRates.h"
#include "online/ui/OnlineWindows.h"
#include "shell/ProgramIdentity.h"
#include "shell/RunningPrograms.h"

#include <QApplication>

namespace {
// The modules' parts in the start-up and at the end, in their order.
void AddModules()
{
    AddStartupModule("rekordy", RegisterStorageRecordClasses, StartupPhase::Register);
    AddStartupModule("osoby i instytucje", RegisterPersonsModule, StartupPhase::Register);
    AddStartupModule("delegacje", RegisterTripsModule, StartupPhase::Register);
    AddStartupModule("kursy NBP", [] { InstallNbpRatesForTrips(); }, StartupPhase::Register);
    AddStartupModule("dziennik", RegisterPaymentsModule, StartupPhase::Register);
    AddStartupModule("zestaw danych", InitDataSets, StartupPhase::Register);
    AddStartupModule("kopie zapasowe", LoadBackupSettings, StartupPhase::Register);
    AddStartupModule("bazy danych", OpenStartupBases, StartupPhase::OpenBases);
    // A move to the journal's archives that a crash interrupted is completed; a slip whose recording
    // a crash interrupted is put into the base that lacks it.
    AddStartupModule("archiwum dziennika", [] { MendJournalArchives(); }, StartupPhase::OpenBases);
    AddStartupModule("dokumenty kasowe", MendSlipBooksAfterInterruption, StartupPhase::OpenBases);
    AddStartupModule("banki", [] { FillBranchListIfEmpty(); }, StartupPhase::OpenBases);
    AddStartupModule("drukowanie", StartPrintEngine, StartupPhase::OpenBases);
    AddStartupModule("odsetki", [] { ShowStatus("Odczytuję stawki odsetek..."); LoadInterestRates(); },
                     StartupPhase::OpenBases);
    // Once a day a nearly full journal says so and offers its archive.
    AddStartupModule("dziennik prawie pełny", NoticeJournalFilling, StartupPhase::OpenBases);
    AddShutdownModule("drukowanie", StopPrintEngine);
    AddShutdownModule("odsetki", SaveInterestRates);
    AddShutdownModule("kopie zapasowe", StoreBackupSettings);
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
    RegisterLauncherAction(launcher::kNewZusPayment, [] { OpenNewZusPayment(); });
    RegisterLauncherAction(launcher::kNewTaxPayment, [] { OpenNewTaxPayment(); });
    SetZusPaymentWizard(OpenNewZusPayment);  // the transfers window starts them too
    SetTaxPaymentWizard(OpenNewTaxPayment);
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
            if (const auto* entry = journal->ViewAs<TDziennikItem>(k))
                persons << (issuers ? entry->Issuer : entry->Recipient);
        return persons;
    });
    SetPersonTablePrinter([](const QAbstractItemModel& grid) {
        TableDocument table;
        GridToRows(grid, table.Rows);
        table.HeaderRowInCaptionFont = true;
        PrintTableDocument(table, "Dane");
    });
    RegisterLauncherAction(launcher::kBackupOptions, [] { ShowBackupOptions(0); });
    RegisterLauncherAction(launcher::kSwitchDataSet, [] { UseOtherDataSet(); });
    RegisterLauncherAction(launcher::kJournal, [] { ShowJournal(); });
    InstallJournalWindows();
    RegisterLauncherAction(launcher::kReports, [] { OpenReports(); });
    InstallReportWindows();  // the trip list's "Raporty..." and the spreadsheets of the lists
    RegisterLauncherAction(launcher::kNewKP, [] { OpenNewSlip(false); });
    RegisterLauncherAction(launcher::kNewKW, [] { OpenNewSlip(true); });
    RegisterLauncherAction(launcher::kBulkList, [] { OpenNewBulkList(); });
    InstallTripPaymentWindows();
    InstallSlipAndBulkListReprints();
    SetDatabaseEditorAction(DatabaseEditorAction::JournalWindow, [](int) { ShowJournal(); });
    SetDatabaseEditorAction(DatabaseEditorAction::TransfersWindow, [](int) { OpenTransfersWindow(); });
    RegisterLauncherAction(launcher::kOrderForms, [] { OpenFormsOrder(); });
}

// Data sets and restores reach the launcher's caption and the end of the program.
void WireBackups()
{
    InstallBackupWindows();
    SetProgramEndAfterRestore([] { EndProgram(0); });
    SetDataSetHooks({[] { return OtherFamilyProgramsRunning(false, true); },
                     [](const QString& caption) {
                         for (QWidget* w : QApplication::topLevelWidgets()) {
                             if (qobject_cast<TeMain*>(w))
                                 w->setWindowTitle(caption);
                         }
                     },
                     {}});
    // The database editor's backup and data-set actions, and merging a base out of a backup.
    SetDatabaseEditorAction(DatabaseEditorAction::BackupOptions, [](int) { ShowBackupOptions(0); });
    SetDatabaseEditorAction(DatabaseEditorAction::MakeBackup, [](int) { MakeBackupFromDatabaseEditor(); });
    SetDatabaseEditorAction(DatabaseEditorAction::UseOtherDataSet, [](int) { UseOtherDataSet(); });
    SetDatabaseEditorAction(DatabaseEditorAction::DisableDataSet, [](int) { DisableDataSet(); });
    SetDatabaseEditorAction(DatabaseEditorAction::UseEmptyDataSet, [](int) { UseEmptyDataSet(); });
    SetCabinetBaseExtractor(ExtractBaseForMerge);
}

// Mail: persons from dBase files, envelopes and address pages.
void WirePostal()
{
    RegisterLauncherAction(launcher::kImportDbf, [] { ImportPersonsFromDbf(kContractorsKind); });
    SetDatabaseEditorAction(DatabaseEditorAction::DbfImport, [](int kind) { ImportPersonsFromDbf(kind); });
    RegisterLauncherAction(launcher::kEnvelopes, [] { OpenEnvelopeDialog(nullptr, nullptr); });
    RegisterLauncherAction(launcher::kAddressPage, [] { OpenAddressPageWizard(); });
}

// The online services: the update of data files and the technical-contact message.
void WireOnline()
{
    RegisterLauncherAction(launcher::kUpdate, [] {
        AutoUpdate(kFamilyKey, {[] { return OtherFamilyProgramsRunning(false, true); }, [] {
                                    QStringList lines;
                                    for (const RunningProgram& program : RunningPrograms())
                                        lines << (program.path.isEmpty() ? program.name : program.path);
                                    lines.removeDuplicates();
                                    lines.sort(Qt::CaseInsensitive);
                                    return lines;
                                }});
    });
    RegisterLauncherAction(launcher::kTechnicalContact, [] {
        const ProgramIdentity identity;
        TechnicalContact(identity.DisplayName, {identity.DisplayName, identity.Version, identity.Comments});
    });
}
}  // namespace

void InstallModuleWindows()
{
    InstallWindowFitting();
    InstallAccessKeys();
    InstallPersonWindows();
    InstallTransferWindows();
    InstallPersonBaseWindows();
}

void WireModules()
{
    WireLauncher();
    WireBackups();
    WirePostal();
    WireOnline();
    AddModules();
}
