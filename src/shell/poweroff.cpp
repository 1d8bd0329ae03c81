// SPDX-License-Identifier: MIT
#include "poweroff.h"

#include <QProcess>

namespace {
// The runner lives in a function-local static, created on first use and shared by Request and
// SetRunner. The default splits the command with QProcess::splitCommand, which honours quotes, and
// starts the first word detached with the rest as arguments. An empty command does nothing, and
// the start result is ignored.
PowerOff::Runner &CurrentRunner()
{
    static PowerOff::Runner runner = [](const QString &command) {
        QStringList words = QProcess::splitCommand(command);
        if (words.isEmpty())
            return;
        const QString program = words.takeFirst();
        QProcess::startDetached(program, words);
    };
    return runner;
}
}

QString PowerOff::Command()
{
    // An unset or empty variable falls back to the default command.
    const QString configured = qEnvironmentVariable("HM_POWEROFF_COMMAND");
    return configured.isEmpty() ? QStringLiteral("systemctl poweroff") : configured;
}

void PowerOff::Request()
{
    // The command is read again at each request, so a changed environment takes effect.
    CurrentRunner()(Command());
}

void PowerOff::SetRunner(Runner runner)
{
    // Replaces the runner for every later Request.
    CurrentRunner() = std::move(runner);
}
