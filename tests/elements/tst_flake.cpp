// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "directoverlay.h"
#include "common/messageboxes.h"
#include "elements/plant/flake.h"
#include "elements/plant/gflake.h"
#include "paintcounter.h"
#include "renderedelement.h"
#include "shownpicture.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {
// The diagram's КС collector, 180 x 158 on black; НС is the same with BottomWidth 60,
// mirrored.
void MakeCollector(TFlake &flake, bool mirrored)
{
    flake.resize(180, 158);
    flake.SetColor(ColorValues::clBlack);
    flake.GetPen()->SetColor(ColorValues::clBlue);
    flake.GetWaterBrush()->SetColor(ColorValues::clRed);
    flake.GetBackBrush()->SetColor(ColorValues::clGray);
    flake.SetX2(75);
    flake.SetY2(70);
    flake.SetBottomWidth(mirrored ? 60 : 50);
    flake.SetXFlip(mirrored);
}

// A collector set up as MakeCollector does, with the pen width and liquid colour given,
// at the level, drawn afresh as the window would show it.
QImage FreshCollector(bool mirrored, double level, int penWidth = 1, int liquid = ColorValues::clRed)
{
    TFlake fresh;
    MakeCollector(fresh, mirrored);
    fresh.GetPen()->SetWidth(penWidth);
    fresh.GetWaterBrush()->SetColor(liquid);
    fresh.SetWaterLevel(level);
    return RenderElement(&fresh).convertToFormat(QImage::Format_RGB32);
}

// A collector at 40 % alone in a shown window of its size.
struct ShownCollector
{
    explicit ShownCollector(bool mirrored = false, int penWidth = 1)
        : flake(new TFlake(&host))
    {
        host.resize(180, 158);
        MakeCollector(*flake, mirrored);
        flake->GetPen()->SetWidth(penWidth);
        flake->SetWaterLevel(40);
        host.show();
    }
    QWidget host;
    TFlake *flake;
};

// The regulating tank, 73 x 89.
void MakeTank(TGFlake &tank)
{
    tank.resize(73, 89);
    tank.SetColor(ColorValues::clBlack);
    tank.GetWaterBrush()->SetColor(ColorValues::clAqua);
    tank.GetPen()->SetColor(ColorValues::clNavy);
    tank.GetBackBrush()->SetColor(ColorValues::clGray);
}

const QColor kRed = ToQColor(ColorValues::clRed);
const QColor kGray = ToQColor(ColorValues::clGray);
const QColor kBlack = ToQColor(ColorValues::clBlack);
const QColor kAqua = ToQColor(ColorValues::clAqua);
}

class tst_Flake : public QObject
{
    Q_OBJECT

private slots:
    void liquidEdgeFollowsTheSlope();
    void pixels_data();
    void pixels();
    void missingPatternFileBeepsOnceAndKeepsTheBrush();
    void patternFileFillsTheLiquid();
    void tankPixels_data();
    void tankPixels();
    void levelWithinAPixelDoesNotRepaint();
    void levelChangeRepaintsTheSurfaceAndTheSlope();
    void collectorLevelsLeaveNoTrace_data();
    void collectorLevelsLeaveNoTrace();
    void changesBeforeOnePaintAddUp();
    void tankStepAloneDoesNotRepaint();
    void tankRippleRepaintsTheSurfaceBand();
    void tankLevelsLeaveNoTrace();
    void tankUnderOpaqueWidgetsShowsItsPicture();
    void keptPicturesShowTheLiquidAsDrawn();
};

void tst_Flake::liquidEdgeFollowsTheSlope()
{
    TFlake flake;
    MakeCollector(flake, false);
    flake.SetWaterLevel(35);
    // Level 35 of the slope from (50, 0) to (75, 70): 50 + 25 * 35 / 70.
    const QList<QPointF> liquid = flake.LiquidOutline();
    QCOMPARE(liquid.size(), 4);
    QCOMPARE(liquid.at(2), QPointF(62.5, 35));
    // Just under the surface (row 104, 34.2 %) the liquid reaches the slope at 62.2 %
    // (112 px); above the surface (row 98) the tank is empty.
    const QImage image = RenderElement(&flake);
    QCOMPARE(image.pixelColor(110, 104), kRed);
    QCOMPARE(image.pixelColor(116, 104), kBlack);
    QCOMPARE(image.pixelColor(110, 98), kGray);
}

void tst_Flake::pixels_data()
{
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<double>("level");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("beside the slope") << false << 35.0 << QPoint(170, 140) << kBlack;
    QTest::newRow("mirrored: slope on the left") << true << 35.0 << QPoint(10, 140) << kBlack;
    QTest::newRow("mirrored: liquid on the right") << true << 35.0 << QPoint(170, 140) << kRed;
    QTest::newRow("level 0: empty") << false << 0.0 << QPoint(40, 150) << kGray;
    QTest::newRow("above the ledge") << false << 80.0 << QPoint(170, 40) << kRed;
    QTest::newRow("level 120: to the top") << false << 120.0 << QPoint(90, 1) << kRed;
}

void tst_Flake::pixels()
{
    QFETCH(bool, mirrored);
    QFETCH(double, level);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);

    TFlake flake;
    MakeCollector(flake, mirrored);
    flake.SetWaterLevel(level);
    QCOMPARE(RenderElement(&flake).pixelColor(pixel), colour);
}

void tst_Flake::missingPatternFileBeepsOnceAndKeepsTheBrush()
{
    QTemporaryDir dir;
    TFlake flake;
    MakeCollector(flake, false);
    flake.SetWaterLevel(35);
    const int beeps = MessageBoxes::BeepCount();
    flake.SetWaterBrushFile(dir.filePath(QStringLiteral("missing.bmp")));
    QCOMPARE(MessageBoxes::BeepCount(), beeps + 1);
    QCOMPARE(RenderElement(&flake).pixelColor(40, 150), kRed);
    // Repaints and a repeated name do not try again.
    flake.SetWaterLevel(36);
    RenderElement(&flake);
    flake.SetWaterBrushFile(dir.filePath(QStringLiteral("missing.bmp")));
    QCOMPARE(MessageBoxes::BeepCount(), beeps + 1);
}

void tst_Flake::patternFileFillsTheLiquid()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stripes.bmp"));
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::green);
    for (int x = 0; x < 8; ++x)
        pattern.setPixelColor(x, 0, Qt::white);
    QVERIFY(pattern.save(file));

    TFlake flake;
    MakeCollector(flake, false);
    flake.SetWaterLevel(35);
    const int beeps = MessageBoxes::BeepCount();
    flake.SetWaterBrushFile(file);
    QCOMPARE(MessageBoxes::BeepCount(), beeps);
    const QImage image = RenderElement(&flake);
    // Rows 144 and 145 of the liquid: a white stripe every eighth row.
    QCOMPARE(image.pixelColor(40, 145), QColor(Qt::green));
    QCOMPARE(image.pixelColor(40, 144), QColor(Qt::white));
    flake.SetWaterBrushFile(QString());
    QCOMPARE(RenderElement(&flake).pixelColor(40, 145), kRed);
}

void tst_Flake::tankPixels_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    // Step at 50 % (row 44), upper part from x 36 to the right wall.
    QTest::newRow("40: lower part, left") << 40.0 << QPoint(10, 70) << kAqua;
    QTest::newRow("40: lower part, right") << 40.0 << QPoint(60, 70) << kAqua;
    QTest::newRow("40: upper part dry") << 40.0 << QPoint(55, 30) << kGray;
    QTest::newRow("70: upper part filled") << 70.0 << QPoint(55, 30) << kAqua;
    QTest::newRow("70: above the level") << 70.0 << QPoint(55, 20) << kGray;
    QTest::newRow("70: beside the upper part") << 70.0 << QPoint(15, 30) << kBlack;
}

void tst_Flake::tankPixels()
{
    QFETCH(double, level);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);

    TGFlake tank;
    MakeTank(tank);
    tank.SetWaterLevel(level);
    QCOMPARE(RenderElement(&tank).pixelColor(pixel), colour);
}

void tst_Flake::tankStepAloneDoesNotRepaint()
{
    TGFlake tank;
    MakeTank(tank);
    tank.SetWaterLevel(40);
    const QImage before = RenderElement(&tank);
    tank.SetGX(20);
    tank.SetGY(30);
    QVERIFY(!tank.IsDirty());
    QCOMPARE(RenderElement(&tank), before);
    tank.SetWaterLevel(41);
    // The next level shows the new step: level 41 is above a step at 30 %.
    QCOMPARE(RenderElement(&tank).pixelColor(25, 55), kAqua);
}

// The separator's collector, 180 x 158 as on the diagram: a level that moves the liquid
// by less than a pixel leaves the collector unpainted, and after every level, moved or
// not, the window shows what a collector drawn afresh at that level shows.
void tst_Flake::levelWithinAPixelDoesNotRepaint()
{
    ShownCollector shown;
    QWidget &host = shown.host;
    TFlake *flake = shown.flake;
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter paints(flake);
    paints.Settle();
    struct Step
    {
        double level;
        bool repaints;
    };
    // Rows are 1.58 % apart: 40 % is row 94, 43 % and 42.98 % row 90, 70.2 % and 70.25 %
    // row 47; the slope's edge moves with the level below its top (70 %).
    const Step steps[] = {{40.2, false}, {39.9, false}, {43, true}, {42.98, false}, {70.2, true}, {70.25, false},
                          {90, true}, {20, true}};
    for (const Step &step : steps) {
        flake->SetWaterLevel(step.level);
        QVERIFY2((paints.Flush() > 0) == step.repaints, qPrintable(QString::number(step.level)));
        QVERIFY2(ShownPicture(host) == FreshCollector(false, step.level), qPrintable(QString::number(step.level)));
    }
}

// A level change repaints the rows between the two surfaces and, below them, the edge
// along the slope: a caption over the empty top and a mark in the liquid near the left
// wall stay unpainted while the surface moves between them, and are repainted once it
// reaches them.
void tst_Flake::levelChangeRepaintsTheSurfaceAndTheSlope()
{
    ShownCollector shown;
    TFlake *flake = shown.flake;
    auto *caption = new QWidget(&shown.host);
    caption->setGeometry(10, 5, 40, 20);
    caption->show();
    auto *mark = new QWidget(&shown.host);   // rows 135-149 (levels 6 % to 15 %), left of the slope
    mark->setGeometry(20, 135, 30, 15);
    mark->show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    PaintCounter flakePaints(flake);
    PaintCounter captionPaints(caption);
    PaintCounter markPaints(mark);
    const struct
    {
        double level;
        bool captionRepainted;
        bool markRepainted;
    } steps[] = {{43, false, false}, {20, false, false}, {60, false, false}, {95, true, false}, {60, true, false}, {5, false, true}};
    for (const auto &step : steps) {
        flake->SetWaterLevel(step.level);
        const QString level = QString::number(step.level);
        QVERIFY2(flakePaints.Flush() == 1, qPrintable(level));
        QVERIFY2((captionPaints.Flush() > 0) == step.captionRepainted, qPrintable(level));
        QVERIFY2((markPaints.Flush() > 0) == step.markRepainted, qPrintable(level));
    }
}

// Levels moving along the slope by a few rows, across the ledge and back, to empty, to
// the top and over it, in collectors plain and mirrored, with a thin and a wide pen:
// after each the window shows what a collector drawn afresh at that level shows (the
// picture kept by the element is redrawn only where the level changed it).
void tst_Flake::collectorLevelsLeaveNoTrace_data()
{
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<int>("penWidth");
    QTest::newRow("plain, thin pen") << false << 1;
    QTest::newRow("mirrored, thin pen") << true << 1;
    QTest::newRow("plain, wide pen") << false << 4;
    QTest::newRow("mirrored, wide pen") << true << 4;
}

void tst_Flake::collectorLevelsLeaveNoTrace()
{
    QFETCH(bool, mirrored);
    QFETCH(int, penWidth);
    ShownCollector shown(mirrored, penWidth);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    const double levels[] = {40, 40.7, 41.9, 45, 30, 68.5, 71, 95, 72, 69.9, 10, 0, 100, 130, 35.5, 36.4, 2};
    for (const double level : levels) {
        shown.flake->SetWaterLevel(level);
        QVERIFY2(ShownPicture(shown.host) == FreshCollector(mirrored, level, penWidth),
                 qPrintable(QString::number(level)));
    }
}

// Several changes before one paint: two levels far apart, a level and a colour in
// either order. The window then shows what a collector drawn afresh shows.
void tst_Flake::changesBeforeOnePaintAddUp()
{
    ShownCollector shown;
    QWidget &host = shown.host;
    TFlake *flake = shown.flake;
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    flake->SetWaterLevel(90);
    flake->SetWaterLevel(45);
    QVERIFY(ShownPicture(host) == FreshCollector(false, 45));
    flake->SetWaterLevel(60);
    flake->GetWaterBrush()->SetColor(ColorValues::clYellow);
    QVERIFY(ShownPicture(host) == FreshCollector(false, 60, 1, ColorValues::clYellow));
    flake->GetWaterBrush()->SetColor(ColorValues::clRed);
    flake->SetWaterLevel(30);
    QVERIFY(ShownPicture(host) == FreshCollector(false, 30));
}

// The ripple of the tank's level repaints the rows about the surface, not the widget
// placed over the tank's bottom.
void tst_Flake::tankRippleRepaintsTheSurfaceBand()
{
    QWidget host;
    host.resize(100, 100);
    auto *tank = new TGFlake(&host);
    MakeTank(*tank);
    tank->SetWaterLevel(70);
    auto *bottom = new QWidget(&host);
    bottom->setGeometry(5, 75, 20, 10);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter tankPaints(tank);
    PaintCounter bottomPaints(bottom);
    tank->SetWaterLevel(71.3);
    QCOMPARE(tankPaints.Flush(), 1);
    QCOMPARE(bottomPaints.Flush(), 0);
    tank->SetWaterLevel(71.6);   // row 25 as at 71.3 %: nothing moves on the screen
    QCOMPARE(tankPaints.Flush(), 0);
}

// Levels rippling about 70, falling through the step to empty, rising again, and a step
// moved in between: each change repaints only its band, or everything where the shape
// changes, and after each the window shows what a full drawing gives.
void tst_Flake::tankLevelsLeaveNoTrace()
{
    QWidget host;
    host.resize(100, 100);
    auto *tank = new TGFlake(&host);
    MakeTank(*tank);
    tank->GetPen()->SetWidth(3);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // 70.3 % and 49.7 % are on the rows of the levels before them.
    const double levels[] = {70, 70.3, 71.2, 68.9, 70.4, 52, 49.5, 49.7, 30, 0, 51, 69, -5, 120, 70};
    for (const double level : levels) {
        tank->SetWaterLevel(level);
        const QImage shown = ShownPicture(host);
        QCOMPARE(shown, FullDrawing(host));
        if (level == 71.2) {   // the next level, on the same side of the step, shows it
            tank->SetGY(40);
            tank->SetGX(30);
        }
    }
}

// Two opaque widgets across the tank's surface split each repaint into several
// rectangles, copied from the picture one at a time: after each change the window
// shows what a full drawing gives, the covers on top.
void tst_Flake::tankUnderOpaqueWidgetsShowsItsPicture()
{
    QWidget host;
    host.resize(100, 100);
    auto *tank = new TGFlake(&host);
    MakeTank(*tank);
    for (const QRect &cover : {QRect(20, 10, 15, 80), QRect(55, 40, 30, 8)}) {
        auto *widget = new QWidget(&host);
        widget->setAutoFillBackground(true);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, Qt::magenta);
        widget->setPalette(palette);
        widget->setGeometry(cover);
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (const double level : {70.0, 72.5, 44.0, 90.0, 10.0}) {
        tank->SetWaterLevel(level);
        QCOMPARE(ShownPicture(host), FullDrawing(host));
    }
    tank->GetWaterBrush()->SetColor(ColorValues::clYellow);   // the whole picture anew
    QCOMPARE(ShownPicture(host), FullDrawing(host));
}

QTEST_MAIN(tst_Flake)
// The tank is copied from a picture kept for each outline of the liquid: with the level
// rippling about the step and across it, back and forth, and again after the liquid's
// colour changed, every level shows what the liquid drawn over the picture shows, and a
// level within the same pixels as one shown before adds no picture.
void tst_Flake::keptPicturesShowTheLiquidAsDrawn()
{
    TGFlake kept;
    DirectOverlay<TGFlake> drawn;
    for (TGFlake *tank : {&kept, static_cast<TGFlake *>(&drawn)}) {
        MakeTank(*tank);
        tank->SetGX(40);
        tank->SetGY(50);
    }
    QList<double> levels;
    for (double level = 44; level <= 56; level += 0.3)
        levels << level;
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 2) {
            for (TGFlake *tank : {&kept, static_cast<TGFlake *>(&drawn)})
                tank->GetWaterBrush()->SetColor(ColorValues::clRed);
        }
        std::reverse(levels.begin(), levels.end());
        QSet<QByteArray> shown;
        for (const double level : std::as_const(levels)) {
            kept.SetWaterLevel(level);
            drawn.SetWaterLevel(level);
            const QImage image = RenderElement(&kept);
            QCOMPARE(image, RenderElement(&drawn));
            shown.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
        }
        QCOMPARE(kept.KeptOverlays().Count(), shown.size());
    }
}

#include "tst_flake.moc"
