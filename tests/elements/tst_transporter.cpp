// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/transporter.h"
#include "paintcounter.h"
#include "renderedelement.h"

#include <QtTest>

class tst_Transporter : public QObject
{
    Q_OBJECT

private slots:
    void defaultConveyor()
    {
        TTransporter conveyor;
        QCOMPARE(conveyor.size(), QSize(100, 20));
        // A hub of radius 7 about the centre row 10 puts its rim at y 3; rows 1 and 0 then belong
        // to the drum and its rim.
        QCOMPARE(conveyor.HubRadius(), 7.0);
        const QImage image = RenderElement(&conveyor, Qt::white);
        // Both ends are sampled at x 10 and x 90, 10 pixels in from each side.
        for (const int cx : {10, 90}) {
            QCOMPARE(image.pixelColor(cx, 10), ToQColor(ColorValues::clBlack));   // hub
            QCOMPARE(image.pixelColor(cx, 3), ToQColor(ColorValues::clRed));      // hub rim
            QCOMPARE(image.pixelColor(cx, 1), ToQColor(ColorValues::clYellow));   // drum
            QCOMPARE(image.pixelColor(cx, 0), ToQColor(ColorValues::clRed));      // drum rim
        }
        QCOMPARE(image.pixelColor(50, 10), ToQColor(ColorValues::clNavy));    // the bar
        QCOMPARE(image.pixelColor(50, 0), ToQColor(ColorValues::clYellow));   // its outline
    }

    void hubSizeIsStoredWithoutRepaint()
    {
        TTransporter conveyor;
        conveyor.show();
        PaintCounter paints(&conveyor);
        paints.Settle();
        // The new hub radius is stored at once (30 gives 3.0) but schedules no paint, whereas a
        // change made through the brush repaints exactly once.
        conveyor.SetR1Persent(30);
        QCOMPARE(paints.Flush(), 0);
        QCOMPARE(conveyor.HubRadius(), 3.0);
        conveyor.GetC1Brush()->SetColor(ColorValues::clRed);
        QCOMPARE(paints.Flush(), 1);
    }
};

QTEST_MAIN(tst_Transporter)
#include "tst_transporter.moc"
