// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/datetimedays.h"
#include "common/inifile.h"
#include "common/messageboxes.h"
#include "elements/core/elementfont.h"
#include "elements/core/elementpen.h"
#include "elements/core/elementstrings.h"
#include "elements/core/layoutloader.h"
#include "renderedelement.h"
#include "trendchart/chartelements.h"
#include "trendchart/levelgraph.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {
// Chart times are counted in days, as DateTimeToDays returns them, so one second is 1/86400 of a
// day and one hour is 3600 of those.
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kHour = 3600 * kSecond;
// Converted once so the pixel checks compare with QColor's operator ==.
const QColor kBlue = ToQColor(ColorValues::clBlue);
const QColor kRed = ToQColor(ColorValues::clRed);
const QColor kGreen = ToQColor(ColorValues::clGreen);
const QColor kFuchsia = ToQColor(ColorValues::clFuchsia);

// Every fixture falls in March 2024, so At(5, 7) is 07:00 on the 5th and At(6, 6, 59, 59) is the
// last second before 07:00 on the 6th.
double At(int day, int hour, int minute = 0, int second = 0)
{
    return DateTimeToDays(QDateTime(QDate(2024, 3, day), QTime(hour, minute, second)));
}

// Compares times to within a millisecond, because day fractions built from seconds do not add up
// exactly in floating point.
bool SameTime(double a, double b)
{
    return std::fabs(a - b) < 0.001 * kSecond;
}

// A chart whose plot is plotWidth x plotHeight pixels with its top-left corner at
// (30, 10), over slotCount one-minute slots from 07:00 and the value axis yMin..yMax.
// Grids are drawn in green; the value grid step and the time grid step are chosen by
// the caller (the defaults keep both grids out of the plot's interior).
void Arrange(TLevelGraph &chart, int plotWidth, int plotHeight, int slotCount, double yMin, double yMax)
{
    // The plot starts at (30, 10) and ends 30 px from the right edge and 15 px from the bottom
    // edge; calcRegion checks this, where 500 x 200 gives columns 30..470 and rows 10..185. The 59
    // and 24 added here leave exactly plotWidth columns and plotHeight rows.
    chart.resize(plotWidth + 59, plotHeight + 24);
    chart.SetYMax(yMax);
    chart.SetYMin(yMin);
    chart.SetYLabelStep(1e6);
    chart.SetXLabelStep(10);
    chart.SetStartTime(At(5, 7));
    // One slot per minute: the stop time is the start time plus slotCount minutes.
    chart.SetStopTime(At(5, 7) + slotCount * kOneMinute);
    // The green grid pen and blue curve pen let the pixel checks tell grid lines from the curve,
    // both of which are otherwise drawn black.
    chart.GetLabelNetPen()->SetColor(ColorValues::clGreen);
    chart.GetGraphPen(0)->SetColor(ColorValues::clBlue);
    // QVERIFY inside a helper returns from the helper only; the failure is recorded, but the
    // calling test keeps running.
    QVERIFY(chart.CalcRegion());
}

// Whether the colour appears at (x, y) or one pixel above or below it.
bool ColorNear(const QImage &image, int x, int y, const QColor &color)
{
    // Allows one row of slack for where the chart rounds a value to a row.
    for (int dy = -1; dy <= 1; ++dy) {
        if (image.pixelColor(x, y + dy) == color)
            return true;
    }
    return false;
}

int CountColor(const QImage &image, const QRect &area, const QColor &color)
{
    int count = 0;
    // Clipping to the image keeps pixelColor from reading outside it when a box reaches past the
    // chart's edge.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixelColor(x, y) == color;
    }
    return count;
}

// Text is antialiased: its pixels are shades between the ink and the background.
bool Dark(const QColor &color)
{
    // Antialiased dark text and black lines stay below 100 on QColor's lightness scale of 0..255,
    // while the white plot and the silver margin lie above it.
    return color.lightness() < 100;
}

bool Reddish(const QColor &color)
{
    // Red must lead both green and blue by more than 60, so red legend text counts even where it
    // is antialiased, while black, grey, white and silver never do.
    return color.red() - color.green() > 60 && color.red() - color.blue() > 60;
}

// The same scan as CountColor, with a predicate in place of an exact colour, so antialiased text
// can be counted.
int CountInk(const QImage &image, const QRect &area, bool (*ink)(const QColor &))
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += ink(image.pixelColor(x, y));
    }
    return count;
}

// Rows come back in ascending order, top first, which is the order valueGridLines builds its
// expected list in.
QList<int> RowsWithColor(const QImage &image, int x, const QColor &color)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) == color)
            rows.append(y);
    }
    return rows;
}

// Columns come back left to right, matching the expected lists that timeGridLines and
// cursorAndWindowLimits build.
QList<int> ColumnsWithColor(const QImage &image, int y, const QColor &color)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == color)
            columns.append(x);
    }
    return columns;
}

// Receives the keys its child chart does not consume.
class KeySink : public QWidget
{
public:
    // Counts the key presses the chart ignored: Qt passes an ignored key event on to the parent
    // widget.
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};
}

class tst_LevelGraph : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function. It drops a message-box handler that captured a local list in
    // refusedWrites, so that handler never outlives the list.
    void cleanup();
    void defaults();
    void layoutSetsThePenOfTheChosenSeries();
    void writerRepaints_data();
    void writerRepaints();
    void limitAndStepWriters();
    void newIntervalAccepted();
    void refusedWrites_data();
    void refusedWrites();
    void graphPenIndex();
    void objectWritersCopy();
    void seriesPenFile();
    void calcRegion_data();
    void calcRegion();
    void dayOf1439Slots();
    void getPointMissing();
    void paintFitsTheAxis();
    void demoData();
    void rangeSegmentOrder_data();
    void rangeSegmentOrder();
    void alarmSegments();
    void presentArray();
    void multiScale();
    void transparentMargins();
    void valueGridLines();
    void timeGridLines_data();
    void timeGridLines();
    void timeGridTooFineIsNotDrawn_data();
    void timeGridTooFineIsNotDrawn();
    void legends();
    void cursorAndWindowLimits();
    void failedRegionKeepsPicture();
    void exportImage();
    void clicks_data();
    void clicks();
    void clickWithoutInterval();
    void rightClick();
    void arrowKeys();
};

void tst_LevelGraph::cleanup()
{
    MessageBoxes::SetHandler({});
}

// The expected values are the chart's defaults. GetDataStep is in days, so it is scaled by 86400
// to compare with the 60 s SecondStep. GetPoint gives -1 where a slot has no sample.
void tst_LevelGraph::defaults()
{
    TLevelGraph chart;
    QCOMPARE(chart.size(), QSize(400, 100));
    QCOMPARE(chart.GetBackColor(), 12632256);
    QCOMPARE(chart.GetGraphBackColor(), 16777215);
    QCOMPARE(chart.GetAlarmColor(), 255);
    QCOMPARE(chart.GetSecondStep(), 60.0);
    QCOMPARE(chart.GetDataStep() * 86400, 60.0);
    QCOMPARE(chart.GetArraySize(), 1000);
    QCOMPARE(chart.GetScaleXFormat(), QStringLiteral("hh:mm"));
    QCOMPARE(chart.GetScaleYFormat(), QStringLiteral("###%"));
    QVERIFY(chart.GetEnablePresentArray());
    QVERIFY(chart.GetAutoYScaleFormat());
    QVERIFY(chart.GetAutoXScaleFormat());
    QVERIFY(chart.GetShowScaleX() && chart.GetShowScaleY());
    QCOMPARE(chart.GetBestNetLineCount(), 4);
    QCOMPARE(chart.GetGraphCount(), 1);
    QCOMPARE(chart.GetGraphTop(), 10);
    QCOMPARE(chart.GetGraphLeft(), 30);
    QCOMPARE(chart.GetGraphSubWidth(), 30);
    QCOMPARE(chart.GetGraphSubHeight(), 15);
    QCOMPARE(chart.GetCursorType(), TLevelGraph::nl_cursor_VLine);
    QCOMPARE(chart.GetDetectedYMin(), 0.0);
    QCOMPARE(chart.GetDetectedYMax(), 0.0);
    QCOMPARE(chart.SeriesLow(3), 0.0);
    for (int series = 0; series < TLevelGraph::kSeriesCount; ++series) {
        QCOMPARE(chart.GetGraphPen(series)->GetColor(), 0);
        QCOMPARE(chart.GetGraphPen(series)->GetWidth(), 1);
    }
    QCOMPARE(chart.GetPoint(0, 0), -1.0);
}

void tst_LevelGraph::layoutSetsThePenOfTheChosenSeries()
{
    // The layout loader creates elements by their "Class" name, so the chart classes must be
    // registered before any layout names TLevelGraph.
    RegisterChartElements();
    // GraphPen here carries no series index; the checks show it lands on series 2, the
    // CurrentGraph given in the same element, while series 0 keeps its default colour 0.
    const QByteArray layout = R"({"Elements": [{
        "Class": "TLevelGraph", "Name": "LevelGraphDSUS", "Left": 5, "Width": 600,
        "CurrentGraph": 2, "GraphPen": {"Color": 255, "Width": 2},
        "CursorType": "nl_cursor_Cross", "ScaleYFormat": "###0"}]})";
    QWidget window;
    LayoutLoader loader;
    QVERIFY2(loader.LoadFromText(layout, QStringLiteral("chart.json"), &window), qPrintable(loader.ErrorString()));
    // The element's "Name" becomes the widget's objectName, which is how findChild locates it.
    auto *chart = window.findChild<TLevelGraph *>(QStringLiteral("LevelGraphDSUS"));
    QVERIFY(chart);
    QCOMPARE(chart->width(), 600);
    QCOMPARE(chart->GetGraphPen(2)->GetColor(), 255);
    QCOMPARE(chart->GetGraphPen(2)->GetWidth(), 2);
    QCOMPARE(chart->GetGraphPen(0)->GetColor(), 0);
    QCOMPARE(chart->GetCursorType(), TLevelGraph::nl_cursor_Cross);
    QCOMPARE(chart->GetScaleYFormat(), QStringLiteral("###0"));
}

void tst_LevelGraph::writerRepaints_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("repaints");

    // Names each row after the property and its value, e.g. "BackColor 255". A property appears in
    // several rows, so these names keep the rows apart.
    const auto row = [](const char *name, const QVariant &value, bool repaints) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), value.toString())))
            << QString::fromLatin1(name) << value << repaints;
    };
    // Stored without a repaint.
    row("CurrentGraph", 3, false);
    row("AutoYMax", true, false);
    row("AutoYMin", true, false);
    row("StartTime", 45000.5, false);
    row("StopTime", 45001.5, false);
    row("CursorPosition", 7, false);
    row("ShowSecondNet", true, false);
    row("NewStartTime", 45000.5, false);
    row("NewStopTime", 45001.5, false);
    row("NewCursorTime", 45001.0, false);
    row("NewIntervalAccepted", true, false);
    row("MultiScaleMode", true, false);
    row("AutoRecalcScaleK", true, false);
    row("MinDeltaY", 5.0, false);
    // Equal values do nothing; a DataStep below 10 ms is ignored entirely.
    row("BackColor", 12632256, false);
    row("GraphCount", 1, false);
    row("YLabelStep", 0.0, false);
    row("DataStep", 0.005 * kSecond, false);
    // Different values repaint.
    row("BackColor", 255, true);
    row("GraphCount", 3, true);
    row("YLabelStep", 10.0, true);
    row("CursorTime", 45000.7, true);
    row("ShowLegend", true, true);
    row("ArraySize", 500, true);
    row("RightYMax", 4.0, true);
    row("SecondNetStepX", 0.5, true);
    row("ScaleYFormat", QStringLiteral("#0.0"), true);
    row("DataStep", 30 * kSecond, true);
    row("SecondStep", 30.0, true);
    row("YMax", 10.0, true);
    // DemoData asks for a repaint even when it does not change.
    row("DemoData", false, true);
}

void tst_LevelGraph::writerRepaints()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, repaints);

    // RenderElement paints the chart and leaves it clean, so IsDirty afterwards shows whether that
    // one write asked for a repaint.
    TLevelGraph chart;
    RenderElement(&chart);
    QVERIFY(!chart.IsDirty());
    // setProperty goes through the Qt meta-object, and returns true only when the name is a
    // declared property, so a misspelt row fails here instead of passing unnoticed.
    QVERIFY(chart.setProperty(qPrintable(property), value));
    QCOMPARE(chart.IsDirty(), repaints);
}

void tst_LevelGraph::limitAndStepWriters()
{
    TLevelGraph chart;
    chart.SetYMin(100);
    chart.SetYMax(100);
    // A YMin equal to YMax is moved down to 99.999 so the value range never becomes empty.
    QVERIFY(std::fabs(chart.GetYMin() - 99.999) < 1e-9);
    QCOMPARE(chart.GetYMax(), 100.0);

    // A SecondStep of 0 becomes 1 s, and DataStep follows it as one second in days.
    chart.SetSecondStep(0);
    QCOMPARE(chart.GetSecondStep(), 1.0);
    QVERIFY(SameTime(chart.GetDataStep(), kSecond));
    // The 5 ms step is below the 10 ms floor and is ignored. 90.4 s gives SecondStep 90 while
    // DataStep keeps 90.4 s. 0.5 s is kept as 0.5, not rounded.
    chart.SetDataStep(0.005 * kSecond);
    QCOMPARE(chart.GetSecondStep(), 1.0);
    chart.SetDataStep(90.4 * kSecond);
    QCOMPARE(chart.GetSecondStep(), 90.0);
    QVERIFY(SameTime(chart.GetDataStep(), 90.4 * kSecond));
    chart.SetDataStep(0.5 * kSecond);
    QVERIFY(std::fabs(chart.GetSecondStep() - 0.5) < 1e-9);
}

// The New* writers only stage an interval; it becomes the chart's start, stop and cursor when
// NewIntervalAccepted turns true.
void tst_LevelGraph::newIntervalAccepted()
{
    TLevelGraph chart;
    chart.SetNewStartTime(At(5, 7));
    chart.SetNewStopTime(At(6, 6, 59, 59));
    chart.SetNewCursorTime(At(5, 19));
    chart.SetNewIntervalAccepted(true);
    QCOMPARE(chart.GetStartTime(), At(5, 7));
    QCOMPARE(chart.GetStopTime(), At(6, 6, 59, 59));
    QCOMPARE(chart.GetCursorTime(), At(5, 19));

    // A second true is no change: the new proposal is not applied.
    chart.SetNewStartTime(At(6, 7));
    chart.SetNewIntervalAccepted(true);
    QCOMPARE(chart.GetStartTime(), At(5, 7));

    // A new stop time re-arms the flag.
    chart.SetNewStopTime(At(7, 6, 59, 59));
    QVERIFY(!chart.GetNewIntervalAccepted());
    chart.SetNewIntervalAccepted(true);
    // The start staged before the second true, 07:00 on the 6th, was not lost; it is applied now
    // together with the new stop.
    QCOMPARE(chart.GetStartTime(), At(6, 7));
    QCOMPARE(chart.GetStopTime(), At(7, 6, 59, 59));
}

void tst_LevelGraph::refusedWrites_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");

    // ArraySize is refused at 9 and 3001, just outside the bounds 10..3000 named in the error
    // text. Each read-only property gets a warning with its own numbered text, and the texts are
    // compared exactly.
    const QString range = QStringLiteral("Допускаются целые числа в диапазоне от 10 до 3000");
    QTest::newRow("ArraySize 9") << "ArraySize" << QVariant(9) << "Ошибка" << range << int(QMessageBox::Critical);
    QTest::newRow("ArraySize 3001") << "ArraySize" << QVariant(3001) << "Ошибка" << range << int(QMessageBox::Critical);
    QTest::newRow("IntervalSize") << "IntervalSize" << QVariant(5) << "Справка"
                                  << "Это поле только для чтения 1." << int(QMessageBox::Warning);
    QTest::newRow("IntervalPointCount") << "IntervalPointCount" << QVariant(5) << "Справка"
                                        << "Это поле только для чтения 2." << int(QMessageBox::Warning);
    QTest::newRow("DetectedYMin") << "DetectedYMin" << QVariant(5.0) << "Справка"
                                  << "Это поле только для чтения 3." << int(QMessageBox::Warning);
    QTest::newRow("DetectedYMax") << "DetectedYMax" << QVariant(5.0) << "Справка"
                                  << "Это поле только для чтения 4." << int(QMessageBox::Warning);
}

void tst_LevelGraph::refusedWrites()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, icon);

    QList<MessageRequest> shown;
    // The handler records each request and answers Ok, so no dialog opens and the test can check
    // what would have been shown.
    MessageBoxes::SetHandler([&shown](const MessageRequest &request) {
        shown.append(request);
        return QMessageBox::Ok;
    });
    TLevelGraph chart;
    // An interval is set and computed and the chart is painted, so the read-only values are filled
    // and the chart is clean before the write.
    chart.SetStartTime(At(5, 7));
    chart.SetStopTime(At(5, 8));
    chart.CalcRegion();
    RenderElement(&chart);
    const QVariant before = chart.property(qPrintable(property));
    chart.setProperty(qPrintable(property), value);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().caption, caption);
    QCOMPARE(shown.first().text, text);
    QCOMPARE(int(shown.first().icon), icon);
    // A refused write must leave the value as it was and must not repaint.
    QCOMPARE(chart.property(qPrintable(property)), before);
    QVERIFY(!chart.IsDirty());
}

// Series indexes outside the pen table, here 16 and -1, as well as the call without an index, all
// fall back to the pen of CurrentGraph. SetGraphPen with index 16 therefore changes series 5.
void tst_LevelGraph::graphPenIndex()
{
    TLevelGraph chart;
    chart.SetCurrentGraph(5);
    QCOMPARE(chart.GetGraphPen(16), chart.GetGraphPen(5));
    QCOMPARE(chart.GetGraphPen(-1), chart.GetGraphPen(5));
    QCOMPARE(chart.GetGraphPen(), chart.GetGraphPen(5));

    ElementPen red(ColorValues::clRed, 3);
    chart.SetGraphPen(16, &red);
    QCOMPARE(chart.GetGraphPen(5)->GetColor(), ColorValues::clRed);
    QCOMPARE(chart.GetGraphPen(5)->GetWidth(), 3);
    QCOMPARE(chart.GetGraphPen(4)->GetColor(), ColorValues::clBlack);

    // A CurrentGraph outside the table falls back to the first series.
    chart.SetCurrentGraph(40);
    QCOMPARE(chart.GetGraphPen(), chart.GetGraphPen(0));
}

void tst_LevelGraph::objectWritersCopy()
{
    TLevelGraph chart;
    ElementPen pen(ColorValues::clGreen, 2);
    // The same pen is given to the cursor and to series 1, then changed; both copies keep green,
    // and the cursor pen is a separate object.
    chart.SetCursorPen(&pen);
    chart.SetGraphPen(1, &pen);
    pen.SetColor(ColorValues::clRed);
    QCOMPARE(chart.GetCursorPen()->GetColor(), ColorValues::clGreen);
    QCOMPARE(chart.GetGraphPen(1)->GetColor(), ColorValues::clGreen);
    QVERIFY(chart.GetCursorPen() != &pen);

    // The legend font and lines report nothing themselves; their writers repaint.
    RenderElement(&chart);
    // Changing a field of the legend font leaves the chart clean; only passing it back through
    // SetLegendFont marks the chart for a repaint.
    chart.GetLegendFont()->SetSize(14);
    QVERIFY(!chart.IsDirty());
    chart.SetLegendFont(chart.GetLegendFont());
    QVERIFY(chart.IsDirty());
    RenderElement(&chart);
    ElementStrings legends;
    legends.SetLines({QStringLiteral("Плотность")});
    chart.SetLegendStrings(&legends);
    QVERIFY(chart.IsDirty());
    QCOMPARE(chart.GetLegendStrings()->GetLines(), legends.GetLines());
    // The chart's own pens repaint through their change notification.
    RenderElement(&chart);
    chart.GetGraphPen(7)->SetWidth(2);
    QVERIFY(chart.IsDirty());
}

void tst_LevelGraph::seriesPenFile()
{
    // The temporary folder and its file are removed when folder goes out of scope at the end of
    // the test.
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("GraphColors.INI"));
    {
        // The section is named after objectName, so the second chart must carry the same name to
        // read these pens back.
        TLevelGraph chart;
        chart.setObjectName(QStringLiteral("LevelGraph1"));
        chart.GetGraphPen(0)->SetColor(ColorValues::clRed);
        chart.GetGraphPen(15)->SetWidth(3);
        chart.GetGraphPen(15)->SetStyle(ElementPen::psDot);
        chart.SetIniName(fileName);   // loads: nothing there yet, the pens stay
        QCOMPARE(chart.GetGraphPen(0)->GetColor(), ColorValues::clRed);
    }   // saved on destruction

    // The file is read after the inner block, where the first chart has been destroyed and has
    // saved its pens.
    const IniFile ini(fileName);
    QCOMPARE(ini.ReadInteger(QStringLiteral("LevelGraph1"), QStringLiteral("pc0"), -1), 255);
    QCOMPARE(ini.ReadInteger(QStringLiteral("LevelGraph1"), QStringLiteral("pw15"), -1), 3);
    QCOMPARE(ini.ReadInteger(QStringLiteral("LevelGraph1"), QStringLiteral("pc15"), -1), 0);
    // Thirty-two keys: a colour key (pc) and a width key (pw) for each of the 16 pens, 0..15. No
    // style key is written, which is why series 15 reads back solid.
    QCOMPARE(ini.ReadSection(QStringLiteral("LevelGraph1")).size(), 32);

    TLevelGraph other;
    other.setObjectName(QStringLiteral("LevelGraph1"));
    other.SetIniName(fileName);
    QCOMPARE(other.GetGraphPen(0)->GetColor(), ColorValues::clRed);
    QCOMPARE(other.GetGraphPen(15)->GetWidth(), 3);
    QCOMPARE(other.GetGraphPen(15)->GetStyle(), ElementPen::psSolid);   // styles are not kept
}

// The rows place CalcRegion's limits. A zero value step is refused. A time step of 100 ms is
// refused, while 101 ms passes. A stop time at or before the start is refused.
void tst_LevelGraph::calcRegion_data()
{
    QTest::addColumn<double>("stop");
    QTest::addColumn<double>("yLabelStep");
    QTest::addColumn<double>("xLabelStep");
    QTest::addColumn<bool>("drawable");

    const double stop = At(6, 6, 59, 59);
    QTest::newRow("shift day") << stop << 100.0 << 2 * kHour << true;
    QTest::newRow("YLabelStep 0") << stop << 0.0 << 2 * kHour << false;
    QTest::newRow("XLabelStep 100 ms") << stop << 100.0 << 0.1 * kSecond << false;
    QTest::newRow("XLabelStep 101 ms") << stop << 100.0 << 0.101 * kSecond << true;
    QTest::newRow("stop at start") << At(5, 7) << 100.0 << 2 * kHour << false;
    QTest::newRow("stop before start") << At(5, 6) << 100.0 << 2 * kHour << false;
}

void tst_LevelGraph::calcRegion()
{
    QFETCH(double, stop);
    QFETCH(double, yLabelStep);
    QFETCH(double, xLabelStep);
    QFETCH(bool, drawable);

    TLevelGraph chart;
    chart.resize(500, 200);
    chart.SetYMax(2500);
    chart.SetYMin(1700);
    chart.SetYLabelStep(yLabelStep);
    chart.SetXLabelStep(xLabelStep);
    chart.SetStartTime(At(5, 7));
    chart.SetStopTime(stop);
    // The plot geometry is laid out even when CalcRegion returns false. Rows 10..185 are 176
    // pixels for the 800 units of 1700..2500, giving 176 / 800 pixels per unit.
    QCOMPARE(chart.CalcRegion(), drawable);
    QCOMPARE(chart.PlotLeft(), 30);
    QCOMPARE(chart.PlotTop(), 10);
    QCOMPARE(chart.PlotRight(), 470);
    QCOMPARE(chart.PlotBottom(), 185);
    QCOMPARE(chart.YPixelsPerUnit(), 176.0 / 800);
}

// 07:00 to 06:59:59 the next day is 86399 s, and 86399 / 60 = 1439.98, so there are 1439 whole
// one-minute slots.
void tst_LevelGraph::dayOf1439Slots()
{
    TLevelGraph chart;
    chart.SetStartTime(At(5, 7));
    chart.SetStopTime(At(6, 6, 59, 59));
    chart.CalcRegion();
    QCOMPARE(chart.GetIntervalSize(), 86399);
    QCOMPARE(chart.GetIntervalPointCount(), 1439);

    const QDateTime start(QDate(2024, 3, 5), QTime(7, 0));
    for (int minute = 0; minute < 1440; ++minute)
        chart.AddPoint(0, DateTimeToDays(start.addSecs(60 * minute + 15)), minute, minute == 700);
    QCOMPARE(chart.GetPoint(0, At(5, 7)), 0.0);
    // 19:00:59 is 720 minutes after 07:00, so the slot holds the value 720.
    QCOMPARE(chart.GetPoint(0, At(5, 19, 0, 59)), 720.0);
    QVERIFY(chart.Slot(0, 700).Alarm);
    QVERIFY(!chart.Slot(0, 701).Alarm);
    QCOMPARE(chart.GetPoint(0, At(6, 6, 58, 30)), 1438.0);
    // The last minute, 06:59:00..06:59:59, has no slot in the interval.
    QCOMPARE(chart.GetPoint(0, At(6, 6, 59, 15)), -1.0);
    QVERIFY(!chart.Slot(0, 1439).Present);
    // No slot holds two samples.
    for (int slot = 0; slot < 1439; ++slot)
        QVERIFY(!chart.Slot(0, slot).HasRange);
}

void tst_LevelGraph::getPointMissing()
{
    TLevelGraph chart;
    chart.SetStartTime(At(5, 7));
    chart.SetStopTime(At(5, 8));
    chart.CalcRegion();
    chart.AddPoint(0, At(5, 6), 4, false);   // before the start: slot 0
    // Series 16 and -1 lie outside the table, and these writes are dropped; the next checks show
    // that no series received them.
    chart.AddPoint(16, At(5, 7, 5), 4, false);
    chart.AddPoint(-1, At(5, 7, 5), 4, false);
    QCOMPARE(chart.GetPoint(0, At(5, 7)), 4.0);
    QCOMPARE(chart.GetPoint(0, At(5, 7, 5)), -1.0);
    QCOMPARE(chart.GetPoint(16, At(5, 7, 5)), -1.0);
    // 09:00 lies after the 08:00 stop, outside every slot, so the result is -1.
    QCOMPARE(chart.GetPoint(0, At(5, 9)), -1.0);

    chart.ResetGraph(0);
    QCOMPARE(chart.GetPoint(0, At(5, 7)), -1.0);
}

// The samples span 1812.3..1855.7, 43.4 units. The fitted limits 1805.79 and 1862.21 each lie
// 6.51, 15% of that span, beyond the samples. The 176 plot rows are then spread over 56.42 units.
void tst_LevelGraph::paintFitsTheAxis()
{
    TLevelGraph chart;
    chart.resize(500, 200);
    chart.SetStartTime(At(5, 7));
    chart.SetStopTime(At(5, 8));
    chart.SetYLabelStep(1);
    chart.SetXLabelStep(kHour / 4);
    chart.SetAutoYMin(true);
    chart.SetAutoYMax(true);
    chart.SetAutoYScale(true);
    QVERIFY(chart.CalcRegion());
    chart.AddPoint(0, At(5, 7, 10), 1812.3, false);
    chart.AddPoint(0, At(5, 7, 10, 30), 1855.7, false);
    chart.AddPoint(1, At(5, 7, 20), 5000, false);   // not drawn (GraphCount 1), not scanned
    // UpdateChanges is called before painting. The auto-fitted limits and format are read after
    // RenderElement, once the paint has run.
    chart.UpdateChanges();
    RenderElement(&chart);
    QVERIFY(std::fabs(chart.GetYMin() - 1805.79) < 1e-9);
    QVERIFY(std::fabs(chart.GetYMax() - 1862.21) < 1e-9);
    QCOMPARE(chart.GetYLabelStep(), 14.0);
    QCOMPARE(chart.GetScaleYFormat(), QStringLiteral("###0"));
    QCOMPARE(chart.YPixelsPerUnit(), 176 / (1862.21 - 1805.79));
}

void tst_LevelGraph::demoData()
{
    TLevelGraph chart;
    chart.SetYMax(2500);
    chart.SetYMin(1700);
    chart.SetGraphCount(3);
    chart.SetStartTime(At(5, 7));
    chart.SetStopTime(At(6, 6, 59, 59));
    chart.CalcRegion();
    // Demo data fills every slot of the first GraphCount series, here 3, with values within 10 of
    // 1700..2500. Series 3 stays empty, and turning the demo off leaves the slots empty again.
    chart.SetDemoData(true);
    for (int series = 0; series < 3; ++series) {
        for (int slot = 0; slot < 1439; ++slot) {
            const TLevelPoint &point = chart.Slot(series, slot);
            QVERIFY(point.Present);
            QVERIFY2(point.Lo > 1690 && point.Lo < 2510, qPrintable(QString::number(point.Lo)));
        }
    }
    QVERIFY(!chart.Slot(3, 0).Present);
    chart.SetDemoData(false);
    QCOMPARE(chart.GetPoint(0, At(5, 12)), -1.0);
}

void tst_LevelGraph::rangeSegmentOrder_data()
{
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    QTest::addColumn<double>("firstEnd");
    QTest::addColumn<double>("leavesFrom");

    // A point, then a slot of range 10..20, then a point level with where the curve
    // should leave the range.
    QTest::newRow("12 -> 10 -> 20") << 12.0 << 20.0 << 10.0 << 20.0;
    QTest::newRow("18 -> 20 -> 10") << 18.0 << 10.0 << 20.0 << 10.0;
}

void tst_LevelGraph::rangeSegmentOrder()
{
    QFETCH(double, before);
    QFETCH(double, after);
    QFETCH(double, firstEnd);
    QFETCH(double, leavesFrom);

    TLevelGraph chart;
    // Points stand at the start of each slot: x 30, 130 and 230. So x 80 is half-way from slot 0
    // to slot 1, x 130 is slot 1's own column, and x 180 is half-way on to slot 2.
    Arrange(chart, 300, 300, 3, 0, 30);   // 100 pixels per slot, 10 pixels per unit
    chart.AddPoint(0, At(5, 7, 0), before, false);
    // Three samples in one minute, 15, 10 and 20, make slot 1 a range of 10..20. The first sample
    // sets neither end.
    chart.AddPoint(0, At(5, 7, 1), 15, false);
    chart.AddPoint(0, At(5, 7, 1, 20), 10, false);
    chart.AddPoint(0, At(5, 7, 1, 40), 20, false);
    chart.AddPoint(0, At(5, 7, 2), after, false);
    QVERIFY(chart.Slot(0, 1).HasRange);
    chart.UpdateChanges();
    const QImage image = RenderElement(&chart);

    const auto y = [&chart](double value) { return int(chart.YToScreen(value)); };
    // Half-way into the range slot the curve is half-way to the nearer end...
    QVERIFY(ColorNear(image, 80, y((before + firstEnd) / 2), kBlue));
    QVERIFY(!ColorNear(image, 80, y((before + leavesFrom) / 2), kBlue));
    // ...it runs along the whole range...
    QVERIFY(ColorNear(image, 130, y(12), kBlue));
    QVERIFY(ColorNear(image, 130, y(18), kBlue));
    // ...and leaves from the farther end: level with the next point.
    QVERIFY(ColorNear(image, 180, y(leavesFrom), kBlue));
    QVERIFY(!ColorNear(image, 180, y((firstEnd + leavesFrom) / 2), kBlue));
}

void tst_LevelGraph::alarmSegments()
{
    TLevelGraph chart;
    Arrange(chart, 300, 300, 4, 0, 30);   // 75 pixels per slot
    // Only minute 1 is an alarm. With slots 75 px apart at x 30, 105, 180 and 255, x 67 is on the
    // segment leading into slot 1 and x 142 on the segment leaving it.
    for (int minute = 0; minute < 4; ++minute)
        chart.AddPoint(0, At(5, 7, minute), 15, minute == 1);
    chart.UpdateChanges();
    const QImage image = RenderElement(&chart);
    const int y = int(chart.YToScreen(15));
    QVERIFY(ColorNear(image, 30 + 37, y, kRed));     // into the alarm slot
    QVERIFY(ColorNear(image, 30 + 112, y, kBlue));   // out of it, back in the series colour
    QVERIFY(ColorNear(image, 30 + 187, y, kBlue));
    QVERIFY(!ColorNear(image, 30 + 112, y, kRed));
}

void tst_LevelGraph::presentArray()
{
    TLevelGraph chart;
    Arrange(chart, 300, 300, 3, 0, 30);
    chart.AddPoint(0, At(5, 7, 1), 15, false);   // alone between two empty slots
    chart.UpdateChanges();
    // With the present array on, the default, a sample with no filled neighbour draws no line at
    // all.
    QCOMPARE(CountColor(RenderElement(&chart), chart.rect(), kBlue), 0);

    // Counting every slot, the empty ones lie at 0: 0 -> 15 -> 0.
    chart.SetEnablePresentArray(false);
    const QImage image = RenderElement(&chart);
    // Slot 1 sits at x 130, so x 80 and x 180 are half-way between 0 and 15, at 7.5.
    QVERIFY(ColorNear(image, 80, int(chart.YToScreen(7.5)), kBlue));
    QVERIFY(ColorNear(image, 180, int(chart.YToScreen(7.5)), kBlue));
}

void tst_LevelGraph::multiScale()
{
    TLevelGraph chart;
    Arrange(chart, 300, 300, 3, 0, 30);
    chart.SetMultiScaleMode(true);
    // 100..200 is spread over the axis 0..30, so 150 is drawn at 15, the middle row.
    chart.SetSeriesRange(0, 100, 200);   // 100..200 spread over the whole axis
    chart.AddPoint(0, At(5, 7, 0), 150, false);
    chart.AddPoint(0, At(5, 7, 1), 150, false);
    chart.AddPoint(0, At(5, 7, 1, 30), 190, false);   // a range: only its Lo is drawn
    chart.AddPoint(0, At(5, 7, 2), 150, false);
    chart.UpdateChanges();
    const QImage image = RenderElement(&chart);
    const int middle = int(chart.YToScreen(15));
    QVERIFY(ColorNear(image, 80, middle, kBlue));
    QVERIFY(ColorNear(image, 180, middle, kBlue));
    // Column 130 is the range slot. 190 would sit near the top at 28.5, but from the plot's top
    // down to five rows above the middle there is no blue, so only Lo was drawn.
    QCOMPARE(CountColor(image, QRect(130, chart.PlotTop(), 1, middle - 5 - chart.PlotTop()), kBlue), 0);

    // Without ranges set, every positive value lies on the top of the axis.
    chart.SetSeriesRange(0, 0, 0);
    const QImage top = RenderElement(&chart);
    QVERIFY(ColorNear(top, 80, chart.PlotTop(), kBlue));
}

void tst_LevelGraph::transparentMargins()
{
    TLevelGraph chart;
    Arrange(chart, 300, 200, 100, 0, 100);
    chart.SetTransparent(true);
    // The second argument is the colour behind the chart. With the chart transparent, the margin
    // shows it; without, the margin is silver. The plot stays white either way.
    const QImage image = RenderElement(&chart, Qt::black);
    QCOMPARE(image.pixelColor(5, 5), Qt::black);   // the window shows through the margin
    QCOMPARE(image.pixelColor(100, 100), Qt::white);
    chart.SetTransparent(false);
    QCOMPARE(RenderElement(&chart, Qt::black).pixelColor(5, 5), ToQColor(ColorValues::clSilver));
}

void tst_LevelGraph::valueGridLines()
{
    TLevelGraph chart;
    // YMax 2501 leaves 2500 inside the plot. 1700 lies on the bottom edge, so the expected lines
    // run from 1800 to 2500.
    Arrange(chart, 300, 400, 60, 1700, 2501);
    chart.SetYLabelStep(100);
    chart.SetShowRightScale(true);
    chart.SetRightYMin(0);
    chart.SetRightScaleStep(1);
    const QImage image = RenderElement(&chart);

    QList<int> expected;
    for (double value = 1800; value <= 2500; value += 100)
        expected.prepend(int(chart.YToScreen(value)) - 1);
    QCOMPARE(RowsWithColor(image, chart.PlotLeft() + 5, kGreen), expected);
    // Labels beside the lines, on both sides of the plot.
    const int labelRow = int(chart.YToScreen(2100));
    QVERIFY(CountInk(image, QRect(0, labelRow - 8, chart.PlotLeft(), 16), Dark) > 0);
    // A right-hand scale is enabled, so labels are also expected in the 29 columns right of the
    // plot.
    QVERIFY(CountInk(image, QRect(chart.PlotRight() + 1, labelRow - 8, 29, 16), Dark) > 0);
}

void tst_LevelGraph::timeGridLines_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<QList<int>>("hours");

    QTest::newRow("2 h") << 2 * kHour << QList<int>{10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30};
    QTest::newRow("1 h") << kHour << QList<int>{8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                                20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
}

void tst_LevelGraph::timeGridLines()
{
    QFETCH(double, step);
    QFETCH(QList<int>, hours);

    TLevelGraph chart;
    // 1439 columns for 1439 slots: hour h falls at x 30 + (h - 7) * 60, so hour 30, 06:00 the next
    // day, is column 1409.
    Arrange(chart, 1439, 200, 1439, 0, 100);   // one pixel per slot
    chart.SetStopTime(At(6, 6, 59, 59));
    chart.SetXLabelStep(step);
    chart.SetMinXLabel(true);
    const QImage image = RenderElement(&chart);

    QList<int> expected;
    for (int hour : hours)
        expected.append(30 + (hour - 7) * 60);
    // Row PlotTop + 5 is below the top edge, so only the vertical time lines cross it.
    QCOMPARE(ColumnsWithColor(image, chart.PlotTop() + 5, kGreen), expected);
    // The start label 07:00 stands at the left edge, under the plot.
    QVERIFY(CountInk(image, QRect(0, chart.PlotBottom() + 1, 40, 14), Dark) > 0);
}

void tst_LevelGraph::timeGridTooFineIsNotDrawn_data()
{
    QTest::addColumn<double>("step");
    QTest::newRow("0.2 s over a day") << 0.2 * kSecond;
    QTest::newRow("too small to move the time on") << 1e-300;
}

// The printed picture draws whatever step the chart holds: a grid of more lines than
// the plot has columns is left out (it would cost hundreds of thousands of lines, or
// never end), and the start label still stands.
void tst_LevelGraph::timeGridTooFineIsNotDrawn()
{
    QFETCH(double, step);

    TLevelGraph chart;
    Arrange(chart, 1439, 200, 1439, 0, 100);
    chart.SetStopTime(At(6, 6, 59, 59));
    chart.SetXLabelStep(step);
    chart.SetMinXLabel(true);
    // ExportImage paints into an image of the given size without going through the widget's paint
    // event.
    const QImage image = chart.ExportImage(chart.width(), chart.height(), false);
    // 0.2 s over a day would be 432000 lines for 1439 columns. Adding 1e-300 to a time of about
    // 45000 days leaves it unchanged.
    QCOMPARE(ColumnsWithColor(image, chart.PlotTop() + 5, kGreen), QList<int>());
    QVERIFY(CountInk(image, QRect(0, chart.PlotBottom() + 1, 40, 14), Dark) > 0);
}

void tst_LevelGraph::legends()
{
    TLevelGraph chart;
    Arrange(chart, 400, 300, 120, 0, 100);
    chart.SetXLabelStep(kHour / 2);   // lines at 07:30, 08:00, 08:30
    chart.SetShowLegend(true);
    chart.GetLegendFont()->SetColor(ColorValues::clRed);
    ElementStrings lines;
    lines.SetLines({QStringLiteral("Плотность")});
    chart.SetLegendStrings(&lines);
    // Samples at 50 around 07:30, none near 08:00, and samples at 99.5 around 08:30, where the
    // curve leaves no room below the plot's top.
    for (int minute = 25; minute <= 35; ++minute)
        chart.AddPoint(0, At(5, 7, minute), 50, false);
    for (int minute = 85; minute <= 95; ++minute)
        chart.AddPoint(0, At(5, 7, minute), 99.5, false);   // too near the top for a legend
    chart.UpdateChanges();
    const QImage image = RenderElement(&chart);

    const int curveY = int(chart.YToScreen(50));
    // The box covers 90 px left of a time line, from just under the plot's top down to the curve's
    // row, where a legend beside that line would be drawn.
    const auto legendBox = [&](double time) {
        const int x = int(chart.TimeToScreenX(time));
        return QRect(x - 90, chart.PlotTop() + 1, 90, curveY - chart.PlotTop());
    };
    QVERIFY(CountInk(image, legendBox(At(5, 7, 30)), Reddish) > 0);
    QCOMPARE(CountInk(image, legendBox(At(5, 8, 0)), Reddish), 0);    // no sample there
    QCOMPARE(CountInk(image, legendBox(At(5, 8, 30)), Reddish), 0);   // above the plot
}

void tst_LevelGraph::cursorAndWindowLimits()
{
    TLevelGraph chart;
    // 3 px per slot: the cursor at 07:50 is 50 slots in, x 30 + 150. The left limit at 07:10 is x
    // 30 + 30. Only the left limit, whose OK flag is set, is expected, and nothing at all shows
    // until ShowCursor.
    Arrange(chart, 300, 200, 100, 0, 100);   // 3 pixels per slot
    chart.GetCursorPen()->SetColor(ColorValues::clBlue);
    chart.GetWinLimitsPen()->SetColor(ColorValues::clFuchsia);
    chart.SetCursorTime(At(5, 7, 50));
    chart.SetWinLeftLimit(At(5, 7, 10));
    chart.SetWinLeftLimitOK(true);
    chart.SetWinRightLimit(At(5, 8, 20));
    const int row = chart.PlotTop() + 20;

    QImage image = RenderElement(&chart);
    QCOMPARE(ColumnsWithColor(image, row, kBlue), QList<int>());
    QCOMPARE(ColumnsWithColor(image, row, kFuchsia), QList<int>());

    chart.SetShowCursor(true);
    image = RenderElement(&chart);
    QCOMPARE(ColumnsWithColor(image, row, kBlue), QList<int>{30 + 150});
    QCOMPARE(ColumnsWithColor(image, row, kFuchsia), QList<int>{30 + 30});

    // A cursor before the interval stands on the plot's left edge.
    chart.SetCursorTime(At(5, 6));
    image = RenderElement(&chart);
    QCOMPARE(ColumnsWithColor(image, row, kBlue), QList<int>{30});
}

void tst_LevelGraph::failedRegionKeepsPicture()
{
    TLevelGraph chart;
    Arrange(chart, 300, 200, 100, 0, 100);
    chart.SetDemoData(true);
    const QImage drawn = RenderElement(&chart);
    QVERIFY(CountColor(drawn, chart.rect(), kBlue) > 0);

    // A value step of 0 makes the region fail. The next paint repeats the last picture pixel for
    // pixel and still clears the dirty flag.
    chart.SetYLabelStep(0);
    QVERIFY(chart.IsDirty());
    QCOMPARE(RenderElement(&chart), drawn);
    QVERIFY(!chart.IsDirty());

    // After a resize there is no earlier picture: the area is blank.
    chart.resize(250, 150);
    const QImage blank = RenderElement(&chart, Qt::black);
    // Every one of the 250 x 150 pixels is white, even over the black background, which shows the
    // area is filled rather than left transparent.
    QCOMPARE(CountColor(blank, blank.rect(), Qt::white), 250 * 150);
}

void tst_LevelGraph::exportImage()
{
    TLevelGraph chart;
    Arrange(chart, 300, 200, 100, 0, 100);
    // The automatic YMax is fitted when the chart paints, so fittedMax is taken after
    // RenderElement. The 900 added afterwards has not been painted yet.
    chart.SetAutoYMax(true);
    chart.AddPoint(0, At(5, 7, 10), 500, false);
    chart.AddPoint(0, At(5, 7, 11), 400, false);
    RenderElement(&chart);
    const double fittedMax = chart.GetYMax();
    chart.AddPoint(0, At(5, 7, 12), 900, false);

    // An export at another size must not change the on-screen chart. The axis is not refitted to
    // 900, the chart stays dirty from the new sample, and the plot's right edge goes back to width
    // - 30.
    const QImage picture = chart.ExportImage(800, 400, false);
    QCOMPARE(picture.size(), QSize(800, 400));
    QCOMPARE(picture.pixelColor(2, 2), ToQColor(ColorValues::clSilver));
    QCOMPARE(picture.pixelColor(400, 200), Qt::white);
    QVERIFY(CountColor(picture, picture.rect(), kBlue) > 0);
    QCOMPARE(chart.GetYMax(), fittedMax);   // the export keeps the screen's axis
    QVERIFY(chart.IsDirty());
    QCOMPARE(chart.PlotRight(), chart.width() - 30);

    const QImage white = chart.ExportImage(640, 320, true);
    QCOMPARE(white.pixelColor(0, 0), Qt::black);   // outlined with BorderPen
    QCOMPARE(white.pixelColor(2, 2), Qt::white);
    QCOMPARE(white.pixelColor(30, 10), Qt::black);
    // A zero width gives a null image instead of a picture.
    QVERIFY(chart.ExportImage(0, 100, false).isNull());
}

// At 3 px per one-minute slot, each pixel is 20 s from x 30. So x 150 is 120 px in, 2400 s. x 10
// is 20 px before the edge, -400 s. x 350 is 6400 s, past the 6000 s stop, and is not clamped.
void tst_LevelGraph::clicks_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("seconds");

    QTest::newRow("left edge of the plot") << 30 << 0.0;
    QTest::newRow("one slot in") << 33 << 60.0;
    QTest::newRow("40 slots in") << 150 << 2400.0;
    QTest::newRow("between slots") << 31 << 20.0;
    QTest::newRow("left margin") << 10 << -400.0;
    QTest::newRow("right margin") << 350 << 6400.0;
}

void tst_LevelGraph::clicks()
{
    QFETCH(int, x);
    QFETCH(double, seconds);

    TLevelGraph chart;
    Arrange(chart, 300, 200, 100, 0, 100);   // 3 pixels per slot
    // OnChange must fire once per click, with the chart itself as its argument.
    QSignalSpy changes(&chart, &TLevelGraph::OnChange);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(x, 50));
    QVERIFY2(SameTime(chart.GetCursorTime(), At(5, 7) + seconds * kSecond),
             qPrintable(DaysToDateTime(chart.GetCursorTime()).toString(Qt::ISODateWithMs)));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().value<TLevelGraph *>(), &chart);
}

void tst_LevelGraph::clickWithoutInterval()
{
    TLevelGraph chart;
    chart.SetStartTime(At(5, 7));
    chart.SetStopTime(At(5, 7));
    chart.CalcRegion();
    // A zero-length interval leaves no pixels per point, and a click leaves the cursor where it
    // was.
    QCOMPARE(chart.XPixelsPerPoint(), 0.0);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(200, 50));
    QCOMPARE(chart.GetCursorTime(), At(5, 7));
}

void tst_LevelGraph::rightClick()
{
    TLevelGraph chart;
    Arrange(chart, 300, 200, 100, 0, 100);
    chart.SetCursorTime(At(5, 7, 50));
    QSignalSpy changes(&chart, &TLevelGraph::OnChange);

    // Without a bound handler a right click moves the cursor like a left one.
    QTest::mouseClick(&chart, Qt::RightButton, {}, QPoint(60, 50));
    QVERIFY(SameTime(chart.GetCursorTime(), At(5, 7, 10)));
    QCOMPARE(changes.size(), 1);

    // With one, the handler gets the press and the cursor stays.
    int calls = 0;
    QPoint pressedAt;
    // Once a mouse-down handler is bound, it takes the right button in place of the cursor move.
    // Left clicks do not reach it.
    chart.SetOnMouseDown([&](TLevelGraph *sender, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        QCOMPARE(sender, &chart);
        QCOMPARE(button, Qt::RightButton);
        pressedAt = QPoint(x, y);
        ++calls;
    });
    QTest::mouseClick(&chart, Qt::RightButton, {}, QPoint(150, 40));
    QCOMPARE(calls, 1);
    QCOMPARE(pressedAt, QPoint(150, 40));
    QVERIFY(SameTime(chart.GetCursorTime(), At(5, 7, 10)));
    QCOMPARE(changes.size(), 1);

    // A left click still moves the cursor.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(150, 40));
    QCOMPARE(calls, 1);
    QVERIFY(SameTime(chart.GetCursorTime(), At(5, 7, 40)));
}

void tst_LevelGraph::arrowKeys()
{
    // The chart is a child of the sink, so any key the chart ignores reaches window.keys.
    KeySink window;
    auto *chart = new TLevelGraph(&window);
    Arrange(*chart, 300, 200, 100, 0, 100);
    chart->SetCursorTime(At(5, 7));
    QSignalSpy changes(chart, &TLevelGraph::OnChange);

    // At the start the left arrow does nothing, yet the key stays with the chart.
    QTest::keyClick(chart, Qt::Key_Left);
    QCOMPARE(chart->GetCursorTime(), At(5, 7));
    QCOMPARE(changes.size(), 0);
    QCOMPARE(window.keys, 0);

    // One step is one slot, 60 s by default.
    QTest::keyClick(chart, Qt::Key_Right);
    QVERIFY(SameTime(chart->GetCursorTime(), At(5, 7, 1)));
    QCOMPARE(changes.size(), 1);

    // Steps are not clamped: 30 s after the start one step back leads 30 s before it.
    chart->SetCursorTime(At(5, 7, 0, 30));
    QTest::keyClick(chart, Qt::Key_Left);
    QVERIFY(SameTime(chart->GetCursorTime(), At(5, 6, 59, 30)));
    QCOMPARE(changes.size(), 2);

    chart->SetCursorTime(chart->GetStopTime());
    // At the stop time the right arrow changes nothing and emits nothing, yet the key is still
    // consumed.
    QTest::keyClick(chart, Qt::Key_Right);
    QCOMPARE(chart->GetCursorTime(), chart->GetStopTime());
    QCOMPARE(changes.size(), 2);
    QCOMPARE(window.keys, 0);

    // Other keys go their usual way.
    QTest::keyClick(chart, Qt::Key_A);
    QCOMPARE(window.keys, 1);
}

// Generates the main function, which creates the application and runs every private slot of
// tst_LevelGraph, calling cleanup after each one.
QTEST_MAIN(tst_LevelGraph)
#include "tst_levelgraph.moc"
