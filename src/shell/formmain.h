// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class DbSession;
class LiveState;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolBar;
class QToolButton;
class TEditRouter;
class TFormAbout;
class TFormGraphBase;
class TFormWebPrint;
class TFormInputNewSet;
class TFormMainMenu;
class TLinkIndicator;

// The frame window of the program: menus, tool bar with the clock and the link
// indicator, the multi-document area with every child window, the once-a-second
// refresh of the plant's live state, the set-point requests and the orderly end.
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    enum class SetPoint { Density, Level };

    // Makes the program folder current, loads the configuration and opens the session.
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // Creates the child windows in the program's start order.
    void CreateChildWindows();

    DbSession &Session() const { return *m_session; }
    LiveState &Live() const { return *m_live; }

    // Brings a child window to front maximised and remembers it as the active view.
    void ShowView(QWidget *view);
    QWidget *ActiveView() const { return m_activeView; }

    QAction *Action(const QString &name) const;
    QToolButton *ToolButtonPrint() const { return m_toolButtonPrint; }
    QLabel *LabelClock() const { return m_labelClock; }
    TLinkIndicator *ShapeLink() const { return m_shapeLink; }
    QTimer *TimerRefreshState() const { return m_timerRefreshState; }
    QMdiArea *MdiArea() const { return m_mdiArea; }
    TFormMainMenu *FormMainMenu() const { return m_formMainMenu; }
    TFormInputNewSet *FormInputNewSet() const { return m_formInputNewSet; }

    // Asks for and inserts one set-point request.
    void RequestSetPoint(SetPoint kind);

signals:
    void ActiveViewChanged(QWidget *view);

public slots:
    void TimerRefreshStateTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *MakeAction(const char *name, const QString &caption, const QString &hint, int image);
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void OpenSession();
    void UpdateSetPointActions();
    // Binds a view action: it rebinds the print button (when `print` is given), shows
    // the view and then runs `after`.
    void BindView(QAction *viewAction, QWidget *view, QAction *print,
                  const std::function<void()> &after = {});
    QMdiSubWindow *AddChild(QWidget *view);
    void AddTrendWindow(TFormGraphBase *window, const char *viewAction, const char *printAction,
                        TFormWebPrint *webPrint, bool layoutAfterShow);
    bool ConfirmExit();

    std::unique_ptr<DbSession> m_session;
    std::unique_ptr<LiveState> m_live;
    QWidget *m_activeView = nullptr;
    bool m_exitConfirmed = false;

    QMdiArea *m_mdiArea = nullptr;
    QToolBar *m_toolBarMain = nullptr;
    QToolButton *m_toolButtonPrint = nullptr;
    QLabel *m_labelClock = nullptr;
    TLinkIndicator *m_shapeLink = nullptr;
    QTimer *m_timerRefreshState = nullptr;

    TFormMainMenu *m_formMainMenu = nullptr;
    TFormAbout *m_formAbout = nullptr;
    TEditRouter *m_editRouter = nullptr;
    TFormInputNewSet *m_formInputNewSet = nullptr;
};
