// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/fan.h"
#include "renderedelement.h"

#include <QtMath>
#include <QtTest>

// Checks that TFan clamps its sizes, that RotatePoint turns points counter-clockwise with y
// pointing up, and that the drawing puts the rotor colour where Blades() places the blades.
class tst_Fan : public QObject
{
    Q_OBJECT

private slots:
    void limits_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("stored");
        // Each row gives a written value and the value read back: BladeCount stays within 0..32,
        // EdgeLength within 1..90, BladeWidth within 1..100, BladeLength tops out at 100, and
        // RotorAlpha keeps 725 rather than wrapping it.
        QTest::newRow("40 blades") << QByteArray("BladeCount") << 40 << 32;
        QTest::newRow("-1 blades") << QByteArray("BladeCount") << -1 << 0;
        QTest::newRow("edge 95") << QByteArray("EdgeLength") << 95 << 90;
        QTest::newRow("edge 0") << QByteArray("EdgeLength") << 0 << 1;
        QTest::newRow("width 0") << QByteArray("BladeWidth") << 0 << 1;
        QTest::newRow("width 101") << QByteArray("BladeWidth") << 101 << 100;
        QTest::newRow("length 500") << QByteArray("BladeLength") << 500 << 100;
        QTest::newRow("alpha unlimited") << QByteArray("RotorAlpha") << 725 << 725;
    }

    void limits()
    {
        QFETCH(QByteArray, property);
        QFETCH(int, written);
        QFETCH(int, stored);
        TFan fan;
        // setProperty still succeeds when the value is clamped, so the stored value is compared
        // separately.
        QVERIFY(fan.setProperty(property.constData(), written));
        QCOMPARE(fan.property(property.constData()).toInt(), stored);
    }

    void rotatePoint_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("origin stays") << QPointF(0, 0) << 90.0 << QPointF(0, 0);
        // Angles are given in degrees and converted to radians for the call; with y up, a quarter
        // turn takes (10, 0) to (0, 10).
        QTest::newRow("right to up") << QPointF(10, 0) << 90.0 << QPointF(0, 10);
        QTest::newRow("up to left") << QPointF(0, 10) << 90.0 << QPointF(-10, 0);
        QTest::newRow("down to right") << QPointF(0, -10) << 90.0 << QPointF(10, 0);
        QTest::newRow("half turn") << QPointF(3, 4) << 180.0 << QPointF(-3, -4);
    }

    void rotatePoint()
    {
        QFETCH(QPointF, point);
        QFETCH(double, degrees);
        QFETCH(QPointF, expected);
        const QPointF turned = TFan::RotatePoint(point, qDegreesToRadians(degrees));
        // The tolerance of 1e-9 absorbs the rounding in cos and sin of the converted angles; on
        // failure the message shows the point actually returned.
        QVERIFY2(std::abs(turned.x() - expected.x()) < 1e-9 && std::abs(turned.y() - expected.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1, %2").arg(turned.x()).arg(turned.y())));
    }

    void threeBladesAtAlphaZero()
    {
        TFan fan;
        fan.resize(100, 100);
        fan.SetRotorColor(ColorValues::clRed);
        const QList<QPolygon> blades = fan.Blades();
        QCOMPARE(blades.size(), 3);
        // The first blade points right: its tip at the blade length, 49 pixels.
        QCOMPARE(blades[0][2], QPoint(99, 50));
        const QImage image = RenderElement(&fan);
        const QColor rotor = ToQColor(ColorValues::clRed);
        // Samples a pixel 30 px from the centre (50, 50) at the given angle, subtracting the sine
        // so that larger angles turn counter-clockwise on the screen.
        const auto at = [&](double degrees) {
            const double a = qDegreesToRadians(degrees);
            return image.pixelColor(qRound(50 + 30 * std::cos(a)), qRound(50 - 30 * std::sin(a)));
        };
        // Counter-clockwise on the screen: right, upper left, lower left.
        QCOMPARE(at(0), rotor);
        QCOMPARE(at(120), rotor);
        QCOMPARE(at(240), rotor);
        // The gaps midway between the blades at 60, 180 and 300 degrees stay clAqua.
        QCOMPARE(at(60), ToQColor(ColorValues::clAqua));
        QCOMPARE(at(180), ToQColor(ColorValues::clAqua));
        QCOMPARE(at(300), ToQColor(ColorValues::clAqua));
    }

    void noBladesDrawNoRotor()
    {
        TFan fan;
        // -1 is stored as 0 blades, so Blades() is empty and pixel (70, 50), on the first blade's
        // path, stays clAqua.
        fan.SetBladeCount(-1);
        QVERIFY(fan.Blades().isEmpty());
        const QImage image = RenderElement(&fan);
        QCOMPARE(image.pixelColor(70, 50), ToQColor(ColorValues::clAqua));
    }
};

QTEST_MAIN(tst_Fan)
#include "tst_fan.moc"
