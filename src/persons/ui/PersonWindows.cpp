#include "persons/ui/PersonWindows.h"

#include "persons/ui/TeWybierzKontrahenta.h"

void InstallPersonWindows() { InstallPersonPicker(); }
