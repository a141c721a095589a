#include "platform/ProgramState.h"

namespace {
bool g_pickContractorEveryTime = false;
bool g_programEndRequested = false;
}  // namespace

bool PickContractorEveryTime() { return g_pickContractorEveryTime; }
void SetPickContractorEveryTime(bool everyTime) { g_pickContractorEveryTime = everyTime; }
bool ProgramEndRequested() { return g_programEndRequested; }
void RequestProgramEnd(bool requested) { g_programEndRequested = requested; }
