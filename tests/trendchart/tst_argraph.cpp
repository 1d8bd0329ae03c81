// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "paintcounter.h"
#include "renderedelement.h"
#include "trendchart/argraph.h"

#include <QtTest>

namespace {
// Builds a list of size copies of value, the form SetGraphData takes for one series; a size of 720
// matches the chart's default point count, 0..719, which defaultPlotMapping and the refused cursor
// position 720 show.
QList<double> Constant(int size, double value)
{
    return QList<double>(size, value);
}
}

class tst_ArGraph : public QObject
{
    Q_OBJECT

private slots:
    // The default 210 x 100 chart maps point indexes and values to pixels, truncating fractions.
    // X: 165 columns over 720 points, so point 719 lands at 30 + 719 * 165 / 720 = 194.77, drawn
    // at 194. Y: 65 rows over 1700..2200, so 1950 lands at 80 - 250 * 65 / 500 = 47.5, drawn at
    // 47.
    void defaultPlotMapping()
    {
        TArGraph chart;
        QCOMPARE(chart.size(), QSize(210, 100));
        // The plot runs from x 30 to 195 and from y 15 to 80.
        QCOMPARE(chart.XtoScreen(0), 30);
        QCOMPARE(chart.XtoScreen(719), 194);
        QCOMPARE(chart.YtoScreen(1700), 80);
        QCOMPARE(chart.YtoScreen(2200), 15);
        QCOMPARE(chart.YtoScreen(1950), 47);
        QCOMPARE(chart.YtoScreen(2500), 15);   // above YMax: the top edge
        QCOMPARE(chart.YtoScreen(1000), 80);   // below YMin: the bottom edge
    }

    // A constant series at 1950 sits on row 47 and should be red from the plot's left edge to its
    // right edge; one column past the plot, at x 197, shows the chart's own colour instead.
    void fullSeriesSpansThePlot()
    {
        TArGraph chart;
        chart.SetViewNet(false);
        QVERIFY(chart.SetGraphData(Constant(720, 1950), 0));
        const QImage image = RenderElement(&chart);
        const QColor red = ToQColor(ColorValues::clRed);
        QCOMPARE(image.pixelColor(31, 47), red);
        QCOMPARE(image.pixelColor(120, 47), red);
        QCOMPARE(image.pixelColor(193, 47), red);
        QCOMPARE(image.pixelColor(197, 47), ToQColor(chart.GetColor()));   // right of the plot
    }

    // With ten points the step is 165 / 10 = 16.5 px, so point 5 lies at 112. Its value equals
    // YMin, and the checks assert that no red appears between points 4 and 6 on row 47, nor down
    // column 112 toward the bottom edge, while the curve on either side is still drawn.
    void valueAtOrBelowYMinBreaksTheCurve()
    {
        TArGraph chart;
        chart.SetViewNet(false);
        chart.SetGraphSize(10);
        QList<double> values = Constant(10, 1950);
        values[5] = 1700;
        chart.SetGraphData(values, 0);
        // Points every 16.5 pixels from x 30: point 4 at 96, point 6 at 129.
        const QImage image = RenderElement(&chart);
        const QColor red = ToQColor(ColorValues::clRed);
        QCOMPARE(image.pixelColor(70, 47), red);
        QCOMPARE(image.pixelColor(150, 47), red);
        for (int x = 98; x < 128; ++x)
            QVERIFY2(image.pixelColor(x, 47) != red, qPrintable(QString::number(x)));
        for (int y = 48; y < 80; ++y)
            QVERIFY2(image.pixelColor(112, y) != red, qPrintable(QString::number(y)));
    }

    // Setting a new series count discards the data, restores each series' default colour and
    // returns the cursor to 0. Counts of 0 and 65 are refused and the count stays 3; the colour
    // checks at 0, 2, 3, 5 and 7 cover the default palette.
    void graphCountClearsTheSeries()
    {
        TArGraph chart;
        chart.SetGraphData(Constant(720, 2000), 1);
        chart.SetGrColors(0, ColorValues::clTeal);
        chart.SetCursorX(100);
        chart.SetGraphCount(3);
        QCOMPARE(chart.GetGraphCount(), 3);
        QCOMPARE(chart.Value(1, 10), 0.0);
        QCOMPARE(chart.GetGrColors(0), ColorValues::clRed);
        QCOMPARE(chart.GetGrColors(2), ColorValues::clYellow);
        QCOMPARE(chart.GetCursorX(), 0);
        chart.SetGraphCount(65);
        QCOMPARE(chart.GetGraphCount(), 3);
        chart.SetGraphCount(0);
        QCOMPARE(chart.GetGraphCount(), 3);
        chart.SetGraphCount(8);
        QCOMPARE(chart.GetGrColors(3), ColorValues::clGreen);
        QCOMPARE(chart.GetGrColors(5), ColorValues::clNavy);
        QCOMPARE(chart.GetGrColors(7), ColorValues::clBlack);
    }

    // SetCursorY writes into the current series at the cursor position, which is why Value(1, 719)
    // follows the cursor's Y. Position 720 is one past the last point and is refused, and the
    // cursor keeps 719.
    void cursorStaysOnTheLastAcceptedPosition()
    {
        TArGraph chart;
        chart.SetCurrentGraph(1);
        chart.SetCursorX(719);
        chart.SetCursorY(2100);
        chart.SetCursorX(720);   // refused
        QCOMPARE(chart.GetCursorX(), 719);
        QCOMPARE(chart.GetCursorY(), 2100.0);
        QCOMPARE(chart.Value(1, 719), 2100.0);
        chart.SetCursorY(1800);
        QCOMPARE(chart.Value(1, 719), 1800.0);
        chart.SetCurrentGraph(2);   // refused: two series
        QCOMPARE(chart.GetCurrentGraph(), 1);

        // The chart copies the pen's colour and width; changing the caller's pen afterwards must
        // not reach the chart.
        ElementPen pen(ColorValues::clFuchsia, 3);
        chart.SetCurrentGraphPen(&pen);
        QCOMPARE(chart.GetGrColors(1), ColorValues::clFuchsia);
        QCOMPARE(chart.GetCurrentGraphPen()->GetWidth(), 3);
        pen.SetColor(ColorValues::clWhite);   // copied, not adopted
        QCOMPARE(chart.GetGrColors(1), ColorValues::clFuchsia);
    }

    // PaintCounter counts paint events: Settle lets the first show finish painting, and each Flush
    // returns the paints made since the last one. The refused writes to series 5 and -1 return
    // false and must not repaint; an accepted write repaints exactly once.
    void graphDataForAMissingSeries()
    {
        TArGraph chart;
        chart.show();
        PaintCounter paints(&chart);
        paints.Settle();
        QVERIFY(!chart.SetGraphData(Constant(720, 2000), 5));
        QVERIFY(!chart.SetGraphData(Constant(720, 2000), -1));
        QCOMPARE(paints.Flush(), 0);
        // A shorter array fills the start of the series; the rest keeps its values.
        QVERIFY(chart.SetGraphData({1800, 1900}, 0));
        QCOMPARE(paints.Flush(), 1);
        QCOMPARE(chart.Value(0, 1), 1900.0);
        QCOMPARE(chart.Value(0, 2), 0.0);
    }

    // Each row gives a value-grid step that would never reach YMax when counted up from YMin (1700
    // by default): a zero or negative step, one far below a pixel, or a YMax at or below YMin.
    void stepsThatCannotEnd_data()
    {
        QTest::addColumn<double>("labelDY");
        QTest::addColumn<double>("yMax");
        QTest::newRow("zero step") << 0.0 << 2200.0;
        QTest::newRow("negative step") << -100.0 << 2200.0;
        QTest::newRow("step far below a pixel") << 1e-9 << 2200.0;
        QTest::newRow("empty value range") << 100.0 << 1700.0;
        QTest::newRow("reversed value range") << 100.0 << 1000.0;
    }

    // Rendering must return despite these steps; the black pixel on row 80, the plot's bottom row,
    // shows the axes were still drawn.
    void stepsThatCannotEnd()
    {
        QFETCH(double, labelDY);
        QFETCH(double, yMax);
        TArGraph chart;
        chart.SetLabelNet(true);
        chart.SetLabelDY(labelDY);
        chart.SetYMax(yMax);
        chart.SetGraphData(Constant(720, 1900), 0);
        const QImage image = RenderElement(&chart);
        // The axes are still there: the x axis on the plot's bottom row.
        QCOMPARE(image.pixelColor(100, 80), ToQColor(ColorValues::clBlack));
    }

    // 65 rows over 500 units give 13 rows per 100, so the value lines fall on rows 80, 67, 54, 41
    // and 28. The position line for point 60 is at XtoScreen(60) = 30 + 60 * 165 / 720 = 43.75,
    // drawn at 43. Row 50 lies between two grid rows and keeps the silver fill.
    void coarseGridTicks()
    {
        TArGraph chart;
        chart.SetViewNet(false);
        chart.SetLabelNet(true);
        chart.SetAxisColor(ColorValues::clBlue);
        chart.SetAxisWidth(1);
        const QImage image = RenderElement(&chart);
        const QColor blue = ToQColor(ColorValues::clBlue);
        // Value lines every 100 from 1700: rows 80, 67, 54, 41, 28; position lines
        // every 60 from x 30.
        for (const int y : {67, 54, 41, 28}) {
            QCOMPARE(image.pixelColor(100, y), blue);
            QCOMPARE(image.pixelColor(27, y), blue);   // the tick left of the axis
        }
        QCOMPARE(image.pixelColor(chart.XtoScreen(60), 50), blue);
        QCOMPARE(image.pixelColor(chart.XtoScreen(60), 83), blue);   // tick below the axis
        QCOMPARE(image.pixelColor(100, 50), ToQColor(ColorValues::clSilver));
    }
};

// Generates the main function, which creates the application and runs every private slot of
// tst_ArGraph as a test.
QTEST_MAIN(tst_ArGraph)
#include "tst_argraph.moc"
