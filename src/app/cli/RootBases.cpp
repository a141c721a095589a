#include "RootBases.h"

#include "CliCommand.h"

#include "payments/Journal.h"
#include "payments/JournalArchive.h"
#include "payments/SlipBooks.h"
#include "persons/PersonsModule.h"
#include "printing/PrintSettingsStore.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "trips/TripBase.h"

void OpenRootBases()
{
    static bool opened = false;
    if (opened)
        return;
    opened = true;
    RegisterStorageRecordClasses();
    RegisterPersonsModule();
    RegisterTripsModule();
    RegisterPaymentsModule();
    OpenStartupBases();
    LockBasesForThisRun();
    MendJournalArchives();
    MendSlipBooksAfterInterruption();
    LoadPrintSettings();
}
