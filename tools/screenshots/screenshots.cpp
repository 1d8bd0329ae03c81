// SPDX-License-Identifier: MIT
// Renders the program's windows offscreen into PNG files: run by scripts/screenshots
// against a database filled by the simulator. The configuration file beside this
// executable names the server.
#include "common/programstate.h"
#include "reports/formlogview.h"
#include "reports/formsvodtable.h"
#include "shell/application.h"
#include "shell/formmain.h"
#include "trends/formgraphbase.h"

#include "common/messageboxes.h"

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QTimer>

namespace {
void Save(QWidget *window, const QString &folder, const QString &name)
{
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
}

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
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(folder);
    TFormMain formMain;
    formMain.CreateChildWindows();
    // The reports show the shift day that is running now (at night it began yesterday).
    const QDate shiftDay = QDateTime::currentDateTime().addSecs(-3600 * ClientSettings().FirstChangeStart).date();
    for (TFormSvodTable *table : formMain.findChildren<TFormSvodTable *>())
        table->SetDay(shiftDay);
    for (TFormLogView *log : formMain.findChildren<TFormLogView *>())
        log->SetDay(shiftDay);
    // The trend windows load on their first timer tick; the pictures need the data now.
    for (TFormGraphBase *trends : formMain.findChildren<TFormGraphBase *>())
        trends->DateTimePicker1()->setDate(shiftDay);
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
            // A trend window loads on its timer; the picture needs the data now.
            if (auto *trends = qobject_cast<TFormGraphBase *>(formMain.ActiveView())) {
                trends->Reload();
                while (trends->IsLoading())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
            }
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            Save(&formMain, folder, file);
        }
        app.quit();
    });
    return app.exec();
}
