// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/eventfifo.h"
#include "common/linkbanner.h"
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "diagram/formmnemo.h"
#include "diagram/mnemoview.h"
#include "elements/core/elementbrush.h"
#include "elements/plant/outfield.h"
#include "elements/plant/pump.h"
#include "plantdata/livestate.h"
#include "plantdata/plantgateway.h"
#include "shell/application.h"
#include "shell/clientconfig.h"
#include "shell/formerrorlog.h"
#include "shell/forminputnewset.h"
#include "shell/formmain.h"
#include "shell/linkindicator.h"
#include "shell/setpointrequests.h"
#include "testdatabase.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

// What the operator sees of the plant's real state, on the real main window against
// the test server: the lost link marked on the diagram, the link indicator's hint, the
// set points with their range and the control server's answer, the whole diagram in
// view at any window size, exact titles, the error log view and the silenced beep.
class tst_OperatorViewDb : public QObject
{
    Q_OBJECT

private:
    // Each message box as "caption: text", in order; every box is answered Ok.
    QStringList m_messages;
    // Object names of the dialogs shown, in order.
    QStringList m_dialogs;
    QString m_typed;
    // Result returned by the set-point dialog; Accepted sends the typed value.
    int m_dialogResult = QDialog::Accepted;
    // The set-point dialog's texts as it was shown.
    QString m_unit, m_present, m_range;
    // Whether the range label was left unhidden in the dialog.
    bool m_rangeShown = false;
    // The error log view as it was shown.
    QStringList m_errorRows;
    // The clipboard text after the error log view's copy.
    QString m_copied;

    void WriteConfig()
    {
        QFile file(ClientConfig::ConfigFileName());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(TestDatabase::ConfigSection(TestDatabase::HostWithPort()));
    }
    // "replace" on Id 1 keeps a single heartbeat row, dated secondsAgo before the server's now().
    static void Heartbeat(int secondsAgo)
    {
        TestDatabase::Exec(
            QString("replace into last_state (Id, RecMoment) values (1, now() - interval %1 second)").arg(secondsAgo));
    }
    // One process row at the server's current moment with RAB set to 1; a whole double such as
    // 1450 is written as 1450.
    static void ProcessRow(double pls, double plsz, double urnsz)
    {
        TestDatabase::Exec(QString("insert into pu_data (RecMoment, PLS, PLSZ, URNSZ, RAB) values (now(), %1, %2, "
                                   "%3, 1)")
                               .arg(pls)
                               .arg(plsz)
                               .arg(urnsz));
    }
    static void Refresh(TFormMain &form)
    {
        form.TimerRefreshState()->stop();
        QVERIFY(QTest::qWaitFor([&form] { return form.Gateway().Connected(); }, 10000));
        QSignalSpy answered(&form, &TFormMain::LiveRefreshed);
        form.TimerRefreshStateTimer();
        QVERIFY(answered.wait(20000));
    }
    static int Count(const QString &sql)
    {
        QSqlQuery query(TestDatabase::Admin());
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }
    // The first diagram form found among the window's children.
    static TFormMnemo *Mnemo(const TFormMain &form) { return form.findChild<TFormMnemo *>(); }
    static TMnemoView *View(const TFormMain &form) { return form.findChild<TMnemoView *>(); }
    // The simulator's error output is forwarded to the test's own; it runs live with seed 5, and
    // the test waits until it has started.
    void StartSimulator(QProcess &process)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        TestDatabase::StartSimulator(process, {QStringLiteral("--live"), QStringLiteral("--seed"), QStringLiteral("5")});
        QVERIFY(process.waitForStarted());
    }
    // Asks the simulator to end, kills it if it has not finished within 10 s, then waits for its
    // exit either way.
    static void StopSimulator(QProcess &process)
    {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished();
    }
    // Sends a density request of `typed` from the menu and waits until it was written.
    void SendDensity(TFormMain &form, const QString &typed)
    {
        QVERIFY(QTest::qWaitFor([&form] { return form.Gateway().Connected(); }, 10000));
        m_typed = typed;
        form.Action("ActionSetPLSZ")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(form.statusBar()->currentMessage().contains(QStringLiteral("записано")), 15000);
    }

private slots:
    void initTestCase()
    {
        if (!TestDatabase::Available())
            QSKIP("no test database server");
        MessageBoxes::SetHandler([this](const MessageRequest &request) {
            m_messages << request.caption + ": " + request.text;
            return QMessageBox::Ok;
        });
        // Each dialog is recorded by object name. The set-point dialog has its labels captured
        // before the typed text goes in and returns m_dialogResult. The error log view has its
        // rows and its copied text taken. Every other dialog is rejected.
        MessageBoxes::SetDialogHandler([this](QDialog *dialog) {
            m_dialogs << dialog->objectName();
            if (auto *input = qobject_cast<TFormInputNewSet *>(dialog)) {
                m_unit = input->LabelUnit()->text();
                m_present = input->LabelPresent()->text();
                m_range = input->LabelRange()->text();
                // isHidden reports an explicit hide regardless of whether the dialog itself is on
                // screen.
                m_rangeShown = !input->LabelRange()->isHidden();
                input->EditInput()->setText(m_typed);
                return m_dialogResult;
            }
            if (auto *errors = qobject_cast<TFormErrorLog *>(dialog)) {
                for (int row = 0; row < errors->Table()->rowCount(); ++row)
                    m_errorRows << errors->Table()->item(row, 0)->text() + " | " + errors->Table()->item(row, 1)->text();
                // The view's own copy runs first, then the clipboard is read.
                errors->Copy();
                m_copied = QGuiApplication::clipboard()->text();
            }
            return int(QDialog::Rejected);
        });
    }

    void init()
    {
        TestDatabase::Reset();
        m_messages.clear();
        m_dialogs.clear();
        m_typed.clear();
        m_dialogResult = QDialog::Accepted;
        m_unit.clear();
        m_present.clear();
        m_range.clear();
        m_rangeShown = false;
        m_errorRows.clear();
        m_copied.clear();
        // C locale: point as decimal separator, matching the messages' numbers.
        QLocale::setDefault(QLocale::c());
        WriteConfig();
    }

    // Red: the banner with the heartbeat's time and every value field a dash; within one
    // tick of the diagram after the link is green again, all gone.
    void lostLinkMarkedOnTheDiagram()
    {
        ProcessRow(1452, 1450, 55);
        Heartbeat(0);
        TFormMain form;
        form.CreateChildWindows();
        TFormMnemo *mnemo = Mnemo(form);
        // The diagram's timer is stopped, so it changes only on the hand-run ticks below.
        mnemo->Timer1()->stop();
        Refresh(form);
        mnemo->Timer1Timer();
        QVERIFY(mnemo->LinkBanner()->isHidden());
        for (TOutField *field : mnemo->ValueFields())
            QVERIFY(field->IsLive());

        // A heartbeat 30 s old is well past the 10 s after which the link turns red.
        Heartbeat(30);
        Refresh(form);
        QCOMPARE(form.ShapeLink()->GetFillColor(), ColorValues::clRed);
        mnemo->Timer1Timer();
        QVERIFY(!mnemo->LinkBanner()->isHidden());
        // The banner names the last server signal and its age ("назад").
        QVERIFY(mnemo->LinkBanner()->text().startsWith(
            QStringLiteral("НЕТ СВЯЗИ С СЕРВЕРОМ УПРАВЛЕНИЯ. Последний сигнал сервера: ")));
        QVERIFY(mnemo->LinkBanner()->text().contains(QStringLiteral("назад")));
        // While the link is red every value field shows the not-live dash.
        for (TOutField *field : mnemo->ValueFields())
            QCOMPARE(field->ShownText(), TOutField::NotLiveText());

        Heartbeat(0);
        Refresh(form);
        QCOMPARE(form.ShapeLink()->GetFillColor(), ColorValues::clGreen);
        // One diagram tick after the link is green again hides the banner and brings every field
        // back.
        mnemo->Timer1Timer();
        QVERIFY(mnemo->LinkBanner()->isHidden());
        for (TOutField *field : mnemo->ValueFields())
            QVERIFY(field->IsLive());
        // The set value 1450 from the process row shows with its unit.
        QCOMPARE(mnemo->Element<TOutField>(QStringLiteral("OutField_PLSZ"))->ShownText(), QStringLiteral("1450 кг/м3"));
    }

    void linkIndicatorHint()
    {
        // Three seconds old, so the hint's age can read 3 to 5 s by the time it is checked.
        Heartbeat(3);
        TFormMain form;
        Refresh(form);
        // A tooltip help event at (5,5) inside the indicator shows its tooltip without waiting for
        // the mouse.
        QHelpEvent pointedAt(QEvent::ToolTip, QPoint(5, 5), form.ShapeLink()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(form.ShapeLink(), &pointedAt);
        QVERIFY(QToolTip::isVisible());
        const QString hint = QToolTip::text();
        QCOMPARE(hint, form.ShapeLink()->Hint());
        QVERIFY2(hint.contains(QStringLiteral("Связь с сервером управления: есть")), qPrintable(hint));
        QVERIFY2(hint.contains(QStringLiteral("Сервер: ") + TestDatabase::HostWithPort()), qPrintable(hint));
        // The time as hh:mm:ss, then the age in seconds.
        QVERIFY2(hint.contains(QRegularExpression(QStringLiteral("Последний сигнал сервера: \\d\\d:\\d\\d:\\d\\d "
                                                                 "\\([345] с назад\\)"))),
                 qPrintable(hint));
    }

    // The main window's title is exactly the configured Caption and the program sets no
    // display name that the window system would append to every title.
    void titlesAreExact()
    {
        TApplication::SetIdentity();
        // With the display name equal to the application name, the window system has nothing extra
        // to add to titles.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        TFormMain form;
        form.CreateChildWindows();
        form.show();
        QCOMPARE(form.windowTitle(), ClientSettings().Caption);
        // The native window's title must match too, not just the widget's.
        QCOMPARE(form.windowHandle()->title(), ClientSettings().Caption);
        QCOMPARE(form.FormInputNewSet()->windowTitle(), QStringLiteral("Новое задание"));
        // No top-level window may carry that name or a " — " separator in its title.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            QVERIFY2(!widget->windowTitle().contains(QStringLiteral("ТАМРЕЛ")), qPrintable(widget->windowTitle()));
            QVERIFY(!widget->windowTitle().contains(QStringLiteral(" — ")));
        }
    }

    void setPointDialogShowsUnitPresentAndRange()
    {
        ProcessRow(1452, 1490, 55);
        Heartbeat(0);
        // 'urnsz_min ' is lowercase with a trailing space, yet the level range below still starts
        // at 20, so the name is matched regardless of case and trailing space.
        TestDatabase::Exec("insert into setup (ConstName, ConstVal) values ('PLSZ_MIN', 1350), ('PLSZ_MAX', 1700), "
                           "('urnsz_min ', 20), ('URNSZ_MAX', 80)");
        TFormMain form;
        form.CreateChildWindows();
        Refresh(form);
        // Rejected, so the dialog's texts are captured and nothing is sent.
        m_dialogResult = QDialog::Rejected;
        form.Action("ActionSetPLSZ")->trigger();
        QTRY_COMPARE(m_dialogs, QStringList{QStringLiteral("FormInputNewSet")});
        QCOMPARE(m_unit, QStringLiteral("кг/м3"));
        // The present value 1490 comes from the process row's PLSZ.
        QCOMPARE(m_present, QStringLiteral("Текущее задание: 1490 кг/м3"));
        QCOMPARE(m_range, QStringLiteral("Допустимо: от 1350 до 1700 кг/м3"));
        QVERIFY(m_rangeShown);
        form.Action("ActionSet_URNSZ")->trigger();
        QTRY_COMPARE(m_dialogs.size(), 2);
        QCOMPARE(m_unit, QStringLiteral("%"));
        QCOMPARE(m_present, QStringLiteral("Текущее задание: 55 %"));
        QCOMPARE(m_range, QStringLiteral("Допустимо: от 20 до 80 %"));
        QVERIFY(m_messages.isEmpty());
    }

    void setPointOutsideRangeIsRefused_data()
    {
        QTest::addColumn<QString>("limits");   // setup rows
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: sent
        // 1800 is above the 1700 maximum.
        QTest::newRow("above") << "('PLSZ_MIN', 1350), ('PLSZ_MAX', 1700)" << "1800"
                               << "Ошибка: Задание плотности суспензии 1800 кг/м3 вне допустимого диапазона: от 1350 "
                                  "до 1700 кг/м3. Задание не отправлено.";
        // 1349.5 is below the 1350 minimum.
        QTest::newRow("below") << "('PLSZ_MIN', 1350), ('PLSZ_MAX', 1700)" << "1349.5"
                               << "Ошибка: Задание плотности суспензии 1349.5 кг/м3 вне допустимого диапазона: от "
                                  "1350 до 1700 кг/м3. Задание не отправлено.";
        // With only a minimum the message reads "не менее".
        QTest::newRow("minimum only") << "('PLSZ_MIN', 1350)" << "900"
                                      << "Ошибка: Задание плотности суспензии 900 кг/м3 вне допустимого диапазона: не "
                                         "менее 1350 кг/м3. Задание не отправлено.";
        // 1700 equals the maximum and is sent.
        QTest::newRow("bound itself allowed") << "('PLSZ_MIN', 1350), ('PLSZ_MAX', 1700)" << "1700" << "";
        // A null minimum sets no bound, so -3 passes the 1700 maximum.
        QTest::newRow("null bound does not bound") << "('PLSZ_MIN', null), ('PLSZ_MAX', 1700)" << "-3" << "";
        // URNSZ limits apply to the level only; a density of 1900 is sent.
        QTest::newRow("level limits do not bound the density") << "('URNSZ_MAX', 80)" << "1900" << "";
    }
    void setPointOutsideRangeIsRefused()
    {
        QFETCH(QString, limits);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The row's setup values are appended to the insert as they stand.
        TestDatabase::Exec("insert into setup (ConstName, ConstVal) values " + limits);
        TFormMain form;
        form.CreateChildWindows();
        QVERIFY(QTest::qWaitFor([&form] { return form.Gateway().Connected(); }, 10000));
        m_typed = typed;
        form.Action("ActionSetPLSZ")->trigger();
        // The dialog must have come up once before any outcome is checked.
        QTRY_COMPARE(m_dialogs.size(), 1);
        if (message.isEmpty()) {
            QTRY_VERIFY(form.statusBar()->currentMessage().contains(QStringLiteral("записано")));
            QCOMPARE(Count("select count(*) from control_vector"), 1);
            QVERIFY(m_messages.isEmpty());
            return;
        }
        QCOMPARE(m_messages, QStringList{message});
        // Gives a late write time to land before the table is counted.
        QTest::qWait(500);
        QCOMPARE(Count("select count(*) from control_vector"), 0);
    }

    // No setup rows and no process row: no range label, "нет данных" as the present value, and
    // 99999 is written.
    void setPointWithoutLimitsBehavesAsThePartSays()
    {
        TFormMain form;
        form.CreateChildWindows();
        QVERIFY(QTest::qWaitFor([&form] { return form.Gateway().Connected(); }, 10000));
        m_typed = "99999";
        form.Action("ActionSetPLSZ")->trigger();
        QTRY_VERIFY(form.statusBar()->currentMessage().contains(QStringLiteral("записано")));
        QVERIFY(!m_rangeShown);
        QCOMPARE(m_present, QStringLiteral("Текущее задание: нет данных"));
        QCOMPARE(Count("select count(*) from control_vector where _PLSZ = 99999"), 1);
    }

    // The simulator takes the request: the status line says so, no box.
    void handledRequestIsConfirmed()
    {
        QProcess simulator;
        StartSimulator(simulator);
        TFormMain form;
        form.CreateChildWindows();
        // Counts the set-point requests reported as taken.
        QSignalSpy taken(form.SetPoints(), &TSetPointRequests::Taken);
        SendDensity(form, "1500");
        // Right after the write the request is watched until it is taken.
        QCOMPARE(form.SetPoints()->Watched(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(form.statusBar()->currentMessage(),
                                  QStringLiteral("Задание плотности суспензии 1500 кг/м3 принято сервером управления."),
                                  15000);
        QCOMPARE(taken.size(), 1);
        // Once taken, the request is no longer watched.
        QCOMPARE(form.SetPoints()->Watched(), 0);
        QVERIFY(m_messages.isEmpty());
        StopSimulator(simulator);
        // Counted after the simulator has stopped: the one row is marked handled.
        QCOMPARE(Count("select Handled from control_vector"), 1);
    }

    // The simulator stopped: nobody takes the request, and after the deadline a warning
    // says so (once).
    void unhandledRequestIsWarned()
    {
        QProcess simulator;
        StartSimulator(simulator);
        // Waits until the simulator has written its heartbeat row, so the link looks alive when it
        // is then stopped.
        QTRY_VERIFY_WITH_TIMEOUT(Count("select count(*) from last_state") == 1, 15000);
        StopSimulator(simulator);
        TFormMain form;
        form.CreateChildWindows();
        // A 3000 ms deadline, shown in the warning as "за 3 с".
        form.SetPoints()->SetHandledDeadlineMs(3000);
        SendDensity(form, "1500");
        QTRY_COMPARE_WITH_TIMEOUT(m_messages,
                                  QStringList{QStringLiteral("Задание: Задание плотности суспензии 1500 кг/м3 не принято "
                                                             "сервером управления за 3 с. Проверьте работу сервера "
                                                             "управления, прежде чем задавать его снова.")},
                                  15000);
        QCOMPARE(form.SetPoints()->Watched(), 0);
        // Waits longer, to show the warning is given once.
        QTest::qWait(2500);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(Count("select Handled from control_vector"), 0);
    }

    // The whole diagram in a window smaller than its design: scaled to fit with every
    // element inside the view, the bottom pumps drawn in its picture, and a click on the
    // scaled set-value field opens the set-point dialog.
    void wholeDiagramInView_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1600x1000") << QSize(1600, 1000);
    }
    void wholeDiagramInView()
    {
        QFETCH(QSize, window);
        TFormMain form;
        form.CreateChildWindows();
        form.resize(window);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Action("ActionMnemo")->trigger();
        TMnemoView *view = View(form);
        TFormMnemo *mnemo = Mnemo(form);
        // Waits until the view fills the MDI area's viewport, that is, until the layout has
        // settled.
        QTRY_COMPARE(view->size(), form.findChild<QMdiArea *>()->viewport()->size());
        QVERIFY(view->IsScaled());
        QVERIFY(view->Scale() > 0.6);
        const QRect diagram = view->DiagramRect();
        // The scaled diagram keeps the design's aspect ratio to within 0.005.
        QVERIFY(qAbs(double(diagram.width()) / diagram.height()
                     - double(TFormMnemo::kDesignWidth) / TFormMnemo::kDesignHeight)
                < 0.005);
        // Every visible direct child element, mapped from design to view coordinates, must lie
        // inside the view.
        for (TElement *element : mnemo->findChildren<TElement *>(Qt::FindDirectChildrenOnly)) {
            if (element->isHidden())
                continue;
            QVERIFY2(view->rect().contains(view->FromDesign(element->geometry())), qPrintable(element->objectName()));
        }
        mnemo->Timer1Timer();
        const QImage picture = view->grab().toImage();
        for (const char *name : {"PumpKS", "PumpNS"}) {
            TPump *pump = mnemo->Element<TPump>(QLatin1String(name));
            const QColor brush = ToQColor(pump->GetBrush()->GetColor());
            const QRect place = view->FromDesign(pump->geometry());
            // Counts pixels within 30 of the pump's brush in each of red, green and blue; more
            // than an eighth of the scaled rectangle must match, for example over 200 of a 40 by
            // 40 place.
            int matching = 0;
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    matching += qAbs(c.red() - brush.red()) < 30 && qAbs(c.green() - brush.green()) < 30
                                && qAbs(c.blue() - brush.blue()) < 30;
                }
            }
            QVERIFY2(matching > place.width() * place.height() / 8, name);
        }

        // The set-point dialog opens once the range has been read, so the session must exist
        // first.
        QVERIFY(QTest::qWaitFor([&form] { return form.Gateway().Connected(); }, 10000));
        m_dialogResult = QDialog::Rejected;
        TOutField *plsz = mnemo->Element<TOutField>(QStringLiteral("OutField_PLSZ"));
        // The field's centre is mapped from design coordinates into the scaled view.
        const QPoint centre = view->FromDesign(QPointF(plsz->geometry().center()));
        QTest::mouseMove(view, centre);
        // The pointing hand over the field shows it can be clicked.
        QCOMPARE(view->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(view, Qt::LeftButton, {}, centre);
        QTRY_COMPARE(m_dialogs, QStringList{QStringLiteral("FormInputNewSet")});
        // Beside the field nothing opens.
        QTest::mouseClick(view, Qt::LeftButton, {}, view->FromDesign(QPointF(plsz->x() - 30, plsz->y() + 10)));
        QTest::qWait(500);
        QCOMPARE(m_dialogs.size(), 1);
    }

    void diagramAtDesignSizeOrLarger()
    {
        TFormMain form;
        form.CreateChildWindows();
        // At least the design size, so the diagram is not scaled.
        form.resize(1500, 1200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Action("ActionMnemo")->trigger();
        TMnemoView *view = View(form);
        TFormMnemo *mnemo = Mnemo(form);
        QTRY_COMPARE(view->size(), form.findChild<QMdiArea *>()->viewport()->size());
        QVERIFY(!view->IsScaled());
        QVERIFY(mnemo->isVisible());
        QCOMPARE(mnemo->size(), QSize(TFormMnemo::kDesignWidth, TFormMnemo::kDesignHeight));
        // Centred in the view, with integer halves of the spare width and height.
        QCOMPARE(mnemo->pos(), QPoint((view->width() - TFormMnemo::kDesignWidth) / 2,
                                      (view->height() - TFormMnemo::kDesignHeight) / 2));
        // Without scaling the view keeps no picture.
        QVERIFY(view->Picture().isNull());
    }

    void errorLogView()
    {
        // Two errors logged before the window exists; the view lists the newest first.
        LogError(QStringLiteral("Ошибка в первом"));
        LogError(QStringLiteral("Ошибка во втором"));
        TFormMain form;
        form.CreateChildWindows();
        form.Action("ActionErrorLog")->trigger();
        QCOMPARE(m_dialogs, QStringList{QStringLiteral("FormErrorLog")});
        QVERIFY(m_errorRows.size() >= 2);
        QVERIFY(m_errorRows.at(0).endsWith(QStringLiteral(" | Ошибка во втором")));
        QVERIFY(m_errorRows.at(1).endsWith(QStringLiteral(" | Ошибка в первом")));
        // Each row begins with a dd.mm.yyyy hh:mm:ss time.
        QVERIFY(m_errorRows.at(0).contains(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d"))));
        const QStringList lines = m_copied.split(QLatin1Char('\n'));
        // One copied line per row, time and text separated by a tab.
        QCOMPARE(lines.size(), m_errorRows.size());
        QVERIFY(lines.at(0).endsWith(QStringLiteral("\tОшибка во втором")));
    }

    // While the server is away the refresh beeps once a second; silenced, it stays
    // silent until the link is good again, and then it may sound again.
    void outageBeepCanBeSilenced()
    {
        Heartbeat(0);
        TFormMain form;
        QAction *mute = form.Action("ActionMuteOutageBeep");
        Refresh(form);
        // With the link good there is nothing to silence, so the action is disabled.
        QVERIFY(!mute->isEnabled());
        QVERIFY(TestDatabase::StopServer());
        Refresh(form);   // fails
        // The failed refresh enables silencing.
        QVERIFY(mute->isEnabled());
        int beeps = MessageBoxes::BeepCount();
        form.TimerRefreshStateTimer();
        QCOMPARE(MessageBoxes::BeepCount(), beeps + 1);
        mute->trigger();
        QVERIFY(mute->isChecked());
        beeps = MessageBoxes::BeepCount();
        // Three more ticks while silenced add no beep.
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(300);
            form.TimerRefreshStateTimer();
        }
        QCOMPARE(MessageBoxes::BeepCount(), beeps);
        QVERIFY(mute->isChecked());

        QVERIFY(TestDatabase::StartServer());
        Heartbeat(0);
        // QTRY_VERIFY re-evaluates the lambda on each try, so each try runs a tick and waits 200
        // ms, until the link is good or 20 s pass.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&form] {
                form.TimerRefreshStateTimer();
                QTest::qWait(200);
                return form.Live().LinkState() == LiveState::Link::Good;
            }(),
            20000);
        // One more refresh with the link good clears and disables the silence, so the next outage
        // may beep again.
        Refresh(form);
        QVERIFY(!mute->isChecked());
        QVERIFY(!mute->isEnabled());
    }
};

QTEST_MAIN(tst_OperatorViewDb)
#include "tst_operatorview_db.moc"
