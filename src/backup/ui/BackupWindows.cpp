#include "backup/ui/BackupWindows.h"

#include "backup/Restore.h"
#include "backup/ui/TeOpcjeKopiiZapasowych.h"
#include "backup/ui/TeZunCabRozpakuj.h"

#include <QApplication>

void InstallBackupWindows()
{
    SetRestoreWindow([](const QString& cabinetPath) {
        TeZunCabRozpakuj window(cabinetPath, QApplication::activeWindow());
        window.exec();
        return window.Restored() > 0;
    });
}

void ShowBackupOptions(int page)
{
    TeOpcjeKopiiZapasowych window(page, QApplication::activeWindow());
    window.exec();
}
