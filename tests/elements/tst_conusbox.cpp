// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/conusbox.h"
#include "renderedelement.h"

#include <QtTest>

namespace {
// The empty part of the box is drawn in the element's own colour and the area outside the cone in
// its back colour. The liquid is expected in aqua, which Render never sets, so it comes from the
// element itself.
constexpr int kEmpty = ColorValues::clWhite;
constexpr int kBack = ColorValues::clNavy;
constexpr int kWater = ColorValues::clAqua;

// Builds a fresh box on each call from the two heights and the two shape switches, then returns
// the painted image. Each test row therefore starts from the same colours and no state is carried
// between rows.
QImage Render(int conusH, int waterH, bool half = false, bool flip = false)
{
    TConusBox box;
    box.SetColor(kEmpty);
    box.SetBackColor(kBack);
    box.SetConusH(conusH);
    box.SetWaterH(waterH);
    box.SetHalfConus(half);
    box.SetXFlip(flip);
    return RenderElement(&box);
}
}

class tst_ConusBox : public QObject
{
    Q_OBJECT

private slots:
    // Heights count up from the bottom. conusH 80 puts the cone's top at row 100 - 80 = 20, and
    // waterH 40 fills to about row 60, so row 80 is liquid and row 50 empty. With waterH 80 over a
    // cone of 60, the liquid rises past the cone's top at row 40 into the box.
    void levels_data()
    {
        QTest::addColumn<int>("conusH");
        QTest::addColumn<int>("waterH");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<int>("color");
        // 100 x 100: the cone spans rows 20..99 with its outlet from x 45 to 55.
        QTest::newRow("in the cone: liquid") << 80 << 40 << QPoint(50, 80) << kWater;
        QTest::newRow("in the cone: empty above") << 80 << 40 << QPoint(50, 50) << kEmpty;
        QTest::newRow("in the cone: box empty") << 80 << 40 << QPoint(50, 10) << kEmpty;
        QTest::newRow("in the cone: outside the cone") << 80 << 40 << QPoint(5, 90) << kBack;
        QTest::newRow("in the box: liquid") << 60 << 80 << QPoint(50, 30) << kWater;
        QTest::newRow("in the box: cone full") << 60 << 80 << QPoint(50, 70) << kWater;
        QTest::newRow("in the box: empty above") << 60 << 80 << QPoint(50, 10) << kEmpty;
        // A full box still leaves its topmost rows in the back colour: row 5 is liquid, but row 1
        // is not.
        QTest::newRow("full: no empty part") << 80 << 100 << QPoint(50, 5) << kWater;
        QTest::newRow("full: top edge hidden") << 80 << 100 << QPoint(50, 1) << kBack;
        // Liquid exactly at the cone's top: row 22, just under row 20, is liquid, while the box
        // above it, at row 15, stays empty.
        QTest::newRow("to the cone top") << 80 << 80 << QPoint(50, 22) << kWater;
        QTest::newRow("to the cone top: box empty") << 80 << 80 << QPoint(50, 15) << kEmpty;
        // With no cone, row 90 shows the element colour, not the back colour, so no area is
        // treated as outside the cone.
        QTest::newRow("no cone, no liquid") << 0 << 0 << QPoint(50, 90) << kEmpty;
    }

    void levels()
    {
        QFETCH(int, conusH);
        QFETCH(int, waterH);
        QFETCH(QPoint, pixel);
        QFETCH(int, color);
        // The table holds colour values as ints, so the expected pixel goes through ToQColor
        // before the comparison.
        QCOMPARE(Render(conusH, waterH).pixelColor(pixel), ToQColor(color));
    }

    // A half cone has one vertical side. Flipping mirrors which side that is, so the liquid and
    // back-colour pixels swap between x 95 and x 5.
    void halfCone_data()
    {
        QTest::addColumn<bool>("flip");
        QTest::addColumn<QPoint>("liquid");
        QTest::addColumn<QPoint>("outside");
        QTest::newRow("vertical side right") << false << QPoint(95, 95) << QPoint(5, 95);
        QTest::newRow("vertical side left") << true << QPoint(5, 95) << QPoint(95, 95);
    }

    void halfCone()
    {
        QFETCH(bool, flip);
        QFETCH(QPoint, liquid);
        QFETCH(QPoint, outside);
        const QImage image = Render(80, 40, true, flip);
        QCOMPARE(image.pixelColor(liquid), ToQColor(kWater));
        QCOMPARE(image.pixelColor(outside), ToQColor(kBack));
    }
};

QTEST_MAIN(tst_ConusBox)
#include "tst_conusbox.moc"
