// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/eventfifo.h"
#include "common/inifile.h"
#include "common/linkbanner.h"
#include "elements/core/elementfont.h"
#include "elements/core/elementpen.h"
#include "elements/plant/arrow.h"
#include "elements/plant/label.h"
#include "elements/plant/outfield.h"
#include "elements/plant/panel.h"
#include "plantdata/livestate.h"
#include "plantdata/plantgateway.h"
#include "trends/formgraphdsus.h"
#include "trends/formgraphhardparams.h"
#include "trends/formgraphsusplevel.h"
#include "trends/formpoint.h"
#include "testclock.h"
#include "trendtesting.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace TrendTesting;

// The trend windows without a database: layouts, zoom, resize, cursor coupling, series
// pens, settings and font files, the read-out strip and the point windows.
class tst_TrendWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fullLayout_data();
    void fullLayout();
    void zoomAndRestore();
    void fullLayoutWhileZoomed();
    void zoomIgnoresUnknownCharts();
    void resizePlacesButtonsLegendsAndWaitPanel();
    void cursorCoupling();
    void seriesPens_data();
    void seriesPens();
    void legendArrowLookFromSettingsFile();
    void captionFontFromConfig();
    void limitsKeptInSettingsFile();
    void contextMenuOpensPointWindow();
    void pointWindowShowsValuesAtCursor();
    void pointWindowHidesWithItsView();
    void pointWindowShowsLostLink();
    void pointWindowSteps_data();
    void pointWindowSteps();
    void dsusReadOut();
    void enterReloadsAndFailureIsLogged();
    void timerIdleWithoutConnection();

private:
    // One gateway serves every window in these tests. None of them opens a session.
    PlantGateway m_gateway;
};

namespace {
void ShowWindow(QWidget &window)
{
    window.show();
    // Waits until the window is on screen, so the geometry and visibility checks see a laid-out
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

QString LastError()
{
    const int count = ErrorLog().Count();
    // The text of the newest ErrorLog entry, or an empty string when nothing has been logged.
    return count == 0 ? QString() : ErrorLog().At(count - 1).text;
}

QString Trimmed(const TOutField *field)
{
    // Captions of blank fields, for a zero or a missing sample, compare as an empty string once
    // trimmed.
    return field->GetCaption().trimmed();
}
}

void tst_TrendWindows::initTestCase()
{
    // Number and date texts then do not depend on the locale of the machine running the tests.
    QLocale::setDefault(QLocale::c());
}

void tst_TrendWindows::fullLayout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<QRect>>("geometries");

    // h = (height - 41 - 20) / charts: the top chart h, the bottom one h + 20 (three
    // charts) or the rest (two charts).
    QTest::newRow("process parameters") << int(
        HardParams) << 549 << QList<QRect>{QRect(0, 41, 909, 162), QRect(0, 203, 909, 164), QRect(0, 367, 909, 182)};
    // Two charts: h = (480 - 41 - 20) / 2 = 209 for the top one, and the bottom one gets the rest,
    // 480 - 41 - 209 = 230. With three charts at 549 the top gets 162, the bottom 162 + 20 = 182,
    // and the middle takes the remaining 164.
    QTest::newRow("collector levels") << int(SuspLevel) << 480
                                      << QList<QRect>{QRect(0, 41, 909, 209), QRect(0, 250, 909, 230)};
}

void tst_TrendWindows::fullLayout()
{
    QFETCH(int, kind);
    QFETCH(int, height);
    QFETCH(QList<QRect>, geometries);

    // The config files the windows read and write are looked up under this folder, as the FilePath
    // calls in later tests show.
    ProgramFolder folder;
    const auto window = MakeWindow(Kind(kind), m_gateway);
    window->resize(909, height);
    ShowWindow(*window);
    // The full layout is applied explicitly after the window is shown and sized.
    window->LayoutCharts();
    const QList<TLevelGraph *> &charts = window->Charts();
    QCOMPARE(charts.size(), geometries.size());
    for (int k = 0; k < charts.size(); ++k) {
        const bool bottom = k == charts.size() - 1;
        QCOMPARE(charts[k]->geometry(), geometries[k]);
        QVERIFY(charts[k]->isVisible());
        // Only the bottom chart shows the time scale, and its sub-height is 30 against 10 for the
        // others.
        QCOMPARE(charts[k]->GetShowScaleX(), bottom);
        QCOMPARE(charts[k]->GetGraphSubHeight(), bottom ? 30 : 10);
    }
}

void tst_TrendWindows::zoomAndRestore()
{
    ProgramFolder folder;
    TFormGraphHardParams window(m_gateway);
    window.resize(909, 549);
    ShowWindow(window);
    window.LayoutCharts();
    TLevelGraph *pls = Chart(window, QStringLiteral("LevelGraphPLS"));
    // The first zoom button sits on the PLS chart, and its flag is ZoomFlag(1).
    auto *zoomPls = pls->findChild<QToolButton *>(QStringLiteral("SButGraphZoom1"));
    QVERIFY(zoomPls);

    QTest::mouseClick(zoomPls, Qt::LeftButton);
    QVERIFY(window.ZoomFlag(1));
    // The enlarged chart takes the whole area below the 41-pixel top, shows the time scale and
    // gets the bottom chart's sub-height. The other charts are hidden.
    QCOMPARE(pls->geometry(), QRect(0, 41, 909, 549 - 41));
    QVERIFY(pls->GetShowScaleX());
    QCOMPARE(pls->GetGraphSubHeight(), 30);
    for (const QString &other : {QStringLiteral("LevelGraphTNK"), QStringLiteral("LevelGraphKlapan")})
        QVERIFY(!Chart(window, other)->isVisible());

    // A second click on the same button restores the full layout with the geometries of the
    // fullLayout data, and the scale moves back to the bottom chart.
    QTest::mouseClick(zoomPls, Qt::LeftButton);
    QVERIFY(!window.ZoomFlag(1));
    QCOMPARE(Chart(window, QStringLiteral("LevelGraphTNK"))->geometry(), QRect(0, 41, 909, 162));
    QCOMPARE(pls->geometry(), QRect(0, 203, 909, 164));
    QVERIFY(!pls->GetShowScaleX());
    QVERIFY(Chart(window, QStringLiteral("LevelGraphKlapan"))->GetShowScaleX());
}

// The main window re-applies the full layout while a chart is enlarged: its flag stays,
// so its next click restores (no visible change) and the one after enlarges again.
void tst_TrendWindows::fullLayoutWhileZoomed()
{
    ProgramFolder folder;
    TFormGraphSuspLevel window(m_gateway);
    window.resize(879, 480);
    ShowWindow(window);
    TLevelGraph *valve = Chart(window, QStringLiteral("LevelGraphKlapan"));
    // The chart is enlarged before any explicit layout.
    window.InverseZoom(1);
    QVERIFY(!Chart(window, QStringLiteral("LevelGraphSuspLevel"))->isVisible());
    // The full layout shows every chart again but leaves ZoomFlag(1) set.
    window.LayoutCharts();
    QVERIFY(window.ZoomFlag(1));
    QVERIFY(Chart(window, QStringLiteral("LevelGraphSuspLevel"))->isVisible());
    const QRect laidOut = valve->geometry();

    // This click only clears the flag. The valve chart keeps the geometry the full layout gave it.
    window.InverseZoom(1);
    QVERIFY(!window.ZoomFlag(1));
    QCOMPARE(valve->geometry(), laidOut);
    window.InverseZoom(1);
    QVERIFY(window.ZoomFlag(1));
    // The next click enlarges the chart again to the whole area below the top, 480 - 41.
    QCOMPARE(valve->geometry(), QRect(0, 41, 879, 480 - 41));
}

void tst_TrendWindows::zoomIgnoresUnknownCharts()
{
    ProgramFolder folder;
    TFormGraphSuspLevel window(m_gateway);
    window.resize(879, 480);
    ShowWindow(window);
    window.LayoutCharts();
    // This window has two charts, indexes 0 and 1. The indexes -1, 2 and 10 set no flag and hide
    // no chart.
    for (const int ix : {-1, 2, 10}) {
        window.InverseZoom(ix);
        QVERIFY(!window.ZoomFlag(ix));
    }
    for (TLevelGraph *chart : window.Charts())
        QVERIFY(chart->isVisible());
}

void tst_TrendWindows::resizePlacesButtonsLegendsAndWaitPanel()
{
    ProgramFolder folder;
    TFormGraphHardParams window(m_gateway);
    ShowWindow(window);
    window.resize(1000, 600);
    // The resize reaches a shown window asynchronously, so the check retries until the width
    // arrives.
    QTRY_COMPARE(window.width(), 1000);
    for (const QString &name :
         {QStringLiteral("SButGraphZoom1"), QStringLiteral("SButGraphZoom2"), QStringLiteral("SButGraphZoom4")})
        QCOMPARE(window.findChild<QToolButton *>(name)->x(), 1000 - 18 - 16);
    for (const QString &name : {QStringLiteral("LabelLegend11"), QStringLiteral("ArrowLegend11"),
                                QStringLiteral("LabelLegend12"), QStringLiteral("ArrowLegend12")})
        QCOMPARE(window.findChild<QWidget *>(name)->x(), 1000 - 60 - 15);
    // At 1000 x 600 the wait panel lies at (300, 279): (1000 - 400) / 2 across and (600 - 41) / 2
    // down.
    QCOMPARE(window.WaitPanel()->pos(), QPoint((1000 - 400) / 2, (600 - 41) / 2));
    // Each chart docked at an edge gets a quarter of the free height; the title spans
    // the chart.
    QCOMPARE(Chart(window, QStringLiteral("LevelGraphTNK"))->height(), (600 - 41 - 10) / 4);
    QCOMPARE(window.findChild<TLabel *>(QStringLiteral("LabelTitle1"))->width(), 1000);
}

void tst_TrendWindows::cursorCoupling()
{
    ProgramFolder folder;
    TFormGraphHardParams window(m_gateway);
    TFormGraphSuspLevel other(m_gateway);
    window.resize(909, 549);
    ShowWindow(window);
    window.LayoutCharts();
    // Both windows get the same day, so their cursors start from the same default.
    SetDayInterval(window, QStringLiteral("2009-01-07"));
    SetDayInterval(other, QStringLiteral("2009-01-07"));
    TLevelGraph *pls = Chart(window, QStringLiteral("LevelGraphPLS"));
    QSignalSpy plsMoves(pls, &TLevelGraph::OnChange);
    QSignalSpy tnkMoves(Chart(window, QStringLiteral("LevelGraphTNK")), &TLevelGraph::OnChange);
    QSignalSpy valveMoves(Chart(window, QStringLiteral("LevelGraphKlapan")), &TLevelGraph::OnChange);

    QTest::mouseClick(pls, Qt::LeftButton, {}, QPoint(300, 80));
    const double clicked = pls->GetCursorTime();
    // The default cursor is the interval start plus half a day, 19:00; the click must have moved
    // it away from there.
    QVERIFY(clicked != Days(QStringLiteral("2009-01-07 07:00:00")) + 0.5);
    // Every chart of the clicked window follows the clicked chart's cursor.
    for (const TLevelGraph *chart : window.Charts())
        QCOMPARE(chart->GetCursorTime(), clicked);
    // Only the clicked chart emits OnChange. The charts that follow it emit nothing.
    QCOMPARE(plsMoves.count(), 1);
    QCOMPARE(tnkMoves.count(), 0);
    QCOMPARE(valveMoves.count(), 0);
    // Cursors are coupled within one window only; the other window keeps the default.
    for (const TLevelGraph *chart : other.Charts())
        QCOMPARE(chart->GetCursorTime(), Days(QStringLiteral("2009-01-07 07:00:00")) + 0.5);
}

void tst_TrendWindows::seriesPens_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("pens");   // "chart series colour width"

    using namespace ColorValues;
    // Builds "chart series colour width", with the colour as its integer value.
    const auto pen = [](const char *chart, int series, int color, int width) {
        return QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(chart)).arg(series).arg(color).arg(width);
    };
    QTest::newRow("process parameters") << int(HardParams)
                                        << QStringList{pen("LevelGraphTNK", 0, clRed, 3),
                                                       pen("LevelGraphPLS", 0, clRed, 3),
                                                       pen("LevelGraphPLS", 1, clBlue, 3),
                                                       pen("LevelGraphKlapan", 0, clRed, 3)};
    QTest::newRow("collector levels") << int(SuspLevel)
                                      << QStringList{pen("LevelGraphSuspLevel", 0, clRed, 3),
                                                     pen("LevelGraphSuspLevel", 1, clBlue, 3),
                                                     pen("LevelGraphSuspLevel", 2, clGreen, 3),
                                                     pen("LevelGraphKlapan", 0, clRed, 3)};
    // The divider's single curve is blue and two pixels wide, not red and three like the first
    // curves of the other windows.
    QTest::newRow("flow divider") << int(Dsus) << QStringList{pen("LevelGraphDSUS", 0, clBlue, 2)};
}

void tst_TrendWindows::seriesPens()
{
    QFETCH(int, kind);
    QFETCH(QStringList, pens);

    ProgramFolder folder;
    const auto window = MakeWindow(Kind(kind), m_gateway);
    for (const QString &line : std::as_const(pens)) {
        const QStringList parts = line.split(QLatin1Char(' '));
        const ElementPen *pen = Chart(*window, parts[0])->GetGraphPen(parts[1].toInt());
        // The actual pen is formatted into the same four-field string, so one compare shows chart,
        // series, colour and width on a mismatch.
        QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(parts[0], parts[1]).arg(pen->GetColor()).arg(pen->GetWidth()), line);
    }
}

// The legend arrows load their look from the window's settings file, and the curves
// follow them.
void tst_TrendWindows::legendArrowLookFromSettingsFile()
{
    ProgramFolder folder;
    QVERIFY(QDir().mkpath(QStringLiteral("config")));
    {
        // The writer's scope ends before the window is built and reads the file.
        IniFile ini(folder.FilePath(QStringLiteral("config/FormGraphSuspLevel.INI")));
        ini.WriteInteger(QStringLiteral("ArrowLegend12"), QStringLiteral("Color"), ColorValues::clLime);
        ini.WriteInteger(QStringLiteral("ArrowLegend12"), QStringLiteral("ArrowWidth"), 5);
    }
    TFormGraphSuspLevel window(m_gateway);
    const auto *arrow = window.findChild<TArrow *>(QStringLiteral("ArrowLegend12"));
    // The arrow takes its settings from the window's own settings file.
    QCOMPARE(arrow->GetConfigName(), window.SettingsFileName());
    QCOMPARE(arrow->GetColor(), ColorValues::clLime);
    const ElementPen *pen = Chart(window, QStringLiteral("LevelGraphSuspLevel"))->GetGraphPen(1);
    // Series 1 of the level chart takes the colour and width of ArrowLegend12.
    QCOMPARE(pen->GetColor(), ColorValues::clLime);
    QCOMPARE(pen->GetWidth(), 5);
    // Series 2 is not in the file and keeps its designed green.
    QCOMPARE(Chart(window, QStringLiteral("LevelGraphSuspLevel"))->GetGraphPen(2)->GetColor(), ColorValues::clGreen);
}

void tst_TrendWindows::captionFontFromConfig()
{
    ProgramFolder folder;
    TFormGraphDSUS window(m_gateway);
    auto *heading = window.findChild<TLabel *>(QStringLiteral("LabelTop"));
    auto *title = window.findChild<TLabel *>(QStringLiteral("LabelTitle1"));
    // The title's font name before any config file exists, kept to show that the file changes it.
    const QString designedName = title->GetFont()->GetName();
    {
        // The heading lies in PanelTop, the title in the chart.
        IniFile panelTop(folder.FilePath(QStringLiteral("config/PanelTop.INI")));
        panelTop.WriteInteger(QStringLiteral("LabelTop"), QStringLiteral("FontSize"), 20);
        panelTop.WriteInteger(QStringLiteral("LabelTop"), QStringLiteral("FontColor"), ColorValues::clMaroon);
        IniFile chart(folder.FilePath(QStringLiteral("config/LevelGraphDSUS.INI")));
        chart.WriteString(QStringLiteral("LabelTitle1"), QStringLiteral("FontName"), QStringLiteral("Courier New"));
    }
    // Reads the config files again. Each key present replaces that font property.
    window.SetupElements();
    QCOMPARE(heading->GetFont()->GetSize(), 20);
    QCOMPARE(heading->GetFont()->GetColor(), ColorValues::clMaroon);
    // The heading's file holds no font name, so the name is left as it was.
    QCOMPARE(heading->GetFont()->GetName(), QStringLiteral("Times New Roman"));
    QCOMPARE(title->GetFont()->GetName(), QStringLiteral("Courier New"));
    QVERIFY(designedName != title->GetFont()->GetName());
}

// Without a file every chart keeps its designed limits and the file holds them after
// the window is gone; a later window reads what the file says.
void tst_TrendWindows::limitsKeptInSettingsFile()
{
    ProgramFolder folder;
    const QString file = folder.FilePath(QStringLiteral("config/FormGraphHardParams.INI"));
    {
        TFormGraphHardParams window(m_gateway);
        QCOMPARE(window.SettingsFileName(), file);
        // Building the window creates the config folder, but no file is written while the window
        // lives.
        QVERIFY(QFileInfo(folder.FilePath(QStringLiteral("config"))).isDir());
        QCOMPARE(Chart(window, QStringLiteral("LevelGraphPLS"))->GetYMin(), 1700.0);
        QVERIFY(!QFile::exists(file));
    }
    {
        IniFile ini(file);
        // The window writes one limits section per chart when it goes, in chart order from top to
        // bottom, each with three keys.
        QCOMPARE(ini.ReadSections(),
                 (QStringList{QStringLiteral("LevelGraphTNKLimits"), QStringLiteral("LevelGraphPLSLimits"),
                              QStringLiteral("LevelGraphKlapanLimits")}));
        QCOMPARE(ini.ReadSection(QStringLiteral("LevelGraphPLSLimits")),
                 (QStringList{QStringLiteral("YMin"), QStringLiteral("YMax"), QStringLiteral("YLabelStep")}));
        QCOMPARE(ini.ReadFloat(QStringLiteral("LevelGraphPLSLimits"), QStringLiteral("YMax"), 0), 2501.0);
        QCOMPARE(ini.ReadFloat(QStringLiteral("LevelGraphKlapanLimits"), QStringLiteral("YLabelStep"), 0), 20.0);
        // A value written with a comma as the decimal sign is read back as 1500.5.
        ini.WriteString(QStringLiteral("LevelGraphPLSLimits"), QStringLiteral("YMin"), QStringLiteral("1500,5"));
        ini.WriteFloat(QStringLiteral("LevelGraphPLSLimits"), QStringLiteral("YMax"), 2300);
        ini.WriteFloat(QStringLiteral("LevelGraphTNKLimits"), QStringLiteral("YLabelStep"), 50);
    }
    TFormGraphHardParams window(m_gateway);
    const TLevelGraph *pls = Chart(window, QStringLiteral("LevelGraphPLS"));
    QCOMPARE(pls->GetYMin(), 1500.5);
    QCOMPARE(pls->GetYMax(), 2300.0);
    QCOMPARE(Chart(window, QStringLiteral("LevelGraphTNK"))->GetYLabelStep(), 50.0);
    // Keys left alone keep the value the first window wrote, here the designed 501.
    QCOMPARE(Chart(window, QStringLiteral("LevelGraphTNK"))->GetYMax(), 501.0);
}

void tst_TrendWindows::contextMenuOpensPointWindow()
{
    ProgramFolder folder;
    TFormGraphHardParams hardParams(m_gateway);
    TFormGraphSuspLevel suspLevel(m_gateway);
    TFormGraphDSUS dsus(m_gateway);
    for (TFormGraphBase *window :
         {static_cast<TFormGraphBase *>(&hardParams), static_cast<TFormGraphBase *>(&suspLevel)}) {
        for (const TLevelGraph *chart : window->Charts()) {
            // Each chart of these two windows carries two actions: the point-window action first,
            // and the window's shared export action last.
            QCOMPARE(chart->contextMenuPolicy(), Qt::ActionsContextMenu);
            QCOMPARE(chart->actions().size(), 2);
            QCOMPARE(chart->actions().first()->text(), QStringLiteral("Показать цифровые значения"));
            QCOMPARE(chart->actions().last(), window->ExportAction());
        }
    }
    // The divider's chart has no point window: its menu holds the export alone.
    QCOMPARE(dsus.Charts().first()->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(dsus.Charts().first()->actions(), QList<QAction *>{dsus.ExportAction()});
    QCOMPARE(dsus.ExportAction()->text(), QStringLiteral("Экспорт в CSV…"));

    QVERIFY(!hardParams.PointWindow());
    // Triggering the middle chart's action creates the point window and shows it.
    hardParams.Charts().at(1)->actions().first()->trigger();
    QWidget *point = hardParams.PointWindow();
    QCOMPARE(qobject_cast<TFormPoint *>(point)->objectName(), QStringLiteral("FormHardParamsPoint"));
    QVERIFY(point->isVisible());
    QVERIFY(point->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(point->windowTitle(), QStringLiteral("Текущая точка графика"));
    QCOMPARE(point->size(), QSize(373, 163));
    point->hide();
    // Triggering another chart's action reuses the same point window and shows it again.
    hardParams.Charts().at(0)->actions().first()->trigger();
    QCOMPARE(hardParams.PointWindow(), point);
    QVERIFY(point->isVisible());

    // The button handler opens the point window as the menu action does. Its name and size depend
    // on the trend window.
    suspLevel.CmdShowSatelliteClick();
    QCOMPARE(qobject_cast<TFormPoint *>(suspLevel.PointWindow())->objectName(), QStringLiteral("FormSuspLevelPoint"));
    QCOMPARE(suspLevel.PointWindow()->size(), QSize(306, 163));
}

void tst_TrendWindows::pointWindowShowsValuesAtCursor()
{
    ProgramFolder folder;
    TFormGraphHardParams window(m_gateway);
    SetDayInterval(window, QStringLiteral("2009-01-07"));
    const double t = Days(QStringLiteral("2009-01-07 10:00:00"));
    // One sample at 10:00 for the top chart and two for PLS, the second a zero. The valve chart
    // gets none.
    Chart(window, QStringLiteral("LevelGraphTNK"))->AddPoint(0, t, 1234.56, false);
    Chart(window, QStringLiteral("LevelGraphPLS"))->AddPoint(0, t, 1812.34, false);
    Chart(window, QStringLiteral("LevelGraphPLS"))->AddPoint(1, t, 0, false);
    // The cursor sits 20 s after the sample, 20 / 86400 of a day, and still reads the 10:00
    // sample.
    for (TLevelGraph *chart : window.Charts())
        chart->SetCursorTime(t + 20.0 / 86400);
    // Makes the trend window the active view; until then a tick does nothing.
    window.ActiveViewChanged(&window);
    window.CmdShowSatelliteClick();
    auto *point = window.PointWindow();
    // Calls the tick directly, so the fields are filled without waiting for the timer.
    static_cast<TFormPoint *>(point)->Timer1Timer();

    const auto field = [point](const char *name) { return point->findChild<TOutField *>(QLatin1String(name)); };
    // Value fields are named by chart and series digits. 1234.56 shows with one decimal and a
    // space between thousands.
    QCOMPARE(field("OutFieldVAL00")->GetCaption(), QStringLiteral("1 234.6"));
    QCOMPARE(field("OutFieldVAL10")->GetCaption(), QStringLiteral("1 812.3"));
    QCOMPARE(Trimmed(field("OutFieldVAL11")), QString());   // zero
    QCOMPARE(Trimmed(field("OutFieldVAL20")), QString());   // no sample
    QCOMPARE(field("OutFieldDateTime")->GetCaption(), QStringLiteral("07.01.2009 10:00:20"));
    // Each frame in the colour and width of its curve.
    QCOMPARE(field("OutFieldVAL00")->GetPen()->GetColor(), ColorValues::clRed);
    QCOMPARE(field("OutFieldVAL00")->GetPen()->GetWidth(), 3);
    QCOMPARE(field("OutFieldVAL11")->GetPen()->GetColor(), ColorValues::clBlue);
    // A pen changed on the chart reaches the frame of its field at the next tick, so the frames
    // follow the curves' pens on every tick.
    Chart(window, QStringLiteral("LevelGraphKlapan"))->GetGraphPen(0)->SetColor(ColorValues::clFuchsia);
    static_cast<TFormPoint *>(point)->Timer1Timer();
    QCOMPARE(field("OutFieldVAL20")->GetPen()->GetColor(), ColorValues::clFuchsia);
}

// Another view in front hides the point window at the next tick; coming back to the
// trend window does not show it again. Its timer runs only while it is shown.
void tst_TrendWindows::pointWindowHidesWithItsView()
{
    ProgramFolder folder;
    TFormGraphSuspLevel window(m_gateway);
    QWidget otherView;
    SetDayInterval(window, QStringLiteral("2009-01-07"));
    window.CmdShowSatelliteClick();
    auto *point = static_cast<TFormPoint *>(window.PointWindow());
    point->Timer1Timer();
    QVERIFY(point->isVisible());   // no view named yet: the tick does nothing

    window.ActiveViewChanged(&window);
    point->Timer1Timer();
    QVERIFY(point->isVisible());
    const QTimer *timer = point->findChild<QTimer *>(QStringLiteral("Timer1"));
    // The timer runs while the point window is shown.
    QVERIFY(timer->isActive());
    window.ActiveViewChanged(&otherView);
    QTRY_VERIFY_WITH_TIMEOUT(!point->isVisible(), 1000);   // by its own 100 ms timer
    QVERIFY(!timer->isActive());   // a hidden point window has nothing to follow
    // Returning to the trend window after the point window was hidden leaves it hidden.
    window.ActiveViewChanged(&window);
    point->Timer1Timer();
    QVERIFY(!point->isVisible());
    // Only an explicit show starts the timer again.
    window.CmdShowSatelliteClick();
    QVERIFY(timer->isActive());
}

// While the link is lost the point window shows the banner above its fields (growing
// by its height) and its value fields as not live; one tick after the link is good
// again both are gone. A late link shows the banner only.
void tst_TrendWindows::pointWindowShowsLostLink()
{
    ProgramFolder folder;
    const QDateTime now(QDate(2009, 1, 7), QTime(10, 0, 30));
    TestClock clock(now);
    LiveState live;
    LiveReading reading;
    reading.heartbeatRead = true;
    // With a heartbeat 30 s old, the judgement at now gives a lost link.
    reading.heartbeat = now.addSecs(-30);
    reading.newestRead = true;
    reading.hasRow = true;
    live.Apply(reading, 0);
    live.Judge(now, 0);
    QCOMPARE(live.LinkState(), LiveState::Link::Lost);

    TFormGraphHardParams window(m_gateway);
    // The trend window reads the link state from this object for its point window.
    window.SetLive(&live);
    SetDayInterval(window, QStringLiteral("2009-01-07"));
    const double t = Days(QStringLiteral("2009-01-07 10:00:00"));
    Chart(window, QStringLiteral("LevelGraphTNK"))->AddPoint(0, t, 1234.56, false);
    for (TLevelGraph *chart : window.Charts())
        chart->SetCursorTime(t);
    window.ActiveViewChanged(&window);
    window.CmdShowSatelliteClick();
    auto *point = static_cast<TFormPoint *>(window.PointWindow());
    auto *tnk = point->findChild<TOutField *>(QStringLiteral("OutFieldVAL00"));
    const QPoint designed = tnk->pos();
    point->Timer1Timer();
    QVERIFY(!point->LinkBanner()->isHidden());
    QVERIFY(point->LinkBanner()->text().startsWith(QStringLiteral("НЕТ СВЯЗИ С СЕРВЕРОМ УПРАВЛЕНИЯ")));
    // The banner names the time of the last heartbeat, 10:00:00.
    QVERIFY(point->LinkBanner()->text().contains(QStringLiteral("10:00:00")));
    QCOMPARE(point->size(), QSize(373, 163 + TFormPoint::kBannerHeight));
    QCOMPARE(tnk->pos(), designed + QPoint(0, TFormPoint::kBannerHeight));
    // The four value fields are VAL00, VAL10, VAL11 and VAL20; the date-time field is not among
    // them.
    QCOMPARE(point->ValueFields().size(), 4);
    for (TOutField *field : point->ValueFields())
        QVERIFY(!field->IsLive());
    // A field that is not live shows the not-live text in place of its caption.
    QCOMPARE(tnk->ShownText(), TOutField::NotLiveText());
    QCOMPARE(tnk->GetCaption(), QStringLiteral("1 234.6"));   // the value stays underneath
    QVERIFY(point->findChild<TOutField *>(QStringLiteral("OutFieldDateTime"))->IsLive());

    // A heartbeat 7 s old gives a late link: the banner stays with the late text, while the value
    // fields are live again.
    reading.heartbeat = now.addSecs(-7);
    live.Apply(reading, 0);
    live.Judge(now, 0);
    point->Timer1Timer();
    QCOMPARE(point->LinkBanner()->Notice().level, LinkNotice::Level::Late);
    QVERIFY(point->LinkBanner()->text().startsWith(QStringLiteral("ДАННЫЕ ЗАПАЗДЫВАЮТ")));
    for (TOutField *field : point->ValueFields())
        QVERIFY(field->IsLive());

    // A fresh heartbeat clears the banner at the next tick; size and positions return to the
    // designed ones.
    reading.heartbeat = now;
    live.Apply(reading, 0);
    live.Judge(now, 0);
    point->Timer1Timer();
    QVERIFY(point->LinkBanner()->isHidden());
    QCOMPARE(point->size(), QSize(373, 163));
    QCOMPARE(tnk->pos(), designed);
    QCOMPARE(tnk->ShownText(), QStringLiteral("1 234.6"));
}

void tst_TrendWindows::pointWindowSteps_data()
{
    QTest::addColumn<int>("cursor");   // seconds after the start
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("expected");

    // The interval runs from 07:00 for 86399 s, to one second before the next 07:00.
    const int stop = 86399;
    QTest::newRow("back from the start") << 0 << false << 0;
    QTest::newRow("back from 30 s after the start") << 30 << false << 30;
    QTest::newRow("back from a minute after the start") << 60 << false << 0;
    // A step moves the cursor by 60 s. A step that would leave the interval does not move it, so
    // 30 s back from the start stays at 30, and 59 s before the stop stays put.
    QTest::newRow("back in the middle") << 43200 << false << 43140;
    QTest::newRow("forward in the middle") << 43200 << true << 43260;
    QTest::newRow("forward to the stop") << stop - 60 << true << stop;
    QTest::newRow("forward from 59 s before the stop") << stop - 59 << true << stop - 59;
}

void tst_TrendWindows::pointWindowSteps()
{
    QFETCH(int, cursor);
    QFETCH(bool, forward);
    QFETCH(int, expected);

    ProgramFolder folder;
    TFormGraphHardParams window(m_gateway);
    SetDayInterval(window, QStringLiteral("2009-01-07"));
    // SetDayInterval starts the frame at 07:00 of the picked day.
    const double start = Days(QStringLiteral("2009-01-07 07:00:00"));
    for (TLevelGraph *chart : window.Charts())
        chart->SetCursorTime(start + cursor / 86400.0);
    window.CmdShowSatelliteClick();
    auto *point = window.PointWindow();
    QSignalSpy moves(window.Charts().first(), &TLevelGraph::OnChange);
    QTest::mouseClick(
        point->findChild<QToolButton *>(forward ? QStringLiteral("ButGoRight") : QStringLiteral("ButGoLeft")),
        Qt::LeftButton);
    // Every chart's cursor moves together. The time is rounded to whole seconds, because the day
    // fractions are not exact.
    for (const TLevelGraph *chart : window.Charts())
        QCOMPARE(qRound((chart->GetCursorTime() - start) * 86400), expected);
    // Stepping from the point window emits no OnChange on the chart.
    QCOMPARE(moves.count(), 0);
}

void tst_TrendWindows::dsusReadOut()
{
    ProgramFolder folder;
    TFormGraphDSUS window(m_gateway);
    window.resize(1000, 480);
    ShowWindow(window);
    SetDayInterval(window, QStringLiteral("2009-01-07"));
    TLevelGraph *chart = window.Charts().first();
    chart->AddPoint(0, Days(QStringLiteral("2009-01-07 10:00:00")), 57.3, false);
    const auto *value = window.findChild<TOutField *>(QStringLiteral("OutFieldCursorVal"));
    const auto *moment = window.findChild<TOutField *>(QStringLiteral("OutFieldCurTime"));

    // Change refreshes the read-out. A cursor 30 s after the 10:00 sample still shows its value,
    // with " %".
    chart->SetCursorTime(Days(QStringLiteral("2009-01-07 10:00:30")));
    chart->Change();
    QCOMPARE(value->GetCaption(), QStringLiteral("57.3 %"));
    QCOMPARE(moment->GetCaption(), QStringLiteral("07.01.2009 10:00:30"));
    // An hour past the only sample, the value field is blank while the time field still shows the
    // cursor.
    chart->SetCursorTime(Days(QStringLiteral("2009-01-07 11:00:00")));
    chart->Change();
    QCOMPARE(Trimmed(value), QString());
    QCOMPARE(moment->GetCaption(), QStringLiteral("07.01.2009 11:00:00"));

    // The strip lies along the chart's bottom edge with the 630-pixel read-out centred.
    const auto *strip = window.findChild<TPanel *>(QStringLiteral("PanelBottom"));
    // The strip's geometry is in chart coordinates: the chart is 439 high, so the 27-pixel strip
    // lies at y = 412.
    QCOMPARE(strip->geometry(), QRect(0, chart->height() - 27, 1000, 27));
    // (1000 - 630) / 2 = 185 pixels to the left of the centred read-out.
    QCOMPARE(window.findChild<TPanel *>(QStringLiteral("PanelBottomLeft"))->width(), (1000 - 630) / 2);
    QCOMPARE(window.findChild<TPanel *>(QStringLiteral("PanelBottomCenter"))->geometry(), QRect(185, 0, 630, 27));
    QCOMPARE(chart->geometry(), QRect(0, 41, 1000, 480 - 41));
}

// Enter reloads; without a connection the reload fails, is logged under its own name
// and leaves no wait panel behind. A shift box without a choice falls back to both
// shifts.
void tst_TrendWindows::enterReloadsAndFailureIsLogged()
{
    ProgramFolder folder;
    TFormGraphDSUS window(m_gateway);
    // Index -1 leaves the shift box with no choice.
    window.ComboBox1()->setCurrentIndex(-1);
    window.DateTimePicker1()->setDate(QDate(2009, 1, 7));
    QTest::keyClick(&window, Qt::Key_Return);
    // Waits for the reload, which fails without a session, to end.
    QVERIFY(LoadEnded(window));
    QCOMPARE(LastError(), QStringLiteral("Ошибка в TFormGraphDSUS::Reload()"));
    QVERIFY(window.WaitPanel()->isHidden());
    // The box falls back to index 2, which is shift number 3.
    QCOMPARE(window.ComboBox1()->currentIndex(), 2);
    QCOMPARE(window.ShiftNo(), 3);
    // The period starts at 07:00 on the picked day, and the chart's frame starts with it.
    QCOMPARE(window.PeriodStart(), Days(QStringLiteral("2009-01-07 07:00:00")));
    QCOMPARE(window.Charts().first()->GetStartTime(), window.PeriodStart());
    QVERIFY(!window.IsLoading());
}

// Without a session the timer does nothing: no load, nothing logged. The charts show
// the running shift day's frame all the same, with no sample in it.
void tst_TrendWindows::timerIdleWithoutConnection()
{
    ProgramFolder folder;
    // At 03:00 on 8 January the running shift day is still the one that began at 07:00 on 7
    // January.
    TestClock clock(QDateTime(QDate(2009, 1, 8), QTime(3, 0)));
    TFormGraphHardParams window(m_gateway);
    const int errors = ErrorLog().Count();
    // Six ticks without a session start no load and log nothing.
    for (int tick = 0; tick < 6; ++tick)
        window.TimerUpdateTimer();
    QVERIFY(!window.IsLoading());
    QCOMPARE(ErrorLog().Count(), errors);
    const TLevelGraph *chart = window.Charts().first();
    QCOMPARE(chart->GetStartTime(), Days(QStringLiteral("2009-01-07 07:00:00")));
    // The slot text for the first chart is "- - -": no sample in the frame.
    QCOMPARE(SlotText(*chart, 0, 0, 2), QStringLiteral("- - -"));
}

QTEST_MAIN(tst_TrendWindows)
#include "tst_trendwindows.moc"
