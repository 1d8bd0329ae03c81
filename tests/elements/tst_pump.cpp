// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/inifile.h"
#include "elements/plant/pump.h"
#include "renderedelement.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
const QColor kRed = ToQColor(ColorValues::clRed);
const QColor kYellow = ToQColor(ColorValues::clYellow);
const QColor kWhite = Qt::white;
}

class tst_Pump : public QObject
{
    Q_OBJECT

private slots:
    void pixels_data();
    void pixels();
    void brushColourShowsAtOnce();
    void saveConfigWritesPenAndBrush();
    void loadConfigFromAnotherSection();
    void loadConfigOfMissingSectionKeepsLook();
    void saveConfigToUnwritablePathFails();
};

// With the default 50 x 50 pump, red pen and yellow brush, these rows probe pixels of the stub,
// the casing and the pipe.
void tst_Pump::pixels_data()
{
    QTest::addColumn<bool>("vertFlip");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    // Stub x 33..50, y 0..33; casing (16, 16)-(50, 50); pipe filled x 0..25, y 25..41.
    QTest::newRow("stub left edge") << false << QPoint(33, 5) << kRed;
    QTest::newRow("stub right edge") << false << QPoint(49, 5) << kRed;
    QTest::newRow("stub inside") << false << QPoint(40, 5) << kYellow;
    QTest::newRow("left of the stub") << false << QPoint(30, 5) << kWhite;
    QTest::newRow("casing bottom") << false << QPoint(33, 49) << kRed;
    QTest::newRow("pipe inside") << false << QPoint(10, 33) << kYellow;
    QTest::newRow("pipe top") << false << QPoint(10, 25) << kRed;
    QTest::newRow("pipe bottom") << false << QPoint(10, 41) << kRed;
    QTest::newRow("pipe end wall") << false << QPoint(0, 33) << kRed;
    QTest::newRow("above the pipe") << false << QPoint(10, 20) << kWhite;
    // The rows with SetVertFlip(true) find the stub's inside at x 8 and the pipe's end wall at x
    // 49, on the opposite side to the unflipped rows.
    QTest::newRow("mirrored stub inside") << true << QPoint(8, 5) << kYellow;
    QTest::newRow("mirrored stub right edge") << true << QPoint(15, 5) << kRed;
    QTest::newRow("mirrored pipe inside") << true << QPoint(40, 33) << kYellow;
    QTest::newRow("mirrored pipe end wall on x 49") << true << QPoint(49, 33) << kRed;
    QTest::newRow("mirrored above the pipe") << true << QPoint(40, 20) << kWhite;
}

void tst_Pump::pixels()
{
    QFETCH(bool, vertFlip);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);

    TPump pump;
    // The pump's default size is checked first, because all the pixel rows assume 50 x 50.
    QCOMPARE(pump.size(), QSize(50, 50));
    pump.SetVertFlip(vertFlip);
    QCOMPARE(RenderElement(&pump).pixelColor(pixel), colour);
}

// Only the brush changes, and (40, 5) inside the stub shows the new colour on the very next
// render.
void tst_Pump::brushColourShowsAtOnce()
{
    TPump pump;
    pump.GetBrush()->SetColor(ColorValues::clLime);
    QCOMPARE(RenderElement(&pump).pixelColor(40, 5), ToQColor(ColorValues::clLime));
}

void tst_Pump::saveConfigWritesPenAndBrush()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Colors.INI"));
    TPump pump;
    pump.setObjectName(QStringLiteral("PumpKS"));
    pump.SetConfigName(file);
    pump.GetPen()->SetWidth(2);
    pump.GetBrush()->SetColor(ColorValues::clAqua);
    QVERIFY(pump.SaveConfig());

    // Colours are stored as plain integers: the default red pen reads 255 and clAqua reads
    // 16776960.
    IniFile ini(file);
    QCOMPARE(ini.ReadSection(QStringLiteral("PumpKS")),
             QStringList({QStringLiteral("PenWidth"), QStringLiteral("PenColor"), QStringLiteral("PenStyle"),
                          QStringLiteral("BrushColor")}));
    QCOMPARE(ini.ReadInteger(QStringLiteral("PumpKS"), QStringLiteral("PenWidth"), 0), 2);
    QCOMPARE(ini.ReadInteger(QStringLiteral("PumpKS"), QStringLiteral("PenColor"), 0), 255);
    QCOMPARE(ini.ReadInteger(QStringLiteral("PumpKS"), QStringLiteral("BrushColor"), 0), 16776960);
}

void tst_Pump::loadConfigFromAnotherSection()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Colors.INI"));
    {
        IniFile ini(file);
        ini.WriteInteger(QStringLiteral("PumpNS"), QStringLiteral("PenColor"), ColorValues::clBlue);
        ini.WriteInteger(QStringLiteral("PumpNS"), QStringLiteral("BrushColor"), ColorValues::clLime);
    }
    TPump pump;
    pump.setObjectName(QStringLiteral("PumpKS"));
    pump.SetConfigName(file);
    // The pump reads the other section instead of its own. That section has no PenWidth, so the
    // width keeps its default of 1.
    QVERIFY(pump.LoadConfig(QStringLiteral("PumpNS")));
    QCOMPARE(pump.GetPen()->GetColor(), ColorValues::clBlue);
    QCOMPARE(pump.GetPen()->GetWidth(), 1);
    QCOMPARE(pump.GetBrush()->GetColor(), ColorValues::clLime);
}

// A missing file is not an error for LoadConfig, and the default red pen and yellow brush stay.
void tst_Pump::loadConfigOfMissingSectionKeepsLook()
{
    QTemporaryDir dir;
    TPump pump;
    pump.setObjectName(QStringLiteral("PumpKS"));
    pump.SetConfigName(dir.filePath(QStringLiteral("missing.INI")));
    QVERIFY(pump.LoadConfig(QString()));
    QCOMPARE(pump.GetPen()->GetColor(), ColorValues::clRed);
    QCOMPARE(pump.GetBrush()->GetColor(), ColorValues::clYellow);
}

// Saving into a folder that does not exist fails, and the failure does not change the pump's look.
void tst_Pump::saveConfigToUnwritablePathFails()
{
    QTemporaryDir dir;
    TPump pump;
    pump.setObjectName(QStringLiteral("PumpKS"));
    pump.SetConfigName(dir.filePath(QStringLiteral("no/such/folder/Colors.INI")));
    QVERIFY(!pump.SaveConfig());
    QCOMPARE(pump.GetBrush()->GetColor(), ColorValues::clYellow);
}

QTEST_MAIN(tst_Pump)
#include "tst_pump.moc"
