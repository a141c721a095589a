#include "persons/ui/PersonDialogHooks.h"

namespace {
PersonDialogHooks& Installed()
{
    static PersonDialogHooks editing;
    return editing;
}
}  // namespace

void InstallPersonDialogHooks(PersonDialogHooks editing) { Installed() = std::move(editing); }
const PersonDialogHooks& InstalledPersonDialogHooks() { return Installed(); }
