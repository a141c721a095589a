#include "persons/ui/PersonBaseWindows.h"

#include "persons/PersonPicking.h"
#include "persons/ui/TeDane.h"

void InstallPersonBaseWindows()
{
    SetPersonBaseOpener([](tZunList* base, const QString& caption) { return OpenPersonBase(base, caption); });
}
