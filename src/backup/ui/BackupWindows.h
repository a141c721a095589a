#pragma once

// The backup windows: the options window (pages "Duże kopie", "Małe kopie", "Odtwarzanie danych")
// and the restore window. InstallBackupWindows makes the restore window reachable from the logic.
void InstallBackupWindows();
// Opens the options window on its first page (0) or on the restore page (2).
void ShowBackupOptions(int page = 0);
