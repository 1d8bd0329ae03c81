// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/inifile.h"
#include "elements/plant/waterbox.h"
#include "paintcounter.h"
#include "renderedelement.h"

#include <QTemporaryDir>
#include <QtTest>

// Qt Test case for TWaterBox; each private slot runs as its own test, and the rendered pixels are
// checked against the shapes that Geometry() reports.
class tst_WaterBox : public QObject
{
    Q_OBJECT

private slots:
    void defaultGeometry()
    {
        TWaterBox box;
        QCOMPARE(box.size(), QSize(100, 100));
        const TWaterBox::Shape shape = box.Geometry();
        QVERIFY(!shape.full);
        // The liquid ends on row 82, one row above boxBottom 83, and the funnel's wide top edge
        // sits on that same row 82.
        QCOMPARE(shape.boxBottom, 83);
        QCOMPARE(shape.liquid, QRect(QPoint(2, 31), QPoint(97, 82)));   // (2, 31)-(98, 83)
        // The funnel runs from x 1..99 at row 82 down to x 33..66 at row 91, which is where the
        // outlet pipe starts.
        QCOMPARE(shape.funnel, QPolygon({{1, 82}, {99, 82}, {66, 91}, {33, 91}}));
        QCOMPARE(shape.pipe, QRect(QPoint(33, 91), QPoint(65, 99)));   // (33, 91)-(66, 100)

        // The parent is white, yet the empty part reads black, so a box that is not transparent
        // paints its own background over the parent.
        const QImage image = RenderElement(&box, Qt::white);
        QCOMPARE(image.pixelColor(50, 50), ToQColor(ColorValues::clAqua));    // liquid
        QCOMPARE(image.pixelColor(50, 20), ToQColor(ColorValues::clBlack));   // empty box
        QCOMPARE(image.pixelColor(1, 20), ToQColor(ColorValues::clYellow));   // box wall
        QCOMPARE(image.pixelColor(50, 95), ToQColor(ColorValues::clAqua));    // outlet pipe
        QCOMPARE(image.pixelColor(10, 95), ToQColor(ColorValues::clBlack));   // beside the pipe
    }

    void fullBox()
    {
        TWaterBox box;
        // At level 5, full is set and the liquid grows to start at (1, 1), right against the wall
        // instead of at (2, 31).
        box.SetWaterLevel(5);
        const TWaterBox::Shape shape = box.Geometry();
        QVERIFY(shape.full);
        QCOMPARE(shape.liquid, QRect(QPoint(1, 1), QPoint(98, 81)));
        const QImage image = RenderElement(&box, Qt::white);
        QCOMPARE(image.pixelColor(50, 10), ToQColor(ColorValues::clAqua));
        // The liquid starts at x 1, but that pixel still reads as wall, so the border is painted
        // over the liquid.
        QCOMPARE(image.pixelColor(1, 10), ToQColor(ColorValues::clYellow));
    }

    void transparentDrawsOverTheParent()
    {
        TWaterBox box;
        box.SetTransparent(true);
        // The dark red parent shows through the empty part, while the liquid is still drawn in
        // aqua.
        const QImage image = RenderElement(&box, Qt::darkRed);
        QCOMPARE(image.pixelColor(50, 20), QColor(Qt::darkRed));
        QCOMPARE(image.pixelColor(50, 50), ToQColor(ColorValues::clAqua));
    }

    void everyWriteRepaints()
    {
        TWaterBox box;
        box.show();
        PaintCounter paints(&box);
        // Settle lets the paints caused by show() pass, so each Flush counts only the paints that
        // the following setter triggers.
        paints.Settle();
        // Writing the level the box already holds still repaints once, and so does writing a new
        // level.
        box.SetWaterLevel(3);   // the same value
        QCOMPARE(paints.Flush(), 1);
        box.SetWaterLevel(4);
        QCOMPARE(paints.Flush(), 1);
    }

    void appearanceFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Colors.INI"));
        {
            IniFile ini(file);
            ini.WriteInteger("WaterBox1", "PenWidth", 3);
            ini.WriteInteger("WaterBox1", "PenColor", ColorValues::clRed);
            ini.WriteInteger("WaterBox1", "PenStyle", 2);
            ini.WriteInteger("WaterBox1", "BackColor", ColorValues::clNavy);
            ini.WriteInteger("WaterBox1", "BorderColor", ColorValues::clLime);
            ini.WriteInteger("WaterBox1", "WaterColor", ColorValues::clBlue);
        }
        TWaterBox box;
        // The object name picks the INI section that LoadConfig reads and SaveConfig writes.
        box.setObjectName(QStringLiteral("WaterBox1"));
        box.SetConfigName(file);
        QVERIFY(box.LoadConfig(QString()));
        QCOMPARE(box.GetPen()->GetWidth(), 3);
        QCOMPARE(box.GetPen()->GetColor(), ColorValues::clRed);
        // The stored PenStyle value 2 loads as psDot.
        QCOMPARE(box.GetPen()->GetStyle(), ElementPen::psDot);
        QCOMPARE(box.GetBackColor(), ColorValues::clNavy);
        QCOMPARE(box.GetBorderColor(), ColorValues::clLime);
        QCOMPARE(box.GetWaterColor(), ColorValues::clBlue);

        // After the rename, SaveConfig writes a new WaterBox2 section rather than overwriting
        // WaterBox1.
        box.setObjectName(QStringLiteral("WaterBox2"));
        box.SetWaterColor(ColorValues::clTeal);
        QVERIFY(box.SaveConfig());
        const IniFile ini(file);
        // All six keys are written in this order, including the ones this test never changed.
        QCOMPARE(ini.ReadSection("WaterBox2"),
                 QStringList({"PenWidth", "PenColor", "PenStyle", "BackColor", "BorderColor", "WaterColor"}));
        QCOMPARE(ini.ReadInteger("WaterBox2", "WaterColor", 0), ColorValues::clTeal);
    }
};

QTEST_MAIN(tst_WaterBox)
#include "tst_waterbox.moc"
