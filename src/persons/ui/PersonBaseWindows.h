#pragma once

// Makes the person database window reachable from the logic (the person picker's "&Edycja bazy
// danych..." and its empty base) and gives it the person dialogs. The program calls it once at start.
void InstallPersonBaseWindows();
