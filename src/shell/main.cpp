// SPDX-License-Identifier: MIT
#include "application.h"
#include "formmain.h"
#include "singleinstance.h"

int main(int argc, char *argv[])
{
    // Called as a static before the application object exists.
    TApplication::ReadLocalZoneOnce();
    TApplication app(argc, argv);
    // The count includes this process, so a second copy exits with status 0 before it sets its
    // identity or opens any window.
    if (CountRunningCopies(QCoreApplication::applicationFilePath()) >= 2)
        return 0;
    TApplication::SetIdentity();

    TFormMain formMain;
    formMain.CreateChildWindows();
    formMain.showMaximized();
    return app.exec();
}
