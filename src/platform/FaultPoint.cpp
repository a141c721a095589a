#include "platform/FaultPoint.h"

#ifdef VENDROLA_FAULT_POINTS
#include <csignal>
#include <cstdlib>
#include <cstring>

void FaultPoint(const char* name)
{
    const char* wanted = std::getenv("VENDROLA_FAULT_POINT");
    if (wanted && std::strcmp(wanted, name) == 0)
        std::raise(SIGKILL);
}
#else
void FaultPoint(const char*) {}
#endif
