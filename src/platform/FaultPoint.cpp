#include "platform/FaultPoint.h"

#ifdef VENDROLA_FAULT_POINTS
#include <csignal>
#include <cstdlib>
#include <cstring>

void FaultPoint(const char* name)
{
    const char* wanted = std::getenv("VENDROLA_FAULT_POINT");
    if (!wanted)
        return;
    const size_t length = std::strlen(name);
    if (std::strncmp(wanted, name, length) != 0)
        return;
    if (wanted[length] == '\0')
        std::raise(SIGKILL);
    // "name#N": the N-th time the point is passed (a step repeated, such as one save a year).
    static int passed = 0;
    if (wanted[length] == '#' && ++passed == std::atoi(wanted + length + 1))
        std::raise(SIGKILL);
}
#else
void FaultPoint(const char*) {}
#endif
