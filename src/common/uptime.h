// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Milliseconds since the computer started (including suspend), and whole seconds.
std::int64_t TickCountMs();
std::uint32_t UptimeSeconds();
