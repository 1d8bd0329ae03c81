// SPDX-License-Identifier: MIT
#pragma once

#include "mainactions.h"
#include "plantdata/plantstatements.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <functional>
#include <memory>

class LiveState;
class PlantGateway;
class QAction;
class TClockFace;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolBar;
class QToolButton;
class TEditRouter;
class TFormAbout;
struct LiveReading;
struct WriteOutcome;
class TFormGraphBase;
class TFormWebPrint;
class TFormInputNewSet;
class TFormMainMenu;
class TLinkIndicator;
class TSetPointRequests;

// The frame window of the program: menus, tool bar with the clock and the link
// indicator, the multi-document area with every child window, the once-a-second
// refresh of the plant's live state, the set-point requests and the orderly end.
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    // Makes the program folder current, loads the configuration and opens the session.
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // Creates the child windows in the program's start order.
    void CreateChildWindows();

    PlantGateway &Gateway() const { return *m_gateway; }
    LiveState &Live() const { return *m_live; }

    // Brings a child window to front maximised and remembers it as the active view.
    void ShowView(QWidget *view);
    QWidget *ActiveView() const { return m_activeView; }

    // An action by its object name ("ActionMnemo").
    QAction *Action(const QString &name) const;
    QToolButton *ToolButtonPrint() const { return m_toolButtonPrint; }
    TClockFace *LabelClock() const { return m_labelClock; }
    TLinkIndicator *ShapeLink() const { return m_shapeLink; }
    QTimer *TimerRefreshState() const { return m_timerRefreshState; }
    QMdiArea *MdiArea() const { return m_mdiArea; }
    TFormMainMenu *FormMainMenu() const { return m_formMainMenu; }
    TFormInputNewSet *FormInputNewSet() const { return m_formInputNewSet; }
    TSetPointRequests *SetPoints() const { return m_setPoints; }

    // How long the time of a tick waits for the refresh's answer before it is shown
    // alone.
    static constexpr int kClockWaitsForAnswerMs = 200;
    // While the refresh timer runs, the next tick's reading is read this long before
    // that tick; one read longer before its tick than the two waits together is read anew.
    static constexpr int kReadAheadMs = 100;

    // Asks for one set-point request and sends it; the operator learns whether it was
    // written and whether the control server took it.
    void RequestSetPoint(SetPoint kind);

signals:
    void ActiveViewChanged(QWidget *view);
    // A live refresh has been answered and taken in (read or failed).
    void LiveRefreshed();
    // The once-a-second judgement of the link, without a new reading, changed the link state.
    void LinkChanged();

public slots:
    void TimerRefreshStateTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void OpenSession();
    void UpdateSetPointActions();
    void LiveRead(const LiveReading &reading, qint64 askedAtMs);
    // Shows the time of the latest tick.
    void ShowClock();
    void ShowLinkState();
    // Binds a view action: it rebinds the print button (when `print` is given), shows
    // the view and then runs `after`.
    void BindView(QAction *viewAction, QWidget *view, QAction *print, const std::function<void()> &after = {});
    QMdiSubWindow *AddChild(QWidget *view);
    void AddTrendWindow(TFormGraphBase *window, QAction *viewAction, QAction *print, TFormWebPrint *webPrint,
                        bool layoutAfterShow);
    bool ConfirmExit();
    // "Экспорт в CSV…" runs the ExportCsv() slot of the window in front, and is enabled
    // while that window has one.
    void BindExportAction();

    std::unique_ptr<PlantGateway> m_gateway;
    std::unique_ptr<LiveState> m_live;
    TMainActions m_actions;
    QElapsedTimer m_monotonic;
    // The refresh asked for and not answered yet, and whether the last one failed.
    bool m_refreshPending = false;
    bool m_refreshFailed = false;
    QWidget *m_activeView = nullptr;
    bool m_exitConfirmed = false;

    QMdiArea *m_mdiArea = nullptr;
    QToolBar *m_toolBarMain = nullptr;
    QToolButton *m_toolButtonPrint = nullptr;
    TClockFace *m_labelClock = nullptr;
    TLinkIndicator *m_shapeLink = nullptr;
    QTimer *m_timerRefreshState = nullptr;
    // The time of the latest tick, waiting to be shown with the answer of the refresh
    // that tick asked for, and the timer that shows it when that answer is late.
    QString m_clockText;
    QTimer *m_clockDue = nullptr;

    TFormMainMenu *m_formMainMenu = nullptr;
    TFormAbout *m_formAbout = nullptr;
    TEditRouter *m_editRouter = nullptr;
    TFormInputNewSet *m_formInputNewSet = nullptr;
    TSetPointRequests *m_setPoints = nullptr;
};
