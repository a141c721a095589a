#include "persons/ui/PersonWindows.h"

#include "persons/ContactLinks.h"
#include "persons/ui/TeWybierzKontrahenta.h"

#include <QDesktopServices>

void InstallPersonWindows()
{
    InstallPersonPicker();
    SetUrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
}
