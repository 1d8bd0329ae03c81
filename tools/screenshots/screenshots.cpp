// SPDX-License-Identifier: MIT
// Renders the program's windows offscreen into PNG files: run by scripts/screenshots
// against a database filled by the simulator. The configuration file beside this
// executable names the server.
#include "common/programstate.h"
#include "common/stationclock.h"
#include "reports/formlogview.h"
#include "reports/formsvodtable.h"
#include "shell/application.h"
#include "shell/formmain.h"
#include "trends/formgraphbase.h"

#include "common/messageboxes.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QTimer>

namespace {
void Save(QWidget *window, const QString &folder, const QString &name)
{
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Lets the events run until no window is loading any more (or half a minute passed).
void WaitForLoads(const TFormMain &formMain)
{
    QElapsedTimer waited;
    waited.start();
    const auto loading = [&formMain] {
        for (const TFormGraphBase *trends : formMain.findChildren<TFormGraphBase *>()) {
            if (trends->IsLoading())
                return true;
        }
        return formMain.findChild<TFormLogView *>()->IsLoading() || formMain.findChild<TFormSvodTable *>()->IsLoading();
    };
    do
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    while (loading() && waited.elapsed() < 30000);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
} // namespace

// Usage: heavymedia-screenshots [FOLDER] [--at "yyyy-MM-dd hh:mm"]; with --at the
// station's clock starts at that moment instead of now.
int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    // The pictures show the program as the plant's Russian desktop runs it.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Nobody is there to answer a box: say it on stderr and take the default button.
    MessageBoxes::SetHandler([](const MessageRequest &request) {
        qWarning("%s: %s", qPrintable(request.caption), qPrintable(request.text));
        return request.defaultButton;
    });
    MessageBoxes::SetDialogHandler([](QDialog *) { return int(QDialog::Rejected); });
    QStringList arguments = app.arguments().mid(1);
    const qsizetype at = arguments.indexOf(QStringLiteral("--at"));
    if (at >= 0 && at + 1 < arguments.size()) {
        const QDateTime start = QDateTime::fromString(arguments.at(at + 1), QStringLiteral("yyyy-MM-dd hh:mm"));
        QElapsedTimer since;
        since.start();
        StationClock::Set([start, since] { return start.addMSecs(since.elapsed()); });
        arguments.remove(at, 2);
    }
    const QString folder = arguments.value(0, QStringLiteral("docs/screenshots"));
    QDir().mkpath(folder);
    // The program as it starts, nothing moved by hand.
    TFormMain formMain;
    formMain.CreateChildWindows();
    formMain.resize(1280, 1024);
    formMain.show();

    // Views by their action, with the file name each picture gets.
    const QList<QPair<QString, QString>> views = {
        {QStringLiteral("ActionMainMenu"), QStringLiteral("main-window")},
        {QStringLiteral("ActionMnemo"), QStringLiteral("mnemo")},
        {QStringLiteral("ActionGraphGC_params"), QStringLiteral("trends-hardparams")},
        {QStringLiteral("ActionGraphSuspLevel"), QStringLiteral("trends-susplevel")},
        {QStringLiteral("ActionGraphDivPosition"), QStringLiteral("trends-dsus")},
        {QStringLiteral("ActionWorkLog"), QStringLiteral("logview")},
        {QStringLiteral("ActionSvodTable"), QStringLiteral("svodtable")},
        {QStringLiteral("ActionBaseView"), QStringLiteral("baseview")},
    };
    // Let the refresh run a few ticks so the clock, the link and the diagram are live.
    QTimer::singleShot(3500, &app, [&] {
        for (const auto &[actionName, file] : views) {
            QAction *action = formMain.Action(actionName);
            if (!action || !action->isEnabled())
                continue;
            action->trigger();
            WaitForLoads(formMain);
            Save(&formMain, folder, file);
        }
        // The pictures are taken: the exit question is answered yes.
        MessageBoxes::SetHandler([](const MessageRequest &) { return QMessageBox::Yes; });
        app.quit();
    });
    return app.exec();
}
