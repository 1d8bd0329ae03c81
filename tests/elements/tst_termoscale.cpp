// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "elements/plant/termoscale.h"
#include "renderedelement.h"

#include <QtTest>

namespace {
constexpr int kGraduation = 0x0000FF;   // red
constexpr int kMark = 0x008000;         // green
constexpr int kAxis = 0xFF0000;         // blue
constexpr int kText = 0xFF00FF;         // fuchsia

// Fills the scale's strings from the given lines and gives each drawn part its own colour, so that
// pixel checks can tell graduations, marks, axis and text apart.
void Prepare(TTermoScale &scale, const QStringList &lines)
{
    ElementStrings list;
    list.SetLines(lines);
    scale.SetLines(&list);
    scale.GetWPen()->SetColor(kGraduation);
    scale.GetSPen()->SetColor(kMark);
    scale.GetVPen()->SetColor(kAxis);
    scale.GetFont()->SetColor(kText);
}

// Text is smoothed, so its pixels are shades of the text colour on white: fuchsia
// shades keep red and blue high and lose green.
bool BoxHasText(const QImage &image, const QRect &box)
{
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Green below 160 with red and blue above 200 picks out the smoothed text shades and
            // rejects white, whose green is 255.
            if (c.green() < 160 && c.red() > 200 && c.blue() > 200)
                return true;
        }
    }
    return false;
}
}

class tst_TermoScale : public QObject
{
    Q_OBJECT

private slots:
    void fiveLinesOnTheDefaultSize()
    {
        TTermoScale scale;
        QCOMPARE(scale.size(), QSize(50, 100));
        Prepare(scale, {"0", "1", "2", "3", "4"});
        // Label boxes 10 pixels high: graduations from 5 to 95, 22.5 apart.
        QCOMPARE(scale.GraduationRows(), QList<int>({5, 27, 50, 72, 95}));
        // Marks sit halfway between neighbouring graduations and are truncated: (5 + 27.5) / 2 =
        // 16.25 gives 16, and (72.5 + 95) / 2 = 83.75 gives 83.
        QCOMPARE(scale.MarkRows(), QList<int>({16, 38, 61, 83}));
        // Label boxes are 20 pixels wide (x 15 to 34, centred on the axis at 25); the box for the
        // graduation at 5 spans rows 0 to 9.
        QCOMPARE(scale.LabelBox(0), QRect(QPoint(15, 0), QPoint(34, 9)));
        QCOMPARE(scale.LabelBox(4), QRect(QPoint(15, 90), QPoint(34, 99)));

        const QImage image = RenderElement(&scale);
        for (const int y : scale.GraduationRows()) {
            // Graduations run across the full width, so x 2 and x 47 both lie on them.
            QCOMPARE(image.pixelColor(2, y), ToQColor(kGraduation));
            QCOMPARE(image.pixelColor(47, y), ToQColor(kGraduation));
        }
        // Marks span 60 % of the width about the axis: x 10..39, not the margins.
        for (const int y : scale.MarkRows()) {
            QCOMPARE(image.pixelColor(11, y), ToQColor(kMark));
            QCOMPARE(image.pixelColor(2, y), ToQColor(ColorValues::clWhite));
        }
        // The axis is the vertical line at x 25; y 42 lies between the mark rows 38 and 61, so
        // only the axis is drawn there.
        QCOMPARE(image.pixelColor(25, 42), ToQColor(kAxis));
        QCOMPARE(image.pixelColor(10, 42), ToQColor(ColorValues::clWhite));
    }

    void firstLineLabelsTheBottomGraduation()
    {
        TTermoScale scale;
        scale.resize(120, 300);
        Prepare(scale, {"", "", "", "", "888"});
        const QImage image = RenderElement(&scale);
        // Box 0 is the topmost box, yet it holds the fifth line's text, so lines are counted from
        // the bottom graduation upward.
        QVERIFY(BoxHasText(image, scale.LabelBox(0)));
        for (int i = 1; i < 5; ++i)
            QVERIFY2(!BoxHasText(image, scale.LabelBox(i)), qPrintable(QString::number(i)));
    }

    void oneLineDrawsOnlyTheBackground()
    {
        TTermoScale scale;
        Prepare(scale, {"1"});
        // With one line there are no graduation rows, and even on a black parent every pixel is
        // white: the scale paints its own background and draws no text.
        QVERIFY(scale.GraduationRows().isEmpty());
        const QImage image = RenderElement(&scale, Qt::black);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y), ToQColor(ColorValues::clWhite));
        }
    }

    void transparentLeavesTheParentVisible()
    {
        TTermoScale scale;
        Prepare(scale, {"0", "1", "2"});
        scale.SetTransparent(true);
        const QImage image = RenderElement(&scale, Qt::darkCyan);
        // Three lines give graduations near 5, 50 and 95, so x 2 at y 40 touches none of them and
        // shows the parent; the graduations are still drawn.
        QCOMPARE(image.pixelColor(2, 40), QColor(Qt::darkCyan));
        QCOMPARE(image.pixelColor(2, scale.GraduationRows()[1]), ToQColor(kGraduation));
    }
};

QTEST_MAIN(tst_TermoScale)
#include "tst_termoscale.moc"
