#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Data sets: one cabinet holding a copy of every ordinary base file. While a set is active, every
// SaveAllBases rewrites its cabinet; switching reads another cabinet back over the working files.

inline constexpr const char* kDataSetSection = "- Ścieżki";
inline constexpr const char* kDataSetValue = "Zestaw danych";
inline constexpr const char* kDataSetDefaultName = "Mój zestaw danych.zun";
inline constexpr const char* kDataSetFilter = "Zestawy danych zun (*.zun);;Kopie zapasowe CAB (*.cab)";

// What the data sets need from the windows above them; each may stay unset (CLI, tests).
struct DataSetHooks {
    std::function<bool()> otherProgramsRunning;          // true: the user would rather not go on
    std::function<void(const QString&)> setMainCaption;  // the launcher's caption
    std::function<void()> rebuildWindows;                // every list shows the new data
};
void SetDataSetHooks(DataSetHooks hooks);

// Reads the active set from the registry and installs the data-set step of SaveAllBases.
void InitDataSets();

QString ActiveDataSet();
// Makes the path the active set (remembered in the registry at once, so that a restart never
// writes the data of one set into another); true when the file exists. Sets the main caption.
bool SetActiveDataSet(const QString& path);
// The main window's caption: the application title, with the set's name once its file exists.
QString DataSetCaption();

// A cabinet of large backups ("zunKopia..."): it may be read as a data set but never becomes one.
bool IsBackupCabinetName(const QString& path);

// The data-set step of SaveAllBases: rewrites the active set's cabinet (temporary file, then
// rename) and remembers the active set. False when the cabinet could not be built.
bool WriteDataSet();
// The files a data set holds: the existing files of the opened ordinary bases.
QStringList DataSetFiles();

// True when the current data is safely in a data set and a switch may follow.
bool CloseDataSet();

struct DataSetRestore {
    int read = 0;      // bases restored and read back
    int missing = 0;   // bases the set lacked (emptied in memory, their files left alone)
    int failed = 0;    // bases restored whose new file could then not be read
};
// Restores every opened ordinary base from the cabinet, all or nothing (ReplaceFromCabinet.h):
// when any of its files fails, no base file is replaced, no base in memory changes and a
// user-facing error names the file and the reason. With confirm, a set with another number of
// files needs the user's consent. Raises a user-facing error for an empty or damaged cabinet.
DataSetRestore RestoreDataSet(const QString& path, bool confirm);
// RestoreDataSet with its questions and report; only once it has succeeded does the set become
// the active one (unless it is a large backup). True when any base was read.
bool OpenDataSet(const QString& path);

void UseOtherDataSet();
void DisableDataSet();
void UseEmptyDataSet();
