// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/watercircle.h"
#include "renderedelement.h"

#include <QtTest>

namespace {
// The diagram's spray: 50 x 50, disc 4, jets from 6 to 16, aqua.
void MakeDiagramSpray(TWaterCircle &spray)
{
    // SetR1 sets the disc radius to 4 and SetR2 sets the inner jet radius to 6; the widget keeps
    // its default 50 x 50 size.
    spray.SetR1(4);
    spray.SetR2(6);
    spray.SetWaterColor(ColorValues::clAqua);
}

const QColor kAqua = ToQColor(ColorValues::clAqua);
}

class tst_WaterCircle : public QObject
{
    Q_OBJECT

private slots:
    void diagramGeometry();
    void backgroundOnlyWhenNotTransparent();
};

void tst_WaterCircle::diagramGeometry()
{
    TWaterCircle spray;
    MakeDiagramSpray(spray);
    QCOMPARE(spray.size(), QSize(50, 50));
    // Disc() returns the two opposite corners of the disc's bounding box.
    QCOMPARE(spray.Disc(), (QPair<QPoint, QPoint>(QPoint(18, 18), QPoint(31, 31))));
    const QList<QLine> jets = spray.Jets();
    // There are three jets: left, middle and right, with the middle one reaching the bottom edge
    // at y 50.
    QCOMPARE(jets.size(), 3);
    QCOMPARE(jets.at(0), QLine(16, 29, 3, 37));
    QCOMPARE(jets.at(1).y1(), 34);
    QCOMPARE(jets.at(1).y2(), 50);
    QCOMPARE(jets.at(2), QLine(33, 29, 46, 37));
    const QImage image = RenderElement(&spray, Qt::black);
    QCOMPARE(image.pixelColor(24, 24), kAqua);
    QCOMPARE(image.pixelColor(25, 45), kAqua);
    // Above the disc nothing is drawn, so the black parent shows through.
    QCOMPARE(image.pixelColor(25, 10), QColor(Qt::black));
}

void tst_WaterCircle::backgroundOnlyWhenNotTransparent()
{
    TWaterCircle spray;
    MakeDiagramSpray(spray);
    // By default the spray is transparent and the white parent shows in the corner; once it is
    // made opaque, the corner turns black and the disc is still aqua.
    QCOMPARE(RenderElement(&spray, Qt::white).pixelColor(2, 2), QColor(Qt::white));
    spray.SetTransparent(false);
    QCOMPARE(RenderElement(&spray, Qt::white).pixelColor(2, 2), QColor(Qt::black));
    QCOMPARE(RenderElement(&spray, Qt::white).pixelColor(24, 24), kAqua);
}

QTEST_MAIN(tst_WaterCircle)
#include "tst_watercircle.moc"
