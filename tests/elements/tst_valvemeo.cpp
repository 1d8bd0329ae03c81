// SPDX-License-Identifier: MIT
// The valve symbol and the actuator position gauge: their geometry on rendered pixels,
// their repaint rules and the scale loop's guard.
#include "common/colorvalues.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/plant/valve.h"
#include "elements/plant/watermeo.h"
#include "paintcounter.h"
#include "renderedelement.h"
#include "shownpicture.h"

#include <QTest>

using namespace ColorValues;

namespace {
const QColor kBlack(Qt::black);
const QColor kRed(Qt::red);
const QColor kYellow(Qt::yellow);
const QColor kLime(Qt::green);
const QColor kBlue(Qt::blue);

// The flow-divider look: water part lime, the rest blue, pointer red.
void Colour(TWaterMEO &meo)
{
    meo.GetWaterBrush()->SetColor(clLime);
    meo.GetBrush()->SetColor(clBlue);
    meo.SetArrowColor(clRed);
}
}

class tst_ValveMeo : public QObject
{
    Q_OBJECT

private slots:
    void valveCorners_data();
    void valveCorners();
    void valveDrawsTwoTriangles();
    void valveRepaintsOnlyOnVertMode();

    void meoVerticalTicksAndSplit();
    void meoHorizontalBar();
    void meoInvertedScale();
    void meoMinEqualsMax();
    void meoStepNotPositiveCannotHang_data();
    void meoStepNotPositiveCannotHang();
    void meoRepaintsOnlyOnChange();
    void meoMoveWithinAPixelDoesNotRepaint_data();
    void meoMoveWithinAPixelDoesNotRepaint();
};

void tst_ValveMeo::valveCorners_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<bool>("vertMode");
    QTest::addColumn<QPolygon>("corners");

    QTest::newRow("40x40") << QSize(40, 40) << 1 << false << QPolygon({{1, 1}, {1, 39}, {39, 1}, {39, 39}});
    QTest::newRow("vertical") << QSize(40, 40) << 1 << true << QPolygon({{1, 1}, {39, 1}, {1, 39}, {39, 39}});
    QTest::newRow("ValveKS, pen 3") << QSize(38, 28) << 3 << false << QPolygon({{3, 3}, {3, 25}, {35, 3}, {35, 25}});
}

void tst_ValveMeo::valveCorners()
{
    QFETCH(QSize, size);
    QFETCH(int, penWidth);
    QFETCH(bool, vertMode);
    QTEST(TValve::Corners(size.width(), size.height(), penWidth, vertMode), "corners");
}

void tst_ValveMeo::valveDrawsTwoTriangles()
{
    TValve valve;
    QImage image = RenderElement(&valve, Qt::black);
    QCOMPARE(image.pixelColor(1, 20), kYellow);    // left base
    QCOMPARE(image.pixelColor(39, 20), kYellow);   // right base
    QCOMPARE(image.pixelColor(20, 20), kYellow);   // tips meet in the centre
    QCOMPARE(image.pixelColor(10, 20), kRed);
    QCOMPARE(image.pixelColor(30, 20), kRed);
    QCOMPARE(image.pixelColor(20, 8), kBlack);
    QCOMPARE(image.pixelColor(0, 20), kBlack);

    valve.SetVertMode(true);
    image = RenderElement(&valve, Qt::black);
    QCOMPARE(image.pixelColor(20, 10), kRed);
    QCOMPARE(image.pixelColor(20, 1), kYellow);
    QCOMPARE(image.pixelColor(8, 20), kBlack);
}

void tst_ValveMeo::valveRepaintsOnlyOnVertMode()
{
    QWidget host;
    host.resize(100, 100);
    auto *valve = new TValve(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter paints(valve);
    paints.Settle();

    valve->GetPen()->SetColor(clBlue);
    valve->GetBrush()->SetColor(clBlue);
    valve->SetVertMode(false);
    QCOMPARE(paints.Flush(), 0);
    valve->SetVertMode(true);
    QCOMPARE(paints.Flush(), 1);

    ElementPen pen(clLime, 2);
    valve->SetPen(&pen);
    QCOMPARE(valve->GetPen()->GetWidth(), 2);
    QVERIFY(valve->GetPen() != &pen);
}

void tst_ValveMeo::meoVerticalTicksAndSplit()
{
    TWaterMEO meo;
    meo.resize(48, 103);
    meo.SetVerticalFlag(true);
    meo.SetPosition(95);
    Colour(meo);
    QCOMPARE(meo.TickOffsets().size(), 9);
    QCOMPARE(meo.TickOffsets().first(), 10);   // 10 * 103 / 100
    QCOMPARE(meo.TickOffsets().last(), 92);    // 90 * 103 / 100
    QCOMPARE(meo.GetMeoLength(), 97.85);

    const QImage image = RenderElement(&meo, Qt::white);
    QCOMPARE(image.pixelColor(10, 50), kLime);   // water above the split
    QCOMPARE(image.pixelColor(10, 95), kLime);
    QCOMPARE(image.pixelColor(10, 100), kBlue);
    QCOMPARE(image.pixelColor(0, 50), kBlack);   // frame in the pen colour
    QCOMPARE(image.pixelColor(47, 50), kBlack);
    QCOMPARE(image.pixelColor(35, 10), kBlack);   // tick from x 47 to 27 at y 10
    QCOMPARE(image.pixelColor(35, 11), kLime);
    QCOMPARE(image.pixelColor(20, 9), kLime);   // ticks are 20 long: none at x 20
    QCOMPARE(image.pixelColor(25, 97), kRed);   // pointer line at y 97
    QCOMPARE(image.pixelColor(46, 97), kRed);   // head up to the tip at x 47
    QCOMPARE(image.pixelColor(43, 95), kRed);   // head base 43, corners 94 and 99
    QCOMPARE(image.pixelColor(30, 94), kLime);
}

void tst_ValveMeo::meoHorizontalBar()
{
    TWaterMEO meo;
    meo.resize(104, 51);
    meo.SetPosition(30);   // split at 31.2
    Colour(meo);
    QCOMPARE(meo.TickOffsets(), QList<int>({10, 20, 31, 41, 52, 62, 72, 83, 93}));

    const QImage image = RenderElement(&meo, Qt::white);
    QCOMPARE(image.pixelColor(20, 10), kLime);
    QCOMPARE(image.pixelColor(60, 10), kBlue);
    QCOMPARE(image.pixelColor(60, 0), kBlack);    // outlined parts
    QCOMPARE(image.pixelColor(10, 40), kBlack);   // tick at x 10 from y 50 up to 31
    QCOMPARE(image.pixelColor(10, 25), kLime);
    QCOMPARE(image.pixelColor(31, 20), kRed);   // pointer at x 31
    QCOMPARE(image.pixelColor(31, 49), kRed);   // head tip at y 50
}

void tst_ValveMeo::meoInvertedScale()
{
    TWaterMEO meo;
    meo.resize(48, 103);
    meo.SetVerticalFlag(true);
    meo.SetInvertScale(true);
    meo.SetPosition(50);   // split at 51.5
    Colour(meo);
    const QImage image = RenderElement(&meo, Qt::white);
    QCOMPARE(image.pixelColor(10, 10), kBlack);   // ticks from x 1 to 20 on the left
    QCOMPARE(image.pixelColor(35, 10), kLime);
    QCOMPARE(image.pixelColor(2, 51), kRed);   // tip on the left
    QCOMPARE(image.pixelColor(30, 51), kRed);
}

void tst_ValveMeo::meoMinEqualsMax()
{
    TWaterMEO meo;
    meo.SetMin(50);
    meo.SetMax(50);
    Colour(meo);
    QCOMPARE(meo.GetMeoLength(), 0.0);
    QVERIFY(meo.TickOffsets().isEmpty());
    const QImage image = RenderElement(&meo, Qt::white);
    QCOMPARE(image.pixelColor(40, 10), kBlue);
}

void tst_ValveMeo::meoStepNotPositiveCannotHang_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("max");
    QTest::newRow("zero") << 0.0 << 100.0;
    QTest::newRow("negative") << -10.0 << 100.0;
    QTest::newRow("lost in the range") << 1.0 << 1e300;
}

void tst_ValveMeo::meoStepNotPositiveCannotHang()
{
    QFETCH(double, step);
    QFETCH(double, max);
    TWaterMEO meo;
    meo.SetScaleStep(step);
    meo.SetMax(max);
    if (step <= 0)
        QVERIFY(meo.TickOffsets().isEmpty());
    RenderElement(&meo);
}

void tst_ValveMeo::meoRepaintsOnlyOnChange()
{
    QWidget host;
    host.resize(100, 100);
    auto *meo = new TWaterMEO(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter paints(meo);
    paints.Settle();

    meo->SetPosition(20);
    meo->SetMin(0);
    meo->SetVerticalFlag(false);
    meo->GetPen()->SetColor(meo->GetPen()->GetColor());
    QCOMPARE(paints.Flush(), 0);

    meo->SetPosition(80);
    QCOMPARE(paints.Flush(), 1);
    ElementBrush brush(clAqua);
    meo->SetWaterBrush(&brush);   // copied, and the copy repaints
    QCOMPARE(paints.Flush(), 1);
    brush.SetColor(clRed);
    QCOMPARE(meo->GetWaterBrush()->GetColor(), clAqua);
    QCOMPARE(paints.Flush(), 0);
}

void tst_ValveMeo::meoMoveWithinAPixelDoesNotRepaint_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("vertical") << true;
    QTest::newRow("horizontal") << false;
}

// A bar 100 pixels long, a pixel a percent: a position that moves the split by less
// than a pixel leaves the bar unpainted when upright, where the pointer's head hangs on
// the split; lying, the head's ends may still move. After every move the window shows
// what a fresh drawing shows.
void tst_ValveMeo::meoMoveWithinAPixelDoesNotRepaint()
{
    QFETCH(bool, vertical);
    QWidget host;
    host.resize(120, 120);
    auto *meo = new TWaterMEO(&host);
    Colour(*meo);
    meo->setGeometry(10, 10, 100, 100);
    meo->SetVerticalFlag(vertical);
    meo->SetPosition(30);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter paints(meo);
    paints.Settle();
    struct Step
    {
        double position;
        bool repaints;
    };
    const Step steps[] = {{30.4, false}, {31, true}, {31.9, false}, {60, true}, {59.5, true}, {59.2, false}};
    for (const Step &step : steps) {
        meo->SetPosition(step.position);
        const int painted = paints.Flush();
        if (vertical || step.repaints)
            QVERIFY2((painted > 0) == step.repaints, qPrintable(QString::number(step.position)));
        QVERIFY2(ShownPicture(host) == FullDrawing(host), qPrintable(QString::number(step.position)));
        paints.Settle();   // the full drawing paints the bar too
    }
}

QTEST_MAIN(tst_ValveMeo)
#include "tst_valvemeo.moc"
