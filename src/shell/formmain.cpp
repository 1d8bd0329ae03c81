// SPDX-License-Identifier: MIT
#include "formmain.h"

#include "actionicons.h"
#include "appearance/editrouter.h"
#include "clientconfig.h"
#include "clockface.h"
#include "common/colorvalues.h"
#include "common/formatdatetime.h"
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "common/stationclock.h"
#include "diagram/formmnemo.h"
#include "diagram/mnemoview.h"
#include "formabout.h"
#include "formerrorlog.h"
#include "forminputnewset.h"
#include "formmainmenu.h"
#include "linkindicator.h"
#include "logindialog.h"
#include "mainactions.h"
#include "plantdata/livestate.h"
#include "plantdata/plantgateway.h"
#include "poweroff.h"
#include "reports/formbaseview.h"
#include "reports/formlogview.h"
#include "reports/formsvodtable.h"
#include "reports/formwebprint.h"
#include "setpointrequests.h"
#include "shell/settings/formconfig.h"
#include "trendreport.h"
#include "trends/formgraphdsus.h"
#include "trends/formgraphhardparams.h"
#include "trends/formgraphsusplevel.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {
// ConfirmExit asks this question. It is a plain char literal, so it is turned into a QString with
// fromUtf8.
const char *const kExitQuestion = "Вы действительно хотите завершить работу с программой?";

}

TFormMain::TFormMain(QWidget *parent)
    : QMainWindow(parent)
    , m_gateway(std::make_unique<PlantGateway>())
    , m_live(std::make_unique<LiveState>())
    , m_actions(this)
{
    setObjectName(QStringLiteral("FormMain"));
    // The program folder is made current before the configuration is loaded, so relative paths
    // used from here on resolve against it.
    QDir::setCurrent(ClientConfig::ProgramFolder());
    ClientConfig::LoadConfig(ClientSettings(), ClientConfig::ConfigFileName(), &TLoginDialog::Ask);
    // Started before any timer, so elapsed() counts milliseconds since construction. Judge,
    // TakeLive and ReadLiveAhead all measure against this one clock.
    m_monotonic.start();

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setBackground(QColor(128, 128, 128));
    setCentralWidget(m_mdiArea);
    // The actions are set up before the menus and the tool bar that show them. The tool bar
    // creates m_toolButtonPrint, which BindView later retargets in CreateChildWindows.
    CreateActions();
    CreateMenus();
    CreateToolBar();
    statusBar()->setSizeGripEnabled(true);

    setWindowTitle(ClientSettings().Caption);
    // The session is opened only after the actions exist, because UpdateSetPointActions enables or
    // disables two of them.
    OpenSession();

    m_timerRefreshState = new QTimer(this);
    m_timerRefreshState->setObjectName(QStringLiteral("TimerRefreshState"));
    // The refresh ticks once every 1000 ms. LiveRead uses its remainingTime to schedule the
    // read-ahead.
    m_timerRefreshState->setInterval(1000);
    connect(m_timerRefreshState, &QTimer::timeout, this, &TFormMain::TimerRefreshStateTimer);
    m_timerRefreshState->start();

    m_clockDue = new QTimer(this);
    // This single-shot timer is restarted on each tick that asks for a reading. ShowClock stops
    // it, so it fires only when the answer is more than 200 ms late.
    m_clockDue->setSingleShot(true);
    m_clockDue->setInterval(kClockWaitsForAnswerMs);
    connect(m_clockDue, &QTimer::timeout, this, &TFormMain::ShowClock);
}

// The unique_ptr members m_gateway and m_live are destroyed after this body but before the
// QMainWindow base deletes its children. The loop below removes the sub windows, which were handed
// references to them, before that happens.
TFormMain::~TFormMain()
{
    // The children go first, while the session they use still exists.
    for (QMdiSubWindow *child : m_mdiArea->subWindowList())
        delete child;
    // The power-off request is made only after the child windows are gone, and only when the
    // settings ask for it.
    if (ClientSettings().ShutdownOnExit)
        PowerOff::Request();
}

void TFormMain::CreateActions()
{
    m_actions.Exit->setEnabled(true);
    // ConfirmExit remembers a yes, so the closeEvent that close() triggers does not ask a second
    // time.
    connect(m_actions.Exit, &QAction::triggered, this, [this] {
        if (ConfirmExit())
            close();
    });
    // Both set-point actions go through RequestSetPoint. It ignores them until CreateChildWindows
    // has created m_setPoints.
    connect(m_actions.SetPLSZ, &QAction::triggered, this, [this] { RequestSetPoint(SetPoint::Density); });
    connect(m_actions.Set_URNSZ, &QAction::triggered, this, [this] { RequestSetPoint(SetPoint::Level); });
    m_actions.ErrorLog->setEnabled(true);
    connect(m_actions.ErrorLog, &QAction::triggered, this, [this] {
        // The error log dialog is built on the stack for each opening and destroyed when its modal
        // run returns.
        TFormErrorLog errorLog(this);
        MessageBoxes::ExecModal(&errorLog);
    });
    // Checked, it silences the outage beep until the link is good again.
    m_actions.MuteOutageBeep->setCheckable(true);
}

QAction *TFormMain::Action(const QString &name) const
{
    // Only direct children of the window are searched, so an action parented elsewhere is not
    // found. The result is null when no object name matches.
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

void TFormMain::CreateMenus()
{
    using A = TMainActions;
    // A null entry is a separator.
    const QList<QPair<const char *, QList<A::Member>>> menus = {
        {"Главное", {&A::MainMenu, nullptr, &A::Exit}},
        {"Мнемосхемы", {&A::Mnemo}},
        {"Графики", {&A::GraphGC_params, &A::GraphSuspLevel, &A::GraphDivPosition}},
        {"Журнал", {&A::WorkLog}},
        {"Таблица", {&A::SvodTable}},
        {"Задания", {&A::SetPLSZ, &A::Set_URNSZ}},
        {"Печать",
         {&A::PrintHardParams, &A::PrintLevelGraph, &A::PrintDiverGraph, &A::PrintGCWorkReg, &A::PrintSvodTable,
          nullptr, &A::ExportCsv}},
        {"Сервис", {&A::Config, &A::BaseView, nullptr, &A::ErrorLog, &A::MuteOutageBeep}},
        {"Справка", {&A::About}},
    };
    // Menus are added to the bar in list order, and their items in the order of each inner list.
    for (const auto &[title, items] : menus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(title));
        // Each entry is a pointer to a QAction* member of TMainActions, so m_actions.*item picks
        // that action out of this window's set.
        for (const A::Member item : items) {
            if (item)
                menu->addAction(m_actions.*item);
            else
                menu->addSeparator();
        }
    }
}

void TFormMain::CreateToolBar()
{
    m_toolBarMain = addToolBar(QStringLiteral("ToolBarMain"));
    m_toolBarMain->setObjectName(QStringLiteral("ToolBarMain"));
    m_toolBarMain->setMovable(false);
    // Tool bar icons are 64 by 32 pixels. Each button added below is fixed at 71 by 40.
    m_toolBarMain->setIconSize(QSize(64, 32));
    m_toolBarMain->setStyleSheet(QStringLiteral("QToolBar::separator { width: 8px; }"));
    auto addButton = [this](QAction *action) {
        auto *button = new QToolButton(m_toolBarMain);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setFixedSize(71, 40);
        m_toolBarMain->addWidget(button);
        return button;
    };
    addButton(m_actions.MainMenu);
    m_toolBarMain->addSeparator();
    addButton(m_actions.Mnemo);
    m_toolBarMain->addSeparator();
    addButton(m_actions.GraphGC_params);
    addButton(m_actions.GraphSuspLevel);
    addButton(m_actions.GraphDivPosition);
    m_toolBarMain->addSeparator();
    addButton(m_actions.WorkLog);
    m_toolBarMain->addSeparator();
    addButton(m_actions.SvodTable);
    m_toolBarMain->addSeparator();
    // The print button is kept so that BindView can switch its default action to the print action
    // of the view in front. It starts with m_actions.Print.
    m_toolButtonPrint = addButton(m_actions.Print);
    m_toolButtonPrint->setObjectName(QStringLiteral("ToolButtonPrint"));
    m_toolBarMain->addSeparator();
    addButton(m_actions.About);

    // The information strip fills the rest of the bar; clock at the right edge, the
    // link indicator left of it.
    auto *panelInfo = new QWidget(m_toolBarMain);
    panelInfo->setObjectName(QStringLiteral("PanelInfo"));
    // The expanding policy lets the panel take the bar's leftover width. The stretch added first
    // then pushes the indicator and the clock to the right.
    panelInfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(panelInfo);
    layout->setContentsMargins(0, 0, 5, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    m_shapeLink = new TLinkIndicator(panelInfo);
    m_shapeLink->setObjectName(QStringLiteral("ShapeLink"));
    // The hint is a callable, so the tool tip text is built from the live state and the station
    // clock at the moment it is called, not fixed here.
    m_shapeLink->SetHint([this] { return m_live->ToolTip(ClientSettings().Comp, StationClock::Now()); });
    layout->addWidget(m_shapeLink);
    m_labelClock = new TClockFace(panelInfo);
    layout->addWidget(m_labelClock);
    m_toolBarMain->addWidget(panelInfo);
}

void TFormMain::OpenSession()
{
    const TClientSettings &settings = ClientSettings();
    ConnectionParams params;
    SetConnectionParam(QStringLiteral("HostName"), settings.Comp, params);
    SetConnectionParam(QStringLiteral("User_Name"), settings.Login, params);
    SetConnectionParam(QStringLiteral("Password"), settings.Password, params);
    // The client library is chosen from the configured version before Open uses the parameters.
    params.SelectClientLibrary(settings.Version);
    // Both handlers are connected before Open, so signals emitted during Open itself reach them
    // too.
    connect(m_gateway.get(), &PlantGateway::OpenFailed, this,
            [this] { MessageBoxes::ShowError(this, QStringLiteral("Не удается подключиться к MySQL серверу.")); });
    connect(m_gateway.get(), &PlantGateway::ConnectedChanged, this, &TFormMain::UpdateSetPointActions);
    m_gateway->Open(params);
    // The two set-point actions are set from the state after Open, whether or not ConnectedChanged
    // was emitted.
    UpdateSetPointActions();
}

void TFormMain::UpdateSetPointActions()
{
    const bool connected = m_gateway->Connected();
    m_actions.SetPLSZ->setEnabled(connected);
    m_actions.Set_URNSZ->setEnabled(connected);
}

QMdiSubWindow *TFormMain::AddChild(QWidget *view)
{
    // Each child is a frameless sub window that is shown maximised and carries its view's title.
    QMdiSubWindow *child = m_mdiArea->addSubWindow(view, Qt::SubWindow | Qt::FramelessWindowHint);
    child->setWindowTitle(view->windowTitle());
    child->showMaximized();
    return child;
}

void TFormMain::BindView(QAction *viewAction, QWidget *view, QAction *print, const std::function<void()> &after)
{
    viewAction->setEnabled(true);
    connect(viewAction, &QAction::triggered, this, [this, view, print, after] {
        // A null print action leaves the print button on whatever it last showed, as for the base
        // view.
        if (print)
            m_toolButtonPrint->setDefaultAction(print);
        ShowView(view);
        // Runs after ShowView, so the view is already maximised in front when `after` lays it out.
        if (after)
            after();
    });
}

void TFormMain::CreateChildWindows()
{
    QAction *print = m_actions.Print;

    // The mnemo is the bound view, but its sub window's widget is the TMnemoView. ShowView
    // therefore also matches sub windows that contain the view.
    auto *mnemo = new TFormMnemo(*m_live);
    AddChild(new TMnemoView(mnemo));
    BindView(m_actions.Mnemo, mnemo, print);
    connect(mnemo, &TFormMnemo::SetPointDensityRequested, this, [this] { RequestSetPoint(SetPoint::Density); });
    connect(mnemo, &TFormMnemo::SetPointLevelRequested, this, [this] { RequestSetPoint(SetPoint::Level); });
    // Both a new reading and a link change that came without one make the diagram take in the live
    // state again.
    connect(this, &TFormMain::LiveRefreshed, mnemo, &TFormMnemo::LiveStateChanged);
    connect(this, &TFormMain::LinkChanged, mnemo, &TFormMnemo::LiveStateChanged);
    // Each change of view tells the diagram whether it is now the one in front.
    connect(this, &TFormMain::ActiveViewChanged, mnemo, [mnemo](QWidget *view) { mnemo->SetInFront(view == mnemo); });

    // The six rows appear in this order, F2 to F7. showEvent later opens this menu as the first
    // view.
    m_formMainMenu = new TFormMainMenu({
        {m_actions.Mnemo, ActionIcons::Mnemo, QStringLiteral("F2")},
        {m_actions.GraphGC_params, ActionIcons::ParamsGraph, QStringLiteral("F3")},
        {m_actions.GraphSuspLevel, ActionIcons::LevelGraph, QStringLiteral("F4")},
        {m_actions.GraphDivPosition, ActionIcons::DividerGraph, QStringLiteral("F5")},
        {m_actions.WorkLog, ActionIcons::WorkLog, QStringLiteral("F6")},
        {m_actions.SvodTable, ActionIcons::SvodTable, QStringLiteral("F7")},
    });
    AddChild(m_formMainMenu);
    BindView(m_actions.MainMenu, m_formMainMenu, print);

    // The property editors of the appearance edit mode.
    m_editRouter = new TEditRouter(this);
    mnemo->SetEditBinding(m_editRouter->Binding());

    // A single web print form is shared by the print actions of all three trend windows.
    auto *webPrint = new TFormWebPrint(this);

    m_formAbout = new TFormAbout(this);
    QAction *about = m_actions.About;
    about->setEnabled(true);
    connect(about, &QAction::triggered, this, [this] { MessageBoxes::ExecModal(m_formAbout); });

    auto *hardParams = new TFormGraphHardParams(*m_gateway);
    auto *suspLevel = new TFormGraphSuspLevel(*m_gateway);
    auto *dsus = new TFormGraphDSUS(*m_gateway);
    // The flag is true for the parameters and level graphs, which get LayoutCharts each time they
    // are shown. It is false for the divider graph.
    AddTrendWindow(hardParams, m_actions.GraphGC_params, m_actions.PrintHardParams, webPrint, true);
    AddTrendWindow(suspLevel, m_actions.GraphSuspLevel, m_actions.PrintLevelGraph, webPrint, true);
    AddTrendWindow(dsus, m_actions.GraphDivPosition, m_actions.PrintDiverGraph, webPrint, false);

    auto *logView = new TFormLogView(*m_gateway);
    AddChild(logView);
    QAction *printLog = m_actions.PrintGCWorkReg;
    BindView(m_actions.WorkLog, logView, printLog);
    printLog->setEnabled(true);
    connect(printLog, &QAction::triggered, this, [logView] {
        const QString picture = QStringLiteral("dd.mm.yyyy hh:nn");
        // The [StartTime] and [StopTime] placeholders are replaced with the bounds of the log
        // view's period, both formatted with the same picture.
        logView->PrintLog({{QStringLiteral("[StartTime]"), FormatDateTime(picture, logView->PeriodStart())},
                           {QStringLiteral("[StopTime]"), FormatDateTime(picture, logView->PeriodEnd())}});
    });

    // The config dialog loads and saves colour sets through these two callbacks. Both work on
    // Program().colors and the same configuration file.
    const TFormConfig::ColorSetFile colorSetFile{
        [] { ClientConfig::LoadColorSets(Program().colors, ClientConfig::ConfigFileName()); },
        [] { ClientConfig::SaveColorSets(Program().colors, ClientConfig::ConfigFileName()); }};
    auto *config = new TFormConfig(*m_gateway, colorSetFile, this);
    QAction *configAction = m_actions.Config;
    configAction->setEnabled(true);
    connect(configAction, &QAction::triggered, this, [config] { MessageBoxes::ExecModal(config); });
    connect(config, &TFormConfig::ColorsAccepted, mnemo, [mnemo] { mnemo->RecolourGroups(true); });
    // Switching the edit mode rebinds the trend windows' elements, then the diagram's.
    connect(config, &TFormConfig::ColorConfigModeChanged, this, [this, mnemo, dsus, hardParams, suspLevel] {
        // The trend windows are rebound in the order divider, parameters, level, each by
        // SetupElements and then BindTrendWindow. The diagram applies its appearance last.
        for (TFormGraphBase *window : {static_cast<TFormGraphBase *>(dsus), static_cast<TFormGraphBase *>(hardParams),
                                       static_cast<TFormGraphBase *>(suspLevel)}) {
            window->SetupElements();
            m_editRouter->BindTrendWindow(window);
        }
        mnemo->ApplyAppearance();
    });

    auto *svodTable = new TFormSvodTable(*m_gateway);
    AddChild(svodTable);
    QAction *printSvod = m_actions.PrintSvodTable;
    BindView(m_actions.SvodTable, svodTable, printSvod);
    printSvod->setEnabled(true);
    connect(printSvod, &QAction::triggered, svodTable, &TFormSvodTable::Print);

    m_formInputNewSet = new TFormInputNewSet(this);
    // Set-point requests become possible only from here. RequestSetPoint does nothing until
    // m_setPoints is set.
    m_setPoints = new TSetPointRequests(*m_gateway, *m_live, m_formInputNewSet, this);

    auto *baseView = new TFormBaseView(*m_gateway);
    AddChild(baseView);
    BindView(m_actions.BaseView, baseView, nullptr);
    // Bound after every view exists, so the export action follows whichever of them comes in
    // front.
    BindExportAction();
}

void TFormMain::BindExportAction()
{
    const auto exportable = [](const QWidget *view) {
        // A view is exportable only if its meta object has a slot with the exact signature
        // "ExportCsv()", which takes no arguments. A null view never is.
        return view && view->metaObject()->indexOfSlot("ExportCsv()") >= 0;
    };
    connect(m_actions.ExportCsv, &QAction::triggered, this, [this, exportable] {
        // The check is repeated at trigger time, so a stale enabled state cannot invoke a missing
        // slot.
        if (exportable(m_activeView))
            QMetaObject::invokeMethod(m_activeView, "ExportCsv");
    });
    // The enabled state is updated on every view change. Before the first one, it is whatever
    // TMainActions gave it.
    connect(this, &TFormMain::ActiveViewChanged, m_actions.ExportCsv,
            [this, exportable](QWidget *view) { m_actions.ExportCsv->setEnabled(exportable(view)); });
}

void TFormMain::AddTrendWindow(TFormGraphBase *window, QAction *viewAction, QAction *print, TFormWebPrint *webPrint,
                               bool layoutAfterShow)
{
    // The live state is handed over before the window is added and bound.
    window->SetLive(m_live.get());
    AddChild(window);
    BindView(viewAction, window, print, [window, layoutAfterShow] {
        if (layoutAfterShow)
            window->LayoutCharts();
    });
    print->setEnabled(true);
    connect(print, &QAction::triggered, this, [window, webPrint] { PrintTrendWindow(*window, *webPrint); });
    // Trend windows learn of every change of the view in front, not only when they come in front
    // themselves.
    connect(this, &TFormMain::ActiveViewChanged, window, &TFormGraphBase::ActiveViewChanged);
}

void TFormMain::ShowView(QWidget *view)
{
    // The config folder is created on each view change, and mkpath does nothing when it already
    // exists. The path is joined without a separator, so ProgramFolder must end with one.
    QDir().mkpath(ClientConfig::ProgramFolder() + QStringLiteral("config"));
    m_activeView = view;
    for (QMdiSubWindow *child : m_mdiArea->subWindowList()) {
        // A sub window matches when its widget is the view or contains it, as the TMnemoView
        // contains the mnemo. Every matching sub window is maximised and raised.
        if (child->widget() == view || child->widget()->isAncestorOf(view)) {
            child->showMaximized();
            m_mdiArea->setActiveSubWindow(child);
            child->raise();
        }
    }
    // The signal is emitted even when the view was already in front.
    emit ActiveViewChanged(view);
}

// Once a second: the clock, then, on a session, the link judged and the tick's refresh
// taken in by LiveRead. The refresh runs on the database thread; one that failed, or
// that is still not answered a tick later, beeps.
//
// While the timer runs, each answer asks for the next tick's reading kReadAheadMs before
// that tick, so that the tick usually finds it waiting and takes it in at once: the
// window thread wakes once a second, not twice. Otherwise the tick asks for its reading
// itself. The new time is shown together with the values the reading brings, in one
// repaint of the window; when the answer is late, the time shows on its own
// kClockWaitsForAnswerMs after the tick.
void TFormMain::TimerRefreshStateTimer()
{
    const QDateTime now = StationClock::Now();
    // The time is only stored here. It is shown at once when there is no session or a refresh is
    // still pending, otherwise with the answer or by m_clockDue.
    m_clockText = FormatDateTime(QStringLiteral("hh:nn:ss"), now);
    UpdateSetPointActions();
    // Without a session there is no beep, no judgement and no request; only the clock updates.
    if (!m_gateway->Connected()) {
        ShowClock();
        return;
    }
    // The beep sounds when the previous tick's refresh is still unanswered or the last one failed,
    // unless the operator has muted it.
    if ((m_refreshPending || m_refreshFailed) && !m_actions.MuteOutageBeep->isChecked())
        MessageBoxes::Beep();
    const LiveState::Link before = m_live->LinkState();
    m_live->Judge(now, m_monotonic.elapsed());
    ShowLinkState();
    // LinkChanged is emitted only when this judgement moves the link to another state.
    if (m_live->LinkState() != before)
        emit LinkChanged();
    // At most one refresh is outstanding, so while one is pending this tick asks for nothing.
    if (m_refreshPending) {
        ShowClock();
        return;
    }
    m_refreshPending = true;
    m_clockDue->start();
    // 100 + 200 = 300 ms is passed as the limit for how long before this tick a read-ahead reading
    // may have been read and still be taken in. Older ones are read anew.
    m_gateway->TakeLive(this, m_monotonic, kReadAheadMs + kClockWaitsForAnswerMs,
                        [this](const LiveReading &reading, qint64 askedAt) { LiveRead(reading, askedAt); });
}

void TFormMain::ShowClock()
{
    m_clockDue->stop();
    m_labelClock->SetText(m_clockText);
}

void TFormMain::LiveRead(const LiveReading &reading, qint64 askedAtMs)
{
    // The clock is shown first, which also stops m_clockDue, so the new time and the new values
    // paint together.
    ShowClock();
    m_refreshPending = false;
    // A failed reading is remembered, so the next tick beeps and ShowLinkState does not count the
    // link as good.
    m_refreshFailed = !reading.Ok();
    m_live->Apply(reading, askedAtMs);
    m_live->Judge(StationClock::Now(), m_monotonic.elapsed());
    ShowLinkState();
    emit LiveRefreshed();
    // The next reading is asked for 100 ms before the next tick, clamped at zero. If 850 ms
    // remain, it is read 750 ms from now; if 60 ms remain, at once. The isActive guard keeps
    // remainingTime from returning -1 here.
    if (m_timerRefreshState->isActive())
        m_gateway->ReadLiveAhead(std::max(0, m_timerRefreshState->remainingTime() - kReadAheadMs), m_monotonic);
}

void TFormMain::ShowLinkState()
{
    m_shapeLink->SetFillColor(m_live->LinkColor());
    // The outage beep may be silenced while the link is not good; it sounds again once
    // the link has come back.
    const bool good = m_live->LinkState() == LiveState::Link::Good && !m_refreshFailed && !m_refreshPending;
    // The mute is cleared once the link is good, so the next outage beeps again. It is disabled
    // while the link is good, so it cannot be set in advance.
    if (good)
        m_actions.MuteOutageBeep->setChecked(false);
    m_actions.MuteOutageBeep->setEnabled(!good);
}

void TFormMain::RequestSetPoint(SetPoint kind)
{
    // This is a no-op before CreateChildWindows has created m_setPoints.
    if (m_setPoints)
        m_setPoints->Request(kind);
}

void TFormMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // On a show, the main menu opens only if CreateChildWindows has built it and no view is active
    // yet, so a later re-show keeps the current view.
    if (QAction *mainMenu = m_actions.MainMenu; mainMenu && m_formMainMenu && !m_activeView)
        mainMenu->trigger();
}

bool TFormMain::ConfirmExit()
{
    // A yes is remembered for the rest of the run, while a no lets the question be asked again on
    // the next attempt.
    if (!m_exitConfirmed)
        m_exitConfirmed = MessageBoxes::AskYesNo(this, QStringLiteral("Выход"), QString::fromUtf8(kExitQuestion));
    return m_exitConfirmed;
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (!ConfirmExit()) {
        event->ignore();
        return;
    }
    // The configuration is saved only on a confirmed close.
    ClientConfig::SaveConfig(ClientSettings(), ClientConfig::ConfigFileName());
    event->accept();
}
