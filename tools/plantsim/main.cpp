// SPDX-License-Identifier: MIT
// plantsim: a stand-in for the plant's acquisition and control server.
#include "signalwatcher.h"
#include "simulator.h"
#include "simulatoroptions.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plantsim"));

    SimulatorOptions options;
    QString message;
    // Help prints its text on stdout and exits with 0. Error prints on stderr and exits with 2.
    // Only Run goes on to build the simulator.
    switch (SimulatorOptions::Parse(QCoreApplication::arguments(), &options, &message)) {
    case SimulatorOptions::Outcome::Help: std::fputs(message.toLocal8Bit().constData(), stdout); return 0;
    case SimulatorOptions::Outcome::Error:
        std::fprintf(stderr, "plantsim: %s\nTry 'plantsim --help'.\n", message.toLocal8Bit().constData());
        return 2;
    case SimulatorOptions::Outcome::Run: break;
    }

    Simulator simulator(options);
    SignalWatcher watcher;
    // A received signal only asks the simulator to stop. Its Finished signal ends the event loop
    // through QCoreApplication::exit, and app.exec() returns that exit code.
    QObject::connect(&watcher, &SignalWatcher::Received, &simulator, &Simulator::Stop);
    QObject::connect(&simulator, &Simulator::Finished, &app, &QCoreApplication::exit);
    // Deferring Start until the event loop runs matters because QCoreApplication::exit does
    // nothing before exec(). A Finished emitted during Start would otherwise be lost.
    QTimer::singleShot(0, &simulator, &Simulator::Start);
    return app.exec();
}
