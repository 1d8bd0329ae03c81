// SPDX-License-Identifier: MIT
// The level barrel, the slurry box and the pull-out cone: their pictures checked on
// pixels, the writer rules, the appearance file, registration by class name, and a
// gallery sheet (elements-vessels.png in the build folder).
#include "common/colorvalues.h"
#include "common/inifile.h"
#include "elements/core/elementregistry.h"
#include "elements/plant/barrel.h"
#include "elements/plant/pullout.h"
#include "elements/plant/shlambox.h"
#include "elements/plant/vesselelements.h"
#include "paintcounter.h"
#include "renderedelement.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// kGrey is ColorValues::clSilver converted by ToQColor, the colour these tests give to
// backgrounds.
const QColor kBlack = Qt::black;
const QColor kWhite = Qt::white;
const QColor kRed = Qt::red;
const QColor kGrey = ToQColor(ColorValues::clSilver);

// A barrel 40 x 200 on white with the default navy-to-blue contents.
std::unique_ptr<TBarrel> Barrel(double level, double minLevel = 0, double maxLevel = 10)
{
    // Each call makes a fresh, unparented barrel owned by the returned pointer; the level is set
    // last, after the span it is measured against.
    auto barrel = std::make_unique<TBarrel>();
    barrel->resize(40, 200);
    barrel->SetColor(ColorValues::clWhite);
    barrel->SetMinLevel(minLevel);
    barrel->SetMaxLevel(maxLevel);
    barrel->SetWaterLevel(level);
    return barrel;
}

QStringList SectionKeys(const QString &file, const QString &section)
{
    const IniFile ini(file);
    // The keys are sorted so the comparisons below do not depend on the order in which the writer
    // stores them.
    QStringList keys = ini.ReadSection(section);
    keys.sort();
    return keys;
}
}

class tst_VesselElements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void barrelBands_data();
    void barrelBands();
    void barrelWithoutSpanShowsEmptyTank();
    void barrelWalls_data();
    void barrelWalls();
    void barrelWritersRepaintOnChange();
    void barrelAppearanceFile();
    void shlamBoxPixels_data();
    void shlamBoxPixels();
    void shlamBoxTransparent();
    void shlamBoxLoadsAnotherBox();
    void pullOutPixels_data();
    void pullOutPixels();
    void registeredByClassName();
    void gallery();
};

void tst_VesselElements::initTestCase()
{
    // Registers the vessel classes once, before any test slot runs, so that registeredByClassName
    // can look them up.
    RegisterVesselElements();
}

void tst_VesselElements::barrelBands_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("topRow");   // first row of the contents, 200 when none

    // The contents are cut into 100 bands of 2 rows each on a 200-row barrel: 3.5 of 10 gives 35
    // bands covering rows 200 - 70 = 130 to 199.
    QTest::newRow("3.5 of 10: 35 bands, rows 130-199") << 3.5 << 35 << 130;
    QTest::newRow("full") << 10.0 << 100 << 0;
    // Levels outside the span are held to it: 25 fills all 100 bands, and -3 fills none.
    QTest::newRow("above the top fills it all") << 25.0 << 100 << 0;
    QTest::newRow("below the bottom fills nothing") << -3.0 << 0 << 200;
    // 3.59 gives 35.9 bands; the partial 36th band is not drawn, so the result matches 3.5.
    QTest::newRow("a band only partly below the level is left out") << 3.59 << 35 << 130;
}

void tst_VesselElements::barrelBands()
{
    QFETCH(double, level);
    QFETCH(int, bands);
    QFETCH(int, topRow);

    const auto barrel = Barrel(level);
    QCOMPARE(barrel->FilledBands(), bands);
    const QImage image = RenderElement(barrel.get());
    const int x = 20;
    if (topRow < 200) {
        QCOMPARE(image.pixelColor(x, 198), ToQColor(ColorValues::clNavy));   // lowest band in DownColor
        // Band i: blue = trunc(128 + i * 1.27).
        const int top = bands - 1;
        // For 3.5 the top band is 34, giving trunc(128 + 43.18) = 171; for a full barrel band 99
        // gives trunc(253.73) = 253.
        QCOMPARE(image.pixelColor(x, topRow), QColor(0, 0, int(128 + top * 1.27)));
    }
    // The row above the contents must show the background; with no contents topRow is 200, so
    // min(199, 198) checks row 198, just above the bottom line.
    if (topRow > 0)
        QCOMPARE(image.pixelColor(x, std::min(topRow - 1, 198)), kWhite);
    // The walls stand whatever the level.
    QCOMPARE(image.pixelColor(0, 100), kBlack);
    QCOMPARE(image.pixelColor(39, 100), kBlack);
    QCOMPARE(image.pixelColor(x, 199), kBlack);   // the bottom, drawn over the lowest band
}

void tst_VesselElements::barrelWithoutSpanShowsEmptyTank()
{
    // Minimum and maximum both at 10 leave no span, so the level 5 fills no bands at all.
    const auto barrel = Barrel(5, 10, 10);
    QCOMPARE(barrel->FilledBands(), 0);
    const QImage image = RenderElement(barrel.get(), kRed);
    QCOMPARE(image.pixelColor(20, 150), kWhite);   // the background, not what lies below
    QCOMPARE(image.pixelColor(0, 150), kBlack);
    // A maximum set below the minimum likewise yields no bands.
    barrel->SetMaxLevel(2);
    QCOMPARE(barrel->FilledBands(), 0);
}

void tst_VesselElements::barrelWalls_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QList<int>>("wallColumns");   // black at row 100
    QTest::addColumn<QList<int>>("openColumns");   // white at row 100
    QTest::addColumn<int>("bottomRow");            // black at column 20, white above it

    // Centre lines half a pen inside the edges: a 10-pixel pen 5 pixels in.
    QTest::newRow("1 pixel") << 1 << QList<int>{0, 39} << QList<int>{1, 38} << 199;
    // A 3-pixel pen centred at 1.5 and 38.5 paints columns 0-2 and 37-39 and the bottom rows
    // 197-199, leaving row 196 open.
    QTest::newRow("3 pixels") << 3 << QList<int>{0, 2, 37, 39} << QList<int>{3, 36} << 197;
    // A 10-pixel pen covers columns 0-9 and 30-39 and the bottom rows 190-199.
    QTest::newRow("10 pixels") << 10 << QList<int>{0, 5, 9, 30, 35, 39} << QList<int>{11, 28} << 190;
}

void tst_VesselElements::barrelWalls()
{
    QFETCH(int, penWidth);
    QFETCH(QList<int>, wallColumns);
    QFETCH(QList<int>, openColumns);
    QFETCH(int, bottomRow);

    const auto barrel = Barrel(0);
    barrel->GetPen()->SetWidth(penWidth);
    const QImage image = RenderElement(barrel.get());
    for (const int x : wallColumns)
        QCOMPARE(image.pixelColor(x, 100), kBlack);
    for (const int x : openColumns)
        QCOMPARE(image.pixelColor(x, 100), kWhite);
    QCOMPARE(image.pixelColor(20, bottomRow), kBlack);
    QCOMPARE(image.pixelColor(20, bottomRow - 1), kWhite);
    QCOMPARE(image.pixelColor(20, 2), kWhite);   // no top
}

void tst_VesselElements::barrelWritersRepaintOnChange()
{
    QWidget window;
    window.resize(100, 250);
    auto *barrel = new TBarrel(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter paints(barrel);
    paints.Settle();
    // These three writes store values that a new barrel already holds, so they must not repaint;
    // only real changes do.
    barrel->SetWaterLevel(3.5);
    barrel->SetUpColor(ColorValues::clBlue);
    barrel->SetMaxLevel(10);
    QCOMPARE(paints.Flush(), 0);
    barrel->SetWaterLevel(4);
    QVERIFY(paints.Flush() > 0);
    barrel->SetDownColor(ColorValues::clGreen);
    QVERIFY(paints.Flush() > 0);
    // A change made through the object returned by GetPen() must also repaint the barrel.
    barrel->GetPen()->SetColor(ColorValues::clRed);
    QVERIFY(paints.Flush() > 0);
}

void tst_VesselElements::barrelAppearanceFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("FormMnemo.INI"));
    TBarrel source;
    source.setObjectName(QStringLiteral("Barrel1"));
    // The appearance goes to an INI file in a temporary folder, under a section named after the
    // object.
    source.SetConfigName(file);
    source.SetUpColor(ColorValues::clAqua);
    source.SetDownColor(ColorValues::clTeal);
    source.GetBrush()->SetColor(ColorValues::clSilver);
    source.GetPen()->SetWidth(3);
    source.GetPen()->SetColor(ColorValues::clMaroon);
    QVERIFY(source.SaveConfig());
    // Exactly six keys are written: the brush colour goes under BackColor, and the water level is
    // not written.
    QCOMPARE(SectionKeys(file, QStringLiteral("Barrel1")),
             (QStringList{"BackColor", "DownColor", "PenColor", "PenStyle", "PenWidth", "UpColor"}));
    QCOMPARE(IniFile(file).ReadInteger(QStringLiteral("Barrel1"), QStringLiteral("BackColor"), 0),
             ColorValues::clSilver);

    TBarrel target;
    target.setObjectName(QStringLiteral("Barrel2"));
    target.SetConfigName(file);
    // The level is set before loading to show that LoadConfig leaves it untouched.
    target.SetWaterLevel(7);
    // LoadConfig reads the section named by its argument, here another barrel's, not the target's
    // own.
    QVERIFY(target.LoadConfig(QStringLiteral("Barrel1")));
    QCOMPARE(target.GetUpColor(), ColorValues::clAqua);
    QCOMPARE(target.GetDownColor(), ColorValues::clTeal);
    QCOMPARE(target.GetBrush()->GetColor(), ColorValues::clSilver);
    QCOMPARE(target.GetPen()->GetWidth(), 3);
    QCOMPARE(target.GetPen()->GetColor(), ColorValues::clMaroon);
    QCOMPARE(target.GetWaterLevel(), 7.0);   // not part of the look

    // A missing section changes nothing and still succeeds.
    QVERIFY(target.LoadConfig(QStringLiteral("Nowhere")));
    QCOMPARE(target.GetUpColor(), ColorValues::clAqua);
    // A file that cannot be written is reported.
    source.SetConfigName(dir.filePath(QStringLiteral("missing/folder/x.INI")));
    // The sub-folder does not exist inside the temporary directory, so saving fails and returns
    // false.
    QVERIFY(!source.SaveConfig());
}

void tst_VesselElements::shlamBoxPixels_data()
{
    QTest::addColumn<double>("wPercent");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    // 100 x 100: walls at x 4 and 96, partition at 27, sump top 76, bottom 96; slurry
    // surface at 53 with WPercent 30.
    QTest::newRow("slurry") << 30.0 << QPoint(50, 60) << kRed;
    QTest::newRow("above the slurry") << 30.0 << QPoint(50, 50) << kGrey;
    QTest::newRow("in the sump") << 30.0 << QPoint(90, 85) << kRed;
    QTest::newRow("under the slope") << 30.0 << QPoint(40, 90) << kGrey;
    QTest::newRow("left wall") << 30.0 << QPoint(4, 30) << kBlack;
    QTest::newRow("partition") << 30.0 << QPoint(27, 30) << kBlack;
    QTest::newRow("right wall") << 30.0 << QPoint(96, 30) << kBlack;
    // x 1 lies in the margin outside the left wall at 4, so it keeps the background colour.
    QTest::newRow("margin") << 30.0 << QPoint(1, 30) << kGrey;
    // At 0 % the surface drops to the sump top at 76, so y 74 stays grey while the sump itself
    // stays full.
    QTest::newRow("0 %: nothing above the sump") << 0.0 << QPoint(50, 74) << kGrey;
    QTest::newRow("0 %: the sump full") << 0.0 << QPoint(90, 85) << kRed;
    QTest::newRow("100 %: up to the top edge") << 100.0 << QPoint(50, 0) << kRed;
}

void tst_VesselElements::shlamBoxPixels()
{
    QFETCH(double, wPercent);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);

    TShlamBox box;
    box.resize(100, 100);
    box.SetColor(ColorValues::clSilver);
    box.GetBrush()->SetColor(ColorValues::clRed);
    box.SetWPercent(wPercent);
    // The shape's partition and sump top do not depend on the percentage, so every row checks the
    // same values.
    const TShlamBox::Shape shape = box.CurrentShape();
    QCOMPARE(shape.partition, 27);
    QCOMPARE(shape.sumpTop, 76);
    QCOMPARE(RenderElement(&box).pixelColor(pixel), colour);
}

void tst_VesselElements::shlamBoxTransparent()
{
    TShlamBox box;
    box.resize(100, 100);
    box.SetColor(ColorValues::clSilver);
    // Transparency skips only the background fill: the parent's green shows above the slurry,
    // while the slurry is painted in the brush's default colour, white here.
    box.SetTransparent(true);
    QVERIFY(box.GetTransparent());
    const QImage image = RenderElement(&box, Qt::green);
    QCOMPARE(image.pixelColor(50, 20), QColor(Qt::green));   // what lies below shows
    QCOMPARE(image.pixelColor(50, 60), kWhite);              // the slurry is drawn
}

void tst_VesselElements::shlamBoxLoadsAnotherBox()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Colors.INI"));
    TShlamBox source;
    // A new box has no configuration file name until one is set.
    QVERIFY(source.GetConfigName().isEmpty());
    source.setObjectName(QStringLiteral("ShlamBox1"));
    source.SetConfigName(file);
    source.SetColor(ColorValues::clCream);
    source.GetBrush()->SetColor(ColorValues::clOlive);
    source.GetPen()->SetWidth(2);
    QVERIFY(source.SaveConfig());
    // The box writes five keys: its background goes under Color rather than the barrel's
    // BackColor, and BrushColor holds the slurry colour.
    QCOMPARE(SectionKeys(file, QStringLiteral("ShlamBox1")),
             (QStringList{"BrushColor", "Color", "PenColor", "PenStyle", "PenWidth"}));

    TShlamBox target;
    target.setObjectName(QStringLiteral("ShlamBox2"));
    target.SetConfigName(file);
    QVERIFY(target.LoadConfig(QStringLiteral("ShlamBox1")));
    QCOMPARE(target.GetColor(), ColorValues::clCream);
    QCOMPARE(target.GetBrush()->GetColor(), ColorValues::clOlive);
    QCOMPARE(target.GetPen()->GetWidth(), 2);
}

void tst_VesselElements::pullOutPixels_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    // 40 x 80: head (0, 0)-(40, 40), cone (0, 20), (40, 20), (20, 80).
    QTest::newRow("head") << QPoint(20, 10) << kRed;
    // Row 0 is the head's outline in the pen colour, black.
    QTest::newRow("head top") << QPoint(20, 0) << kBlack;
    QTest::newRow("cone") << QPoint(20, 60) << kRed;
    QTest::newRow("beside the cone") << QPoint(4, 60) << kGrey;
    // The head does not fill the corners of its 40 x 40 box, so (1, 1) shows the background.
    QTest::newRow("corner") << QPoint(1, 1) << kGrey;
    // At y 44 the cone is 2 * 20 * (80 - 44) / 60 = 24 wide, spanning x 8 to 32, so x 2 is
    // background; at y 60 it spans x 13.3 to 26.7, leaving x 4 outside.
    QTest::newRow("below the head, beside the cone") << QPoint(2, 44) << kGrey;
}

void tst_VesselElements::pullOutPixels()
{
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);

    TPullOut pullOut;
    // 40 x 80 is the default size, and the shapes in the data rows assume it.
    QCOMPARE(pullOut.size(), QSize(40, 80));
    pullOut.GetBrush()->SetColor(ColorValues::clRed);
    pullOut.GetBackGroundBrush()->SetColor(ColorValues::clSilver);
    QCOMPARE(RenderElement(&pullOut).pixelColor(pixel), colour);
}

void tst_VesselElements::registeredByClassName()
{
    for (const QString &className :
         {QStringLiteral("TBarrel"), QStringLiteral("TShlamBox"), QStringLiteral("TPullOut")}) {
        QVERIFY2(ElementRegistry::Contains(className), qPrintable(className));
        // Create gets no parent, so the unique_ptr owns the new widget and deletes it.
        std::unique_ptr<QWidget> element(ElementRegistry::Create(className, nullptr));
        // The created object's class name must match the name it was looked up by.
        QCOMPARE(QString::fromLatin1(element->metaObject()->className()), className);
        // ApplyGroupColor returns false for each of the three vessel elements.
        QVERIFY(!ElementRegistry::ApplyGroupColor(element.get(), ColorValues::clRed));
    }
}

void tst_VesselElements::gallery()
{
    QWidget sheet;
    sheet.resize(520, 260);
    // The sheet is filled black from its palette, so elements with a black background blend into
    // it.
    sheet.setAutoFillBackground(true);
    QPalette palette = sheet.palette();
    palette.setColor(QPalette::Window, Qt::black);
    sheet.setPalette(palette);

    // 12 lies above the maximum of 10 that the writer test shows a new barrel already holds, so
    // the fourth barrel is drawn full.
    const double levels[] = {0, 3.5, 7, 12};
    for (int i = 0; i < 4; ++i) {
        auto *barrel = new TBarrel(&sheet);
        // The barrels start at x 10, 70, 130 and 190, each 44 wide and 220 high, from y 20.
        barrel->setGeometry(10 + 60 * i, 20, 44, 220);
        barrel->SetColor(ColorValues::clBlack);
        barrel->GetPen()->SetColor(ColorValues::clSilver);
        barrel->GetPen()->SetWidth(3);
        barrel->SetWaterLevel(levels[i]);
    }
    auto *box = new TShlamBox(&sheet);
    box->setGeometry(260, 20, 150, 110);
    box->SetColor(ColorValues::clBlack);
    box->GetPen()->SetColor(ColorValues::clSilver);
    box->GetPen()->SetWidth(2);
    box->GetBrush()->SetColor(ColorValues::clOlive);
    auto *empty = new TShlamBox(&sheet);
    empty->setGeometry(260, 140, 150, 100);
    empty->SetColor(ColorValues::clBlack);
    empty->GetPen()->SetColor(ColorValues::clSilver);
    empty->GetBrush()->SetColor(ColorValues::clBlue);
    empty->SetWPercent(0);
    empty->SetL1(50);
    auto *pullOut = new TPullOut(&sheet);
    pullOut->setGeometry(440, 40, 60, 120);
    pullOut->GetBackGroundBrush()->SetColor(ColorValues::clBlack);
    pullOut->GetBrush()->SetColor(ColorValues::clYellow);
    pullOut->GetPen()->SetColor(ColorValues::clRed);

    // grab() renders the sheet together with all its children; the picture is saved into the
    // folder named by HM_BINARY_DIR.
    const QImage image = sheet.grab().toImage();
    QVERIFY(image.save(QDir(QStringLiteral(HM_BINARY_DIR)).filePath(QStringLiteral("elements-vessels.png"))));
    // x 92 is 22 pixels into the second barrel, and y 200 is its row 180 of 220, inside the lowest
    // 35 % (0.35 * 220 = 77 rows).
    const QColor contents = image.pixelColor(92, 200);   // inside the second barrel, filled to 35 %
    // Red and green are zero and blue exceeds 128, which matches the banded contents rather than
    // the black background.
    QVERIFY(contents.red() == 0 && contents.green() == 0 && contents.blue() > 128);
    // x 32 lies inside the first barrel, whose level is 0, so only its black background shows.
    QCOMPARE(image.pixelColor(32, 200), QColor(Qt::black));   // the first one is empty
}

QTEST_MAIN(tst_VesselElements)
#include "tst_vesselelements.moc"
