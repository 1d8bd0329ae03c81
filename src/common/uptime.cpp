// SPDX-License-Identifier: MIT
#include "uptime.h"

#include <ctime>

// CLOCK_BOOTTIME keeps counting while the computer is suspended.
std::int64_t TickCountMs()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // Nanoseconds are truncated, so 1.9999 s reads as 1999 ms.
    return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::uint32_t UptimeSeconds()
{
    return std::uint32_t(TickCountMs() / 1000);
}
