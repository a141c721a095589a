#pragma once
#include <QString>
#include <functional>

class tZunList;
struct DatabaseTab;

// Merging another file of a base (another copy of "Użytkownicy.dat" and the like) into the base:
// records equal to one already there are skipped as duplicates, records of another class and empty
// slots are skipped and counted, and nothing is merged when the file cannot be read whole.

struct MergeOutcome {
    bool merged = false;  // false: the user declined
    int before = 0;
    int after = 0;
    int duplicates = 0;
    int skipped = 0;      // records of another class and empty slots
    QString message;      // the final report
};

// Reads the file and merges it into the base. Raises user-facing errors for the base's own file
// (canonical paths compared), a backup cabinet (".cab", ".zun"), a file that cannot be read, an
// empty file and a file of other records; with ask, asks first. The caller saves.
MergeOutcome MergeBaseFile(tZunList& base, const DatabaseTab& tab, const QString& file, bool ask);

// The whole editor action: the open dialog, the merge, SaveAllBases and the final report. False
// when nothing was merged.
bool MergeChosenFile(const DatabaseTab& tab);

// Takes the base's file out of a backup cabinet for merging (installed by the backups): the
// extracted file's path, or empty when the user cancelled or the extraction failed (it says why).
// Without it, merging from a cabinet is refused with a message.
using CabinetBaseExtractor = std::function<QString(const QString& cabinet, const QString& baseFileName)>;
void SetCabinetBaseExtractor(CabinetBaseExtractor extractor);
bool CanMergeFromCabinets();

// Whether a file name is a backup cabinet (its suffix, letter case ignored).
bool IsBackupCabinet(const QString& file);
