#pragma once
#include <functional>

// The windows and actions of modules above the persons that the database editor offers. The
// program installs those it has; a button whose action is not installed is disabled.
enum class DatabaseEditorAction {
    JournalWindow,    // "Edycja danych... »" of "Dziennik dokumentów"
    TransfersWindow,  // "Edycja danych... »" of "Plan przelewów"
    DbfImport,        // "Z pliku DBF... »" (the kind of the person base to import into)
    BackupOptions,    // "Kopie zapasowe... »"
    MakeBackup,       // "Zrób kopię zapasową"
    UseOtherDataSet,
    DisableDataSet,
    UseEmptyDataSet,
};
using DatabaseEditorRun = std::function<void(int kind)>;
void SetDatabaseEditorAction(DatabaseEditorAction which, DatabaseEditorRun run);
const DatabaseEditorRun& DatabaseEditorActionOf(DatabaseEditorAction which);
