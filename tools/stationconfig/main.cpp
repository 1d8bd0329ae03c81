// SPDX-License-Identifier: MIT
// stationconfig FILE HOST[:PORT] [LOGIN]: writes the database server's address into the
// station's configuration file and, when a login is given, the account with its password
// remembered (scrambled, as the station keeps it); the password is read from the first
// line of standard input, never from the command line, where other users could see it.
// The rest of the file stays as it is; the file is written readable by its owner only.
// A file that cannot be read or written is left alone, with the reason on stderr.
#include "common/eventfifo.h"
#include "shell/clientconfig.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {
// The failures the configuration routines logged, printed; false when there were any.
bool NothingFailed()
{
    for (int i = 0; i < ErrorLog().Count(); ++i)
        std::fprintf(stderr, "stationconfig: %s\n", qPrintable(ErrorLog().At(i).text));
    return ErrorLog().Count() == 0;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3 || arguments.size() > 4) {
        std::fputs("usage: stationconfig FILE HOST[:PORT] [LOGIN] (the password on standard input)\n", stderr);
        return 2;
    }
    TClientSettings settings;
    ClientConfig::LoadConfig(settings, arguments[1], {});
    if (!NothingFailed())
        return 1;
    settings.Comp = arguments[2];
    if (arguments.size() == 4) {
        settings.Login = arguments[3];
        settings.Password = QTextStream(stdin).readLine();
        settings.SavePassword = true;
        if (settings.Password.isEmpty()) {
            std::fputs("stationconfig: no password on standard input\n", stderr);
            return 2;
        }
    }
    ClientConfig::SaveConfig(settings, arguments[1]);
    return NothingFailed() ? 0 : 1;
}
