// SPDX-License-Identifier: MIT
#include "programside.h"

#include "common/messageboxes.h"
#include "common/uptime.h"
#include "shell/application.h"
#include "shell/formmain.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Milliseconds from the start of this process (as the kernel counts it) to now.
qint64 MillisecondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Field 22, counted after the command name in parentheses (which may hold blanks).
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const qint64 startTicks = fields.value(19).toLongLong();
    return TickCountMs() - startTicks * 1000 / sysconf(_SC_CLK_TCK);
}

void Say(const QByteArray &line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// Reports the first paint of the main window and ends the program.
class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            Say("shown " + QByteArray::number(MillisecondsSinceProcessStart()));
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

// The measuring side's commands on the standard input.
class Commands : public QObject
{
public:
    explicit Commands(TFormMain &formMain)
        : m_formMain(formMain)
        , m_notifier(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Commands::Read);
    }

private:
    void Read()
    {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            m_notifier.setEnabled(false);   // the measuring side has gone
            return;
        }
        m_pending.append(buffer, count);
        for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
            Execute(m_pending.left(end).trimmed());
            m_pending.remove(0, end + 1);
        }
    }

    void Execute(const QByteArray &command)
    {
        if (!command.startsWith("show "))
            return;
        const QByteArray name = command.mid(5);
        if (QAction *action = m_formMain.Action(QString::fromLatin1(name))) {
            action->trigger();
            Say("showing " + name);
        }
    }

    TFormMain &m_formMain;
    QSocketNotifier m_notifier;
    QByteArray m_pending;
};

// The least an animated window costs on this machine and platform: a bare window as
// large as the station's, whose one 60 x 60 box changes colour ten times a second, as
// often as the diagram's animation ticks. Nothing of the station is in it.
class FloorWindow : public QWidget
{
public:
    FloorWindow()
    {
        resize(1280, 1024);
        m_box.setGeometry(100, 100, 60, 60);
        m_box.installEventFilter(this);
        connect(&m_tick, &QTimer::timeout, this, [this] {
            m_odd = !m_odd;
            m_box.update();
        });
        m_tick.start(100);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_box && event->type() == QEvent::Paint) {
            QPainter(&m_box).fillRect(m_box.rect(), m_odd ? Qt::yellow : Qt::blue);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QWidget m_box{this};
    QTimer m_tick;
    bool m_odd = false;
};

}   // namespace

bool ProgramSide::Wanted(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--program") == 0 || std::strcmp(argv[i], "--startup") == 0
            || std::strcmp(argv[i], "--floor") == 0)
            return true;
    }
    return false;
}

int ProgramSide::Run(int argc, char *argv[])
{
    bool startupOnly = false;
    bool floor = false;
    for (int i = 1; i < argc; ++i) {
        startupOnly = startupOnly || std::strcmp(argv[i], "--startup") == 0;
        floor = floor || std::strcmp(argv[i], "--floor") == 0;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication::ReadLocalZoneOnce();
    TApplication app(argc, argv);
    if (floor) {
        FloorWindow window;
        window.show();
        Say("running");
        return app.exec();
    }
    app.setApplicationName(QStringLiteral("heavymedia"));
    // A message box would wait for a person that is not there: report it and go on.
    MessageBoxes::SetHandler([](const MessageRequest &request) {
        std::fprintf(stderr, "bench: message box \"%s\"\n", qPrintable(request.text));
        return QMessageBox::Ok;
    });
    TFormMain formMain;
    FirstPaint firstPaint;
    if (startupOnly)
        formMain.installEventFilter(&firstPaint);
    formMain.CreateChildWindows();
    formMain.resize(1280, 1024);
    formMain.show();
    if (startupOnly)
        return app.exec();
    formMain.Action(QStringLiteral("ActionMnemo"))->trigger();
    Commands commands(formMain);
    Say("running");
    return app.exec();
}

int ProgramSide::Main(int argc, char *argv[], int (*measure)())
{
    if (Wanted(argc, argv))
        return Run(argc, argv);
    QCoreApplication app(argc, argv);
    return measure();
}
