#include "persons/ui/PersonWindows.h"

#include "persons/PersonPicking.h"
#include "persons/ui/TeDane.h"
#include "persons/ui/TeWybierzKontrahenta.h"

void InstallPersonWindows()
{
    InstallPersonPicker();
    SetPersonBaseOpener([](tZunList* base, const QString& caption) { return OpenPersonBase(base, caption); });
}
