#include "HAL/PlatformProcess.h"

#include <time.h>

#include <cerrno>
#include <cmath>

void FPlatformProcess::Sleep(float Seconds)
{
    if (!(Seconds > 0.0f))
    {
        return;
    }
    const double Whole = std::floor(double(Seconds));
    timespec Remaining{time_t(Whole), long((double(Seconds) - Whole) * 1e9)};
    // A signal cuts nanosleep short; the rest is slept again.
    while (nanosleep(&Remaining, &Remaining) != 0 && errno == EINTR)
    {
    }
}
