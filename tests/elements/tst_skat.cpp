// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/skat.h"
#include "renderedelement.h"

#include <QtTest>

namespace {
const QColor kYellow = ToQColor(ColorValues::clYellow);
const QColor kBlack = ToQColor(ColorValues::clBlack);
}

class tst_Skat : public QObject
{
    Q_OBJECT

private slots:
    void outlineForTopWidth40();
    void clamps_data();
    void clamps();
    void noStepsNoOutline_data();
    void noStepsNoOutline();
    void mirroredTopOnTheLeft();
    void coefficientsChangeNothing();
};

void tst_Skat::outlineForTopWidth40()
{
    // With top width 40 the open part is 100 - 40 = 60 units wide and the steps fall 6 apart (60 /
    // 10), so 4 frame points plus 9 steps give 13 points.
    TSkat skat;
    skat.SetTopWidth(40);
    const QList<QPointF> points = skat.OutlinePoints();
    QCOMPARE(points.size(), 13);
    // The first four points are the fixed frame, with y counting upward so that y 100 is the top;
    // the parabola steps start at index 4.
    QCOMPARE(points.mid(0, 4), QList<QPointF>({{60, 100}, {100, 100}, {100, 0}, {0, 0}}));
    // The parabola 100 (x / 60)^2 at x = 6, 12, ... 54: 1, 4, 9, ... 81 percent.
    for (int i = 1; i <= 9; ++i) {
        // Every expected value here is at least 1, which qFuzzyCompare needs because it cannot
        // compare against 0.
        QVERIFY(qFuzzyCompare(points.at(3 + i).x(), 6.0 * i));
        QVERIFY(qFuzzyCompare(points.at(3 + i).y(), double(i * i)));
    }
}

void tst_Skat::clamps_data()
{
    QTest::addColumn<int>("detLevel");
    QTest::addColumn<double>("topWidth");
    QTest::addColumn<int>("storedDetLevel");
    QTest::addColumn<double>("storedTopWidth");

    // DetLevel is capped at 80 and TopWidth at 99; each row keeps the other value in range, so a
    // row tests only one cap.
    QTest::newRow("in range") << 20 << 50.0 << 20 << 50.0;
    QTest::newRow("DetLevel 200") << 200 << 70.0 << 80 << 70.0;
    QTest::newRow("TopWidth 100") << 10 << 100.0 << 10 << 99.0;
    QTest::newRow("TopWidth 120") << 10 << 120.0 << 10 << 99.0;
}

void tst_Skat::clamps()
{
    QFETCH(int, detLevel);
    QFETCH(double, topWidth);
    QFETCH(int, storedDetLevel);
    QFETCH(double, storedTopWidth);

    TSkat skat;
    skat.SetDetLevel(detLevel);
    skat.SetTopWidth(topWidth);
    QCOMPARE(skat.GetDetLevel(), storedDetLevel);
    QCOMPARE(skat.GetTopWidth(), storedTopWidth);
    // Every step of the parabola stays below the top's inner end.
    const QList<QPointF> points = skat.OutlinePoints();
    // Either DetLevel - 1 or DetLevel steps are accepted; with the capped 80 that means 83 or 84
    // points.
    QVERIFY(points.size() >= 4 + storedDetLevel - 1);
    QVERIFY(points.size() <= 4 + storedDetLevel);
    // With TopWidth 99 every step must lie below x = 1, so the whole parabola is squeezed into the
    // last percent.
    for (qsizetype i = 4; i < points.size(); ++i)
        QVERIFY(points.at(i).x() < 100 - storedTopWidth);
}

void tst_Skat::noStepsNoOutline_data()
{
    QTest::addColumn<int>("detLevel");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
}

void tst_Skat::noStepsNoOutline()
{
    QFETCH(int, detLevel);
    TSkat skat;
    skat.SetColor(ColorValues::clBlack);
    skat.SetDetLevel(detLevel);
    // Zero and negative detail both give an empty outline, yet rendering must still succeed, and
    // both sample points keep the element colour.
    QVERIFY(skat.OutlinePoints().isEmpty());
    const QImage image = RenderElement(&skat);
    QCOMPARE(image.pixelColor(90, 50), kBlack);
    QCOMPARE(image.pixelColor(50, 95), kBlack);
}

void tst_Skat::mirroredTopOnTheLeft()
{
    TSkat skat;
    skat.SetColor(ColorValues::clBlack);
    skat.GetPen()->SetWidth(2);
    // Top on the right: the upper right is filled, the upper left is open.
    QImage image = RenderElement(&skat);
    QCOMPARE(image.pixelColor(90, 10), kYellow);
    QCOMPARE(image.pixelColor(10, 10), kBlack);
    skat.SetXFlip(true);
    // The corner (0, 0) of the outline maps to x = 100 and is pulled in by the pen.
    QCOMPARE(skat.Outline().at(3), QPoint(98, 98));
    image = RenderElement(&skat);
    QCOMPARE(image.pixelColor(10, 10), kYellow);
    QCOMPARE(image.pixelColor(90, 10), kBlack);
}

void tst_Skat::coefficientsChangeNothing()
{
    TSkat skat;
    const QImage before = RenderElement(&skat);
    skat.SetK1(5);
    skat.SetK2(-3);
    skat.SetK3(0.5);
    // Setting the three values must neither mark the element dirty nor change a pixel; QImage
    // equality compares every pixel.
    QVERIFY(!skat.IsDirty());
    QCOMPARE(RenderElement(&skat), before);
}

QTEST_MAIN(tst_Skat)
#include "tst_skat.moc"
