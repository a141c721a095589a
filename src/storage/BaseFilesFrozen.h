#pragma once

// Once files have been restored from a backup or a data set behind the bases' back, nothing held in
// memory may be written over them: base saves, data-set writes and the settings the program writes
// at its end are all skipped until the program ends (which it does at once).
bool BaseFilesFrozen();
void FreezeBaseFiles();
void ThawBaseFilesForTests();
