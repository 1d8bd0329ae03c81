// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

// Switching the computer off at the end of the program. The command comes from the
// environment variable HM_POWEROFF_COMMAND (default "systemctl poweroff"); tests
// replace the runner so they can never reach the real one. Failures are silent.
class PowerOff
{
public:
    using Runner = std::function<void(const QString &command)>;

    static QString Command();
    static void Request();
    static void SetRunner(Runner runner);
};
