// SPDX-License-Identifier: MIT
#include "application.h"
#include "formmain.h"
#include "singleinstance.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    if (CountRunningCopies(QCoreApplication::applicationFilePath()) >= 2)
        return 0;
    app.setApplicationDisplayName(QStringLiteral("ТАМРЕЛ-КЕЛДОН"));
    app.setApplicationName(QStringLiteral("heavymedia"));

    TFormMain formMain;
    formMain.CreateChildWindows();
    formMain.showMaximized();
    return app.exec();
}
