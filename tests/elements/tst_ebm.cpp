// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "directoverlay.h"
#include "elements/plant/ebm.h"
#include "paintcounter.h"
#include "renderedelement.h"

#include <QtTest>

namespace {
// The diagram's separator: 110 x 125, drum radius 25 % at (55 %, 40 %), hub 5 %.
void MakeDiagramInstance(TEBM &ebm)
{
    ebm.resize(110, 125);
    ebm.GetRotorPen()->SetColor(ColorValues::clNavy);
    ebm.GetRotorPen()->SetWidth(2);
    ebm.SetRotorXC(55);
    ebm.SetBladeCount(8);
    ebm.SetIntR(5);
    ebm.GetStatorPoints()->SetLines({QStringLiteral("10; 45"), QStringLiteral("10; 80"), QStringLiteral("20; 80"),
                                     QStringLiteral("20; 60"), QStringLiteral("40; 99"), QStringLiteral("55; 75"),
                                     QStringLiteral("70; 99"), QStringLiteral("90; 60"), QStringLiteral("99; 60"),
                                     QStringLiteral("99; 20"), QStringLiteral("90; 20"), QStringLiteral("90; 40"),
                                     QStringLiteral("30; 40"), QStringLiteral("30; 35")});
}

using Bounds = QPair<QPoint, QPoint>;
const QColor kNavy = ToQColor(ColorValues::clNavy);
const QColor kYellow = ToQColor(ColorValues::clYellow);
const QColor kBlue = ToQColor(ColorValues::clBlue);
const QColor kBlack = ToQColor(ColorValues::clBlack);
}

class tst_EBM : public QObject
{
    Q_OBJECT

private slots:
    void diagramDrumAndHub();
    void bladesStartPointingRight();
    void turningLeavesTheCachedPictureAlone();
    void turningDrumLeavesTheCaptionAlone();
    void turningThroughACircleLeavesNoTrace();
    void keptPicturesShowTheBladesAsDrawn();
    void rotorTooLargeToKeepIsDrawnAtEveryStep();
    void mirrorMovesTheDrumCentreOnly();
    void twoStatorLinesLeaveTheDrumAlone();
    void defaultElementShowsItsStator();
};

void tst_EBM::diagramDrumAndHub()
{
    TEBM ebm;
    MakeDiagramInstance(ebm);
    QCOMPARE(ebm.DrumBounds(), Bounds(QPoint(33, 22), QPoint(88, 77)));
    QCOMPARE(ebm.HubBounds(), Bounds(QPoint(55, 44), QPoint(66, 55)));
    const QImage image = RenderElement(&ebm);
    QCOMPARE(image.pixelColor(54, 35), kYellow);   // on the drum, between two blades
    QCOMPARE(image.pixelColor(5, 5), kBlack);      // background
    QCOMPARE(image.pixelColor(15, 90), kBlue);     // stator foot
}

void tst_EBM::bladesStartPointingRight()
{
    TEBM ebm;
    MakeDiagramInstance(ebm);
    const QImage image = RenderElement(&ebm);
    // Blades every 45 degrees from the hub (radius 5.5) to the rim (27.5) at (60.5, 50).
    QCOMPARE(image.pixelColor(76, 50), kNavy);     // 0 degrees: to the right
    QCOMPARE(image.pixelColor(60, 66), kNavy);     // 90 degrees: down on the screen
    QCOMPARE(image.pixelColor(75, 56), kYellow);   // between two blades
}

// The casing and the drum stay as they were drawn while the blades turn over them.
void tst_EBM::turningLeavesTheCachedPictureAlone()
{
    TEBM ebm;
    MakeDiagramInstance(ebm);
    const QImage atZero = RenderElement(&ebm);
    ebm.SetBladeAngle(359);
    QVERIFY(!ebm.IsDirty());
    QVERIFY(RenderElement(&ebm) != atZero);
    ebm.SetBladeAngle(0);
    QVERIFY(!ebm.IsDirty());
    QCOMPARE(RenderElement(&ebm), atZero);
}

// The diagram's caption in the separator's top-left corner is not repainted ten times a
// second by the turning drum; the drum itself is drawn at its new angle.
void tst_EBM::turningDrumLeavesTheCaptionAlone()
{
    QWidget host;
    host.resize(200, 200);
    auto *ebm = new TEBM(&host);
    MakeDiagramInstance(*ebm);
    auto *caption = new QWidget(ebm);
    caption->setGeometry(2, 2, 50, 17);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter drumPaints(ebm);
    PaintCounter captionPaints(caption);
    drumPaints.Settle();
    captionPaints.Settle();

    ebm->SetBladeAngle(10);
    QCOMPARE(drumPaints.Flush(), 1);
    QCOMPARE(captionPaints.Flush(), 0);
    QVERIFY(!ebm->IsDirty());
    TEBM reference;
    MakeDiagramInstance(reference);
    reference.SetBladeAngle(10);
    QCOMPARE(ebm->grab().toImage(), RenderElement(&reference));
}

// The drum is redrawn alone at each step, a wide rotor pen and a flipped stator
// included; after every step the picture is the one drawn from scratch.
void tst_EBM::turningThroughACircleLeavesNoTrace()
{
    QWidget host;
    host.resize(200, 200);
    auto *ebm = new TEBM(&host);
    MakeDiagramInstance(*ebm);
    ebm->GetRotorPen()->SetWidth(5);
    ebm->SetXFlip(true);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (int angle = 359; angle >= 0; angle -= 13) {
        ebm->SetBladeAngle(angle);
        QCoreApplication::processEvents();
        TEBM reference;
        MakeDiagramInstance(reference);
        reference.GetRotorPen()->SetWidth(5);
        reference.SetXFlip(true);
        reference.SetBladeAngle(angle);
        QCOMPARE(ebm->grab().toImage(), RenderElement(&reference));
    }
}

// The turning rotor is copied from a picture kept for each set of blade places: over two
// turns, and again after the rotor's colour changed, every angle shows what the blades
// drawn over the picture show. Eight blades take the same places every 45 degrees, so a
// turn keeps a few dozen pictures, not one for each degree.
void tst_EBM::keptPicturesShowTheBladesAsDrawn()
{
    TEBM kept;
    DirectOverlay<TEBM> drawn;
    for (TEBM *ebm : {&kept, static_cast<TEBM *>(&drawn)})
        MakeDiagramInstance(*ebm);
    qsizetype afterOneTurn = 0;
    for (int turn = 0; turn < 3; ++turn) {
        if (turn == 2) {
            for (TEBM *ebm : {&kept, static_cast<TEBM *>(&drawn)})
                ebm->GetRotorPen()->SetColor(ColorValues::clRed);
        }
        for (int angle = 359; angle >= 0; --angle) {
            kept.SetBladeAngle(angle);
            drawn.SetBladeAngle(angle);
            QCOMPARE(RenderElement(&kept), RenderElement(&drawn));
        }
        if (turn == 0)
            afterOneTurn = kept.KeptOverlays().Count();
        QCOMPARE(kept.KeptOverlays().Count(), afterOneTurn);
    }
    QVERIFY2(afterOneTurn <= 50, qPrintable(QString::number(afterOneTurn)));
    QCOMPARE(drawn.KeptOverlays().Count(), 0);
}

// A drum so large that its pictures pass the budget after a few steps is drawn over the
// picture at every step from then on, and keeps no memory for it.
void tst_EBM::rotorTooLargeToKeepIsDrawnAtEveryStep()
{
    TEBM kept;
    DirectOverlay<TEBM> drawn;
    for (TEBM *ebm : {&kept, static_cast<TEBM *>(&drawn)}) {
        MakeDiagramInstance(*ebm);
        ebm->resize(600, 680);
    }
    for (int angle = 359; angle >= 340; --angle) {
        kept.SetBladeAngle(angle);
        drawn.SetBladeAngle(angle);
        QCOMPARE(RenderElement(&kept), RenderElement(&drawn));
    }
    QVERIFY(kept.KeptOverlays().IsFull());
    QCOMPARE(kept.KeptOverlays().Count(), 0);
    QCOMPARE(kept.KeptOverlays().Bytes(), 0);
    // A new picture (the drum's colour) lets the store keep again.
    kept.GetRotorBrush()->SetColor(ColorValues::clRed);
    RenderElement(&kept);
    QVERIFY(!kept.KeptOverlays().IsFull());
    QCOMPARE(kept.KeptOverlays().Count(), 1);
}

void tst_EBM::mirrorMovesTheDrumCentreOnly()
{
    TEBM ebm;
    MakeDiagramInstance(ebm);
    ebm.SetXFlip(true);
    QCOMPARE(ebm.DrumCentre(), QPointF(110 - 60.5, 50));
    QCOMPARE(ebm.StatorOutline().first(), QPoint(99, 56));   // "10; 45" -> 90 %
    const QImage image = RenderElement(&ebm);
    // The blade pointing left now reaches x 22; unmirrored the drum starts at 33.
    QCOMPARE(image.pixelColor(30, 50), kNavy);
}

void tst_EBM::twoStatorLinesLeaveTheDrumAlone()
{
    TEBM ebm;
    MakeDiagramInstance(ebm);
    ebm.GetStatorPoints()->SetLines({QStringLiteral("0; 0"), QStringLiteral("99; 99")});
    const QImage image = RenderElement(&ebm);
    QCOMPARE(image.pixelColor(15, 90), kBlack);
    QCOMPARE(image.pixelColor(54, 35), kYellow);
}

void tst_EBM::defaultElementShowsItsStator()
{
    TEBM ebm;
    ebm.resize(100, 100);
    QCOMPARE(ebm.StatorOutline().size(), 13);
    QCOMPARE(RenderElement(&ebm).pixelColor(15, 70), kBlue);
}

QTEST_MAIN(tst_EBM)
#include "tst_ebm.moc"
