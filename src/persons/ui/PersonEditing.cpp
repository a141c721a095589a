#include "persons/ui/PersonEditing.h"

namespace {
PersonEditing& Installed()
{
    static PersonEditing editing;
    return editing;
}
}  // namespace

void InstallPersonEditing(PersonEditing editing) { Installed() = std::move(editing); }
const PersonEditing& InstalledPersonEditing() { return Installed(); }
