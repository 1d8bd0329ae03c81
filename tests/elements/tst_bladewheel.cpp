// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/bladewheel.h"
#include "paintcounter.h"
#include "renderedelement.h"

#include <QtTest>

class tst_BladeWheel : public QObject
{
    Q_OBJECT

private slots:
    // Expected slat rows, in pixels from the top of a 40x100 wheel, for drum or row mode, a slat
    // count and the phase alpha in degrees.
    void slatRows_data()
    {
        QTest::addColumn<bool>("drum");
        QTest::addColumn<int>("bladeCount");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QList<int>>("rows");
        // Drum: only the slat facing the viewer (0 degrees) shows, through the middle.
        QTest::newRow("drum, one slat") << true << 1 << 0 << QList<int>{50};
        // Of four slats 90 degrees apart, those at 0 and 90 face the viewer.
        QTest::newRow("drum, two slats") << true << 2 << 0 << QList<int>{50, 0};
        // Turning the drum 30 degrees moves its single slat from the middle row 50 up to 25.
        QTest::newRow("drum, turned") << true << 1 << 30 << QList<int>{25};
        // In row mode four slats are spaced 100 / 4 = 25 apart; at phase 90 the bottom row 100 is
        // absent.
        QTest::newRow("row at 90") << false << 4 << 90 << QList<int>{75, 50, 25, 0};
        QTest::newRow("row at 0") << false << 4 << 0 << QList<int>{100, 75, 50, 25, 0};
        // A negative phase keeps its sign: the row starts below the element.
        QTest::newRow("row at -90") << false << 4 << -90 << QList<int>{100, 75, 50, 25, 0};
        // No slats give no rows in either mode.
        QTest::newRow("no slats") << false << 0 << 0 << QList<int>{};
        QTest::newRow("no drum slats") << true << 0 << 0 << QList<int>{};
    }

    void slatRows()
    {
        QFETCH(bool, drum);
        QFETCH(int, bladeCount);
        QFETCH(int, alpha);
        QFETCH(QList<int>, rows);
        TBladeWheel wheel;
        wheel.resize(40, 100);
        wheel.SetCircleMode(drum);
        wheel.SetBladeCount(bladeCount);
        wheel.SetAlpha(alpha);
        // The lists are compared in order, so rows must come back from the bottom up, as listed.
        QCOMPARE(wheel.SlatRows(), rows);
    }

    void slatsOnPixels()
    {
        TBladeWheel wheel;
        wheel.resize(40, 100);
        wheel.SetCircleMode(false);
        wheel.SetBladeCount(4);
        // Phase 90 with four slats gives rows 75, 50, 25 and 0, as in the "row at 90" case.
        wheel.SetAlpha(90);
        wheel.GetBladePen()->SetColor(ColorValues::clRed);
        const QImage image = RenderElement(&wheel);
        QCOMPARE(image.pixelColor(20, 75), ToQColor(ColorValues::clRed));
        QCOMPARE(image.pixelColor(20, 25), ToQColor(ColorValues::clRed));
        // Row 60 lies between slats and shows the white fill.
        QCOMPARE(image.pixelColor(20, 60), ToQColor(ColorValues::clWhite));
        QCOMPARE(image.pixelColor(0, 60), ToQColor(ColorValues::clBlack));   // the frame

        // Transparent: the slats alone over what lies below.
        wheel.SetTransparent(true);
        // A dark green background shows through wherever fill and frame are no longer drawn.
        const QImage over = RenderElement(&wheel, Qt::darkGreen);
        QCOMPARE(over.pixelColor(20, 60), QColor(Qt::darkGreen));
        QCOMPARE(over.pixelColor(0, 60), QColor(Qt::darkGreen));
        // Row 50 is a slat row, still drawn red when transparent.
        QCOMPARE(over.pixelColor(20, 50), ToQColor(ColorValues::clRed));
    }

    void writingTheSamePhaseDoesNotRepaint()
    {
        TBladeWheel wheel;
        // Showing the wheel lets it receive real paints; the count starts after Settle.
        wheel.show();
        PaintCounter paints(&wheel);
        paints.Settle();
        // 0 is the phase the wheel already has, so nothing is repainted.
        wheel.SetAlpha(0);
        QCOMPARE(paints.Flush(), 0);
        wheel.SetAlpha(15);
        QCOMPARE(paints.Flush(), 1);
    }
};

QTEST_MAIN(tst_BladeWheel)
#include "tst_bladewheel.moc"
