// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/inifile.h"
#include "elements/plant/densmeter.h"
#include "paintcounter.h"
#include "renderedelement.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int kCellA = 0x0000C0;   // dark red
constexpr int kCellB = 0x00C000;   // green
constexpr int kBack = ColorValues::clWhite;

// Shortens the many expected-pixel comparisons below.
QColor Color(int value)
{
    return ToQColor(value);
}

// A meter 200 pixels wide with two told-apart cell colours on a white bar.
void Prepare(TDensMeter &meter)
{
    // A width of 200 gives the geometry used in cellFills: the bar runs from x 10 to 190, and four
    // cells split its 180 pixels into 45 each (10, 55, 100, 145, 190).
    meter.resize(200, 80);
    ElementStrings colors;
    // Four colour lines alternate A and B, so each cell differs from its neighbours.
    colors.SetLines(
        {QString::number(kCellA), QString::number(kCellB), QString::number(kCellA), QString::number(kCellB)});
    meter.SetStrCellColors(&colors);
    meter.SetTermoBackColor(kBack);
}
}

class tst_DensMeter : public QObject
{
    Q_OBJECT

private slots:
    void cellFills_data()
    {
        QTest::addColumn<double>("outMin");
        QTest::addColumn<double>("outMax");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("valueX");
        QTest::addColumn<QList<QRect>>("fills");
        // The right edge is exclusive, so cell(10, 55) covers x 10..54. Rows 20..29 are the bar's
        // height.
        const auto cell = [](int x1, int x2) { return QRect(QPoint(x1, 20), QPoint(x2 - 1, 29)); };
        // valueX = 10 + 180 * 75 / 200 = 77.5. The first cell is full, the second is filled to x
        // 77 (its rectangle ends at 76), and the rest are empty rectangles.
        QTest::newRow("75 of 200") << 0.0 << 200.0 << 75.0 << 77.5
                                   << QList<QRect>{cell(10, 55), cell(55, 77), QRect(), QRect()};
        // At the minimum, valueX is the bar's left end, 10, and no cell is filled.
        QTest::newRow("at the minimum") << 0.0 << 200.0 << 0.0 << 10.0
                                        << QList<QRect>{QRect(), QRect(), QRect(), QRect()};
        // valueX is not clamped: 10 + 180 * (-50 / 200) = -35. The fills are still all empty.
        QTest::newRow("below the minimum")
            << 0.0 << 200.0 << -50.0 << -35.0 << QList<QRect>{QRect(), QRect(), QRect(), QRect()};
        // The last cell's right edge lies on the value, so it is filled only up to it.
        QTest::newRow("at the maximum") << 0.0 << 200.0 << 200.0 << 190.0
                                        << QList<QRect>{cell(10, 55), cell(55, 100), cell(100, 145), cell(145, 190)};
        // 10 + 180 * 500 / 200 = 460 lies far past the bar, yet the fills stop at the four full
        // cells.
        QTest::newRow("above the maximum") << 0.0 << 200.0 << 500.0 << 460.0
                                           << QList<QRect>{cell(10, 55), cell(55, 100), cell(100, 145), cell(145, 190)};
        // With the scale starting at 100, a value of 150 is halfway along: 10 + 180 * 0.5 = 100.
        // That is exactly the end of the second cell.
        QTest::newRow("half of 100..200")
            << 100.0 << 200.0 << 150.0 << 100.0 << QList<QRect>{cell(10, 55), cell(55, 100), QRect(), QRect()};
        // When the minimum equals the maximum, the value is placed at x 10 and nothing is filled.
        QTest::newRow("empty scale") << 200.0 << 200.0 << 150.0 << 10.0
                                     << QList<QRect>{QRect(), QRect(), QRect(), QRect()};
    }

    void cellFills()
    {
        QFETCH(double, outMin);
        QFETCH(double, outMax);
        QFETCH(double, value);
        QFETCH(double, valueX);
        QFETCH(QList<QRect>, fills);
        TDensMeter meter;
        Prepare(meter);
        // The limits are set before the value, so the value is placed on the final scale.
        meter.SetOutMin(outMin);
        meter.SetOutMax(outMax);
        meter.SetOutValue(value);
        QCOMPARE(meter.ValueX(), valueX);
        QCOMPARE(meter.CellFills(), fills);
    }

    // The painted bar must agree with the CellFills case "75 of 200". Pixel 78 is the first one
    // past valueX 77.5, and from there the bar shows its back colour.
    void barPixelsAt75()
    {
        TDensMeter meter;
        Prepare(meter);
        meter.SetOutValue(75);
        const QImage image = RenderElement(&meter);
        const int y = 25;                                   // inside the bar
        QCOMPARE(image.pixelColor(30, y), Color(kCellA));   // first cell, full
        QCOMPARE(image.pixelColor(60, y), Color(kCellB));   // second cell, up to 77
        QCOMPARE(image.pixelColor(75, y), Color(kCellB));
        QCOMPARE(image.pixelColor(78, y), Color(kBack));   // the rest of the bar
        QCOMPARE(image.pixelColor(120, y), Color(kBack));
        QCOMPARE(image.pixelColor(170, y), Color(kBack));
        // Cell ticks reach four pixels below the bar.
        QCOMPARE(image.pixelColor(55, 33), QColor(Qt::black));
        // One row further down, the tick at the cell border x 55 has ended and the element's own
        // colour shows.
        QCOMPARE(image.pixelColor(55, 34), Color(meter.GetColor()));
    }

    // The stored cell count is held between 1 and 10, the size of the colour table, whatever is
    // written.
    void cellCountStaysWithinTheColourTable_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("stored");
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -3 << 1;
        QTest::newRow("ten") << 10 << 10;
        QTest::newRow("eleven") << 11 << 10;
        QTest::newRow("huge") << 1000 << 10;
    }

    void cellCountStaysWithinTheColourTable()
    {
        QFETCH(int, written);
        QFETCH(int, stored);
        TDensMeter meter;
        // At value 200 every cell is filled. This makes the render draw all the cells of the
        // clamped count, which must give an image.
        meter.SetOutValue(200);
        meter.SetCellCount(written);
        QCOMPARE(meter.GetCellCount(), stored);
        QCOMPARE(meter.CellFills().size(), stored);
        QVERIFY(!RenderElement(&meter).isNull());
    }

    // A fresh meter starts with clRed in cell 9. Of twelve lines only the first ten reach the
    // table, so cell 9 takes the tenth line, 10.
    void cellColourList()
    {
        TDensMeter meter;
        QCOMPARE(meter.CellColor(9), ColorValues::clRed);
        ElementStrings twelve;
        for (int i = 0; i < 12; ++i)
            twelve.Append(QString::number(i + 1));
        meter.SetStrCellColors(&twelve);
        QCOMPARE(meter.CellColor(0), 1);
        QCOMPARE(meter.CellColor(9), 10);

        ElementStrings two;
        // Hex and decimal lines are both read: "0x00FF00" gives clLime and "255" gives clRed.
        // Cells without a line keep what they had.
        two.SetLines({QStringLiteral("0x00FF00"), QStringLiteral("255")});
        TDensMeter fresh;
        fresh.SetStrCellColors(&two);
        QCOMPARE(fresh.CellColor(0), ColorValues::clLime);
        QCOMPARE(fresh.CellColor(1), ColorValues::clRed);
        QCOMPARE(fresh.CellColor(2), ColorValues::clRed);   // keeps its earlier colour
        QCOMPARE(fresh.CellColor(3), ColorValues::clRed);

        // A line that is no number ends the rebuild; the lines before it are taken.
        ElementStrings broken;
        // "7" replaces cell 0, and "red" stops the rebuild. Cell 1 keeps the 255 it got from the
        // earlier list, and "9" is never read.
        broken.SetLines({QStringLiteral("7"), QStringLiteral("red"), QStringLiteral("9")});
        fresh.SetStrCellColors(&broken);
        QCOMPARE(fresh.CellColor(0), 7);
        QCOMPARE(fresh.CellColor(1), ColorValues::clRed);
        QCOMPARE(fresh.CellColor(2), ColorValues::clRed);
    }

    // Settle waits out the first paints, and Flush returns the paints since the last call. Writing
    // 0 again causes no paint, a real change causes one, a cell count write is only stored, and a
    // change through the owned pen repaints.
    void writersRepaintOnlyOnChange()
    {
        TDensMeter meter;
        meter.show();
        PaintCounter paints(&meter);
        paints.Settle();
        meter.SetOutValue(0);
        QCOMPARE(paints.Flush(), 0);
        meter.SetOutValue(10);
        QCOMPARE(paints.Flush(), 1);
        meter.SetCellCount(2);   // stored only
        QCOMPARE(paints.Flush(), 0);
        meter.GetTermoPen()->SetWidth(2);
        QCOMPARE(paints.Flush(), 1);
    }

    // Saves a meter under its object name and loads that section into a meter with another name.
    // This shows that the section name passed to LoadConfig, not the object's own name, chooses
    // what is read.
    void appearanceFileRoundTrip()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Colors.INI"));
        TDensMeter source;
        source.setObjectName(QStringLiteral("DensMeter1"));
        source.SetConfigName(file);
        source.SetTermoTop(12);
        source.SetCellCount(6);
        source.SetOutMax(1800.5);
        source.SetOutFormat(QStringLiteral("0.00"));
        source.GetTermoPen()->SetColor(ColorValues::clBlue);
        source.GetOutFont()->SetSize(14);
        ElementStrings colors;
        colors.SetLines({QStringLiteral("1"), QStringLiteral("2")});
        source.SetStrCellColors(&colors);
        QVERIFY(source.SaveConfig());
        {
            // The reader lives in its own block and is gone before the target opens the same file.
            const IniFile ini(file);
            // Keys are the property name with a suffix. Colours are written as decimal numbers.
            QCOMPARE(ini.ReadString("DensMeter1", "TermoPenColor", ""), QString::number(ColorValues::clBlue));
            QCOMPARE(ini.ReadString("DensMeter1", "StrCellColorsCount", ""), QStringLiteral("2"));
            QCOMPARE(ini.ReadString("DensMeter1", "OutFontSize", ""), QStringLiteral("14"));
        }
        TDensMeter target;
        target.setObjectName(QStringLiteral("DensMeter2"));
        target.SetConfigName(file);
        QVERIFY(target.LoadConfig(QStringLiteral("DensMeter1")));
        QCOMPARE(target.GetTermoTop(), 12);
        QCOMPARE(target.GetCellCount(), 6);
        QCOMPARE(target.GetOutMax(), 1800.5);
        QCOMPARE(target.GetOutFormat(), QStringLiteral("0.00"));
        QCOMPARE(target.GetTermoPen()->GetColor(), ColorValues::clBlue);
        QCOMPARE(target.GetStrCellColors()->GetLines(), QStringList({"1", "2"}));
        // The loaded lines also rebuild the colour table, so cell 1 takes the value 2.
        QCOMPARE(target.CellColor(1), 2);
        // A section that is not in the file still returns true and leaves every property as it
        // was.
        QVERIFY(target.LoadConfig(QStringLiteral("Missing")));
        QCOMPARE(target.GetTermoTop(), 12);
    }
};

QTEST_MAIN(tst_DensMeter)
#include "tst_densmeter.moc"
