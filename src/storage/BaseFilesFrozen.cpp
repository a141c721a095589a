#include "storage/BaseFilesFrozen.h"

namespace {
bool g_frozen = false;
}

bool BaseFilesFrozen() { return g_frozen; }
void FreezeBaseFiles() { g_frozen = true; }
void ThawBaseFilesForTests() { g_frozen = false; }
