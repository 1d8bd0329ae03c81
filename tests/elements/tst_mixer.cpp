// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/mixer.h"
#include "renderedelement.h"

#include <QtMath>
#include <QtTest>

namespace {
constexpr int kRotor = 0x0000FF;   // red

// Whether the rotor colour shows a distance along the direction from the hub, give or
// take the pixel on either side that truncated coordinates may choose.
bool RotorAt(const QImage &image, QPoint hub, double degrees, double distance)
{
    const double a = qDegreesToRadians(degrees);
    const QPoint p(qRound(hub.x() + distance * std::cos(a)), qRound(hub.y() - distance * std::sin(a)));
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (image.pixelColor(p + QPoint(dx, dy)) == ToQColor(kRotor))
                return true;
        }
    }
    return false;
}
}

class tst_Mixer : public QObject
{
    Q_OBJECT

private slots:
    void liquidUsesTheSmallerSide()
    {
        TMixer mixer;
        mixer.resize(100, 200);
        QCOMPARE(mixer.CalcVal(80), 80.0);
        mixer.SetRotorR2(10);   // keep the stirrer clear of the sampled pixels
        const QImage image = RenderElement(&mixer);
        // The surface is 80 pixels above the bottom: row 120.
        QCOMPARE(image.pixelColor(50, 119), ToQColor(ColorValues::clWhite));
        QCOMPARE(image.pixelColor(50, 120), ToQColor(ColorValues::clAqua));
        QCOMPARE(image.pixelColor(10, 150), ToQColor(ColorValues::clAqua));
        QCOMPARE(image.pixelColor(90, 196), ToQColor(ColorValues::clAqua));
        // The rounded corners stay outside the liquid.
        QCOMPARE(image.pixelColor(0, 199), ToQColor(ColorValues::clWhite));
        QCOMPARE(image.pixelColor(99, 199), ToQColor(ColorValues::clWhite));
    }

    void emptyTankHasNoLiquid()
    {
        TMixer mixer;
        mixer.SetWaterLevel(0);
        mixer.SetBladeCount(0);
        const QImage image = RenderElement(&mixer);
        QCOMPARE(image.pixelColor(50, 90), ToQColor(ColorValues::clWhite));
        QCOMPARE(image.pixelColor(50, 20), ToQColor(ColorValues::clWhite));
    }

    void bladesFollowAlpha_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QList<double>>("blades");
        QTest::addColumn<QList<double>>("gaps");
        QTest::newRow("alpha 90") << 90 << QList<double>{90, 180, 270, 0} << QList<double>{45, 135};
        QTest::newRow("alpha 45") << 45 << QList<double>{45, 135, 225, 315} << QList<double>{0, 90};
    }

    void bladesFollowAlpha()
    {
        QFETCH(int, alpha);
        QFETCH(QList<double>, blades);
        QFETCH(QList<double>, gaps);
        TMixer mixer;
        mixer.resize(200, 200);
        mixer.GetRotorPen()->SetColor(kRotor);
        mixer.SetAlpha(alpha);
        const QImage image = RenderElement(&mixer);
        const QPoint hub(100, 140);   // 30 % of 200 above the bottom
        for (const double angle : blades)
            QVERIFY2(RotorAt(image, hub, angle, 30), qPrintable(QString::number(angle)));
        for (const double angle : gaps)
            QVERIFY2(!RotorAt(image, hub, angle, 30), qPrintable(QString::number(angle)));
        QCOMPARE(image.pixelColor(hub), ToQColor(kRotor));   // the hub
    }
};

QTEST_MAIN(tst_Mixer)
#include "tst_mixer.moc"
