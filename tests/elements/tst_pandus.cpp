// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/pandus.h"
#include "renderedelement.h"

#include <QtTest>

namespace {
// The diagram's ramp: 100 x 75 in a virtual 145 x 75, low end 20 deep, slab 10 thick,
// support foot at 72.
void MakeDiagramRamp(TPandus &ramp)
{
    // 100 across the virtual 145 scales the foot at 72 to 72 * 100 / 145 = 49.7, which the
    // geometry rows expect as x 49.
    ramp.resize(100, 75);
    ramp.SetH1(20);
    ramp.SetL1(72);
}
}

class tst_Pandus : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void slabIsFilledAndSupportOpen();
};

void tst_Pandus::geometry_data()
{
    // Slab and Support are computed from the size, H1, L1, flip and pen width alone, so no
    // painting is needed to check them.
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QPolygon>("slab");
    QTest::addColumn<QPolygon>("support");

    // The slab runs from the low end at H1 depth (0, 20) up to (100, 0) and is 10 thick. The
    // support closes by repeating its first point and joins the slab's underside ends to the foot.
    QTest::newRow("diagram ramp") << false << 1 << QPolygon({{0, 20}, {100, 0}, {100, 10}, {0, 30}})
                                  << QPolygon({{100, 10}, {0, 30}, {49, 75}, {100, 10}});
    // Mirroring flips x about the width: the foot 49 becomes 100 - 49 = 51, and both ends of the
    // slab swap sides.
    QTest::newRow("mirrored") << true << 1 << QPolygon({{100, 20}, {0, 0}, {0, 10}, {100, 30}})
                              << QPolygon({{0, 10}, {100, 30}, {51, 75}, {0, 10}});
    // Half the pen width, 1 pixel, off every side.
    QTest::newRow("pen width 3") << false << 3 << QPolygon({{1, 20}, {99, 1}, {99, 10}, {1, 30}})
                                 << QPolygon({{99, 10}, {1, 30}, {49, 74}, {99, 10}});
}

void tst_Pandus::geometry()
{
    QFETCH(bool, mirrored);
    QFETCH(int, penWidth);
    QFETCH(QPolygon, slab);
    QFETCH(QPolygon, support);

    TPandus ramp;
    MakeDiagramRamp(ramp);
    ramp.SetXFlip(mirrored);
    ramp.GetPen()->SetWidth(penWidth);
    QCOMPARE(ramp.Slab(), slab);
    QCOMPARE(ramp.Support(), support);
}

// (50, 17) lies between the slab's top and bottom edges at x 50, so it must be the red fill. (60,
// 40) lies inside the support triangle but stays black, so the support is not filled.
void tst_Pandus::slabIsFilledAndSupportOpen()
{
    TPandus ramp;
    MakeDiagramRamp(ramp);
    const QImage image = RenderElement(&ramp, Qt::black);
    QCOMPARE(image.pixelColor(50, 17), ToQColor(ColorValues::clRed));
    // The support's leg from (0, 30) to the foot (49, 75) crosses row 52 near x 24.
    bool legFound = false;
    // The row is searched over a few pixels around 49 * 22 / 45 = 24 because the exact pixel of a
    // slanted line can shift by one.
    for (int x = 21; x <= 27; ++x)
        legFound = legFound || image.pixelColor(x, 52) == ToQColor(ColorValues::clYellow);
    QVERIFY(legFound);
    // This point is inside the support triangle, so the black backdrop showing there proves the
    // support is drawn as an outline only.
    QCOMPARE(image.pixelColor(60, 40), QColor(Qt::black));
}

QTEST_MAIN(tst_Pandus)
#include "tst_pandus.moc"
