#pragma once
#include "storage/SmallCopy.h"

#include <QString>

// The settings of "Kopie zapasowe" (the small-copy ones are shared with the save chain). They are
// kept in memory between the options window's openings, read when the program starts and when the
// window opens, written when the window closes and when the program ends.
inline constexpr const char* kMakeLargeCopies = "Wykonuj duże kopie";
inline constexpr const char* kPruneLargeAutomatically = "Kasuj duże kopie automatycznie";
inline constexpr const char* kPruneLargeAsk = "Kasuj duże kopie zapytaj";
inline constexpr const char* kLargeCopyIntervalDays = "Duże kopie co dni";
inline constexpr const char* kLargeCopyAgeDays = "Kasuj duże kopie po dniach";
inline constexpr const char* kBackupFolderValue = "Ścieżka kopii zapasowych";
// The last large copy (or the day one was declined).
inline constexpr const char* kLastCopySection = "-";
inline constexpr const char* kLastCopyPath = "Kopia zapasowa";
inline constexpr const char* kLastCopyDay = "Kopia zapasowa - data";

enum class LargeCopyPruning { Automatically, Ask, Never };

struct BackupSettings {
    bool makeLarge = true;
    LargeCopyPruning largePruning = LargeCopyPruning::Ask;
    int largeIntervalDays = 14;
    int largeAgeDays = 21;
    QString folder;  // as stored; BackupFolder() decides what is used
    SmallCopySettings small;
};

// "TAK" / "NIE" when written; "tak", "1", "yes", "ok", "true", "prawda" (any case) read as true.
bool BackupFlagIsTrue(const QString& text);

BackupSettings ReadBackupSettings();
void WriteBackupSettings(const BackupSettings& settings);
// The settings in memory.
BackupSettings& CurrentBackupSettings();
void LoadBackupSettings();   // registry -> memory
void StoreBackupSettings();  // memory -> registry

// The stored folder when it exists, else the documents folder when it exists, else the program's
// folder; ends with "/". Written to the registry each time it is computed.
QString BackupFolder();
