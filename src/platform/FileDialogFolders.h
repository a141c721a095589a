#pragma once
#include <QString>

// Where a file dialog starts: the folder the user last saved a file to, or else the Documents folder.
// A folder the caller proposes is kept, but for the program's own folder (logs, help, fonts), which is
// no place for the user's files: proposing it counts as proposing none.
QString FileDialogFolder(const QString& proposed);
// Remembers the folder of a file the user chose to save, for the next dialog.
void RememberSavedFile(const QString& path);
