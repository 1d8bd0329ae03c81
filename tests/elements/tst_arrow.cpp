// SPDX-License-Identifier: MIT
// The flow arrow: its geometry, its drawing, its repaint rule, the bubbles running
// along a chain of arrows and its appearance file.
#include "common/colorvalues.h"
#include "common/inifile.h"
#include "elements/core/elementstrings.h"
#include "elements/plant/arrow.h"
#include "paintcounter.h"
#include "renderedelement.h"

#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>

using namespace ColorValues;

namespace {
// An arrow that draws straight onto its surface at every paint, as a reference for the
// picture the arrow keeps and copies.
class DirectArrow : public TArrow
{
protected:
    // Draws the current shape straight onto the widget each time, with no kept picture, so its
    // output is what a fresh drawing of the same arrow gives.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Draw(painter);
    }
};

// A parent with a pattern under the arrows, so that their transparent ground shows.
class Checkered : public QWidget
{
protected:
    // Cells are 4 pixels square and x + y is always a multiple of 4, so (x + y) % 8 is 0 or 4 and
    // the two colours alternate like a chessboard; any pixel the arrow leaves unpainted keeps one
    // of them.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int y = 0; y < height(); y += 4)
            for (int x = 0; x < width(); x += 4)
                painter.fillRect(x, y, 4, 4, (x + y) % 8 ? QColor(40, 90, 160) : QColor(230, 200, 40));
    }
};

// Returns the host window as shown after change has been applied to an arrow already painted once,
// or a null image when the window never becomes exposed; the white bubbles at 4 and 30 make bubble
// drawing part of the picture.
QImage ShownArrow(TArrow *arrow, const std::function<void(TArrow &)> &change)
{
    Checkered host;
    host.resize(120, 90);
    arrow->setParent(&host);
    arrow->setGeometry(10, 10, 90, 60);
    arrow->SetBubbleColor(clWhite);
    arrow->GetBubbleList()->SetLines({"4", "30"});
    host.show();
    if (!QTest::qWaitForWindowExposed(&host))
        return {};
    host.grab();   // painted once before the change, as on the diagram
    change(*arrow);
    const QImage shown = host.grab().toImage();
    // Detaching before the host goes out of scope keeps the host's destructor from deleting the
    // arrow, which the caller owns; both callers pass objects on the stack.
    arrow->setParent(nullptr);
    return shown;
}

// Scans row by row with an exact colour comparison and stops at the first match; an empty image
// gives false.
bool HasColor(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}
}

class tst_Arrow : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void drawsHorizontalArrow();
    void drawsLongVerticalArrow();
    void zeroLengthShaftDrawsNoBubbles_data();
    void zeroLengthShaftDrawsNoBubbles();
    void negativeEdgeLengthBecomesZeroAtPaint();
    void equalWritesDoNotRepaint();
    void copiedPictureIsTheDrawing_data();
    void copiedPictureIsTheDrawing();
    void drawsBubbles();
    void movingBubblesLeaveTextBesideThePipeAlone();
    void movingBubblesLeaveNoTrace();
    void sourceEmitsBubbles();
    void bubblesThatStandStillStopTheSource();
    void bubbleIsHandedToNextArrowOnce();
    void chainParametersComeFromHead();
    void ringChainDoesNotHang();
    void saveConfigWritesFourKeys();
    void loadConfigReadsWidthAndColorOnly();
    void loadConfigFromOtherSectionAndMissingOne();
};

// Expected points on a size, direction angle and head length: angle 0 points right, -90 down and
// 90 up, the start sits one pixel in from the tail side and the tip one pixel in from the far side
// (49 of 50, 584 of 585).
void tst_Arrow::shape_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("edgeLength");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("shaftEnd");
    QTest::addColumn<QPoint>("tip");
    QTest::addColumn<QPoint>("base1");
    QTest::addColumn<QPoint>("base2");

    // Head length 5 puts the shaft end at 49 - 5 = 44, and the base corners lie 3 pixels either
    // side of it.
    QTest::newRow("50x50 right") << QSize(50, 50) << 0.0 << 5 << QPoint(1, 25) << QPoint(44, 25) << QPoint(49, 25)
                                 << QPoint(44, 28) << QPoint(44, 22);
    QTest::newRow("32x585 down") << QSize(32, 585) << -90.0 << 5 << QPoint(16, 1) << QPoint(16, 579) << QPoint(16, 584)
                                 << QPoint(13, 579) << QPoint(19, 579);
    // With no head the shaft runs to the tip and all three head points collapse onto it.
    QTest::newRow("no head") << QSize(50, 50) << 0.0 << 0 << QPoint(1, 25) << QPoint(49, 25) << QPoint(49, 25)
                             << QPoint(49, 25) << QPoint(49, 25);
    // Pointing up, the tip is at y = 1 and the start on the bottom row, y = 39; the base corners
    // swap sides against the downward row.
    QTest::newRow("up") << QSize(20, 40) << 90.0 << 5 << QPoint(10, 39) << QPoint(10, 6) << QPoint(10, 1)
                        << QPoint(13, 6) << QPoint(7, 6);
}

void tst_Arrow::shape()
{
    QFETCH(QSize, size);
    QFETCH(double, angle);
    QFETCH(int, edgeLength);

    // The fixed 60 matches the default edge angle that loadConfigReadsWidthAndColorOnly expects.
    const TArrow::Shape shape = TArrow::ComputeShape(size.width(), size.height(), angle, edgeLength, 60);
    QTEST(shape.start, "start");
    QTEST(shape.shaftEnd, "shaftEnd");
    QTEST(shape.tip, "tip");
    QTEST(shape.base1, "base1");
    QTEST(shape.base2, "base2");
}

void tst_Arrow::drawsHorizontalArrow()
{
    // A default arrow gives the "50x50 right" shape: red, a shaft 3 pixels wide on row 25 and a
    // head of length 5.
    TArrow arrow;
    const QImage image = RenderElement(&arrow, Qt::black);
    const QColor red(Qt::red);
    QCOMPARE(image.pixelColor(49, 25), red);   // tip
    QCOMPARE(image.pixelColor(44, 28), red);   // base corners
    QCOMPARE(image.pixelColor(44, 22), red);
    // One row past the base corner (44, 28) is background, so the head is no wider than the
    // computed corners.
    QCOMPARE(image.pixelColor(44, 29), QColor(Qt::black));
    QCOMPARE(image.pixelColor(47, 25), red);   // inside the head
    QCOMPARE(image.pixelColor(25, 24), red);   // shaft three pixels wide
    QCOMPARE(image.pixelColor(25, 26), red);
    QCOMPARE(image.pixelColor(25, 28), QColor(Qt::black));
    QCOMPARE(image.pixelColor(25, 5), QColor(Qt::black));
}

void tst_Arrow::drawsLongVerticalArrow()
{
    TArrow arrow;
    // Height 585 with angle -90 points the arrow down the long side, the "32x585 down" row of
    // shape_data.
    arrow.resize(32, 585);
    arrow.SetAngle(-90);
    // clLime is expected to render as Qt::green, which the checks below look for.
    arrow.SetColor(clLime);
    const QImage image = RenderElement(&arrow, Qt::black);
    QCOMPARE(image.pixelColor(16, 2), QColor(Qt::green));
    QCOMPARE(image.pixelColor(16, 300), QColor(Qt::green));
    QCOMPARE(image.pixelColor(16, 584), QColor(Qt::green));   // tip: 583 below the start
    // Six pixels right of the shaft is background: the default 3-pixel width does not grow with
    // length.
    QCOMPARE(image.pixelColor(22, 300), QColor(Qt::black));
}

void tst_Arrow::zeroLengthShaftDrawsNoBubbles_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("edgeLength");
    // Head length 48 on a 50-pixel arrow puts the shaft end at 49 - 48 = 1, the start itself.
    QTest::newRow("head as long as the arrow") << QSize(50, 50) << 48;
    // A 2x2 arrow already has start and tip on the same pixel, even without a head.
    QTest::newRow("two pixels") << QSize(2, 2) << 0;
}

void tst_Arrow::zeroLengthShaftDrawsNoBubbles()
{
    QFETCH(QSize, size);
    QFETCH(int, edgeLength);

    TArrow arrow;
    arrow.resize(size);
    arrow.SetEdgeLength(edgeLength);
    arrow.SetBubbleColor(clLime);
    // Bubbles at 0, 5 and -2 would be drawn on a shaft of nonzero length; the lime colour lets the
    // check look for one exact colour.
    arrow.GetBubbleList()->SetLines({"0", "5", "-2"});
    const TArrow::Shape shape = arrow.CurrentShape();
    QCOMPARE(shape.start, shape.shaftEnd);
    // No green pixel anywhere means no bubble was drawn along the empty shaft.
    QVERIFY(!HasColor(RenderElement(&arrow, Qt::black), QColor(Qt::green)));
}

void tst_Arrow::negativeEdgeLengthBecomesZeroAtPaint()
{
    TArrow arrow;
    // The setter stores the negative value as given; only painting replaces it with 0, as the next
    // checks show.
    arrow.SetEdgeLength(-4);
    QCOMPARE(arrow.GetEdgeLength(), -4);
    const QImage image = RenderElement(&arrow, Qt::black);
    QCOMPARE(arrow.GetEdgeLength(), 0);
    // Without a head the shaft reaches x = 48 on row 25 while two rows up stays background, where
    // a head would have coloured it.
    QCOMPARE(image.pixelColor(48, 25), QColor(Qt::red));
    QCOMPARE(image.pixelColor(48, 23), QColor(Qt::black));   // no head
}

void tst_Arrow::equalWritesDoNotRepaint()
{
    QWidget host;
    host.resize(100, 100);
    auto *arrow = new TArrow(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The counter is attached after the first exposure and settled so that the counts cover only
    // the writes below.
    PaintCounter paints(arrow);
    paints.Settle();

    // Each write repeats the arrow's current value (angle 0, red, width 3, head 5, edge angle 60),
    // so none changes what is drawn.
    arrow->SetAngle(0);
    arrow->SetColor(clRed);
    arrow->SetArrowWidth(3);
    arrow->SetEdgeLength(5);
    arrow->SetEdgeAngle(60);
    arrow->SetBubbleColor(clBlue);   // bubble settings never repaint
    arrow->SetBubbleLen(7);
    QCOMPARE(paints.Flush(), 0);

    // A real change gives exactly one paint.
    arrow->SetColor(clBlue);
    QCOMPARE(paints.Flush(), 1);
}

void tst_Arrow::copiedPictureIsTheDrawing_data()
{
    // Each row is a change applied after the first paint, covering every drawn property, moved
    // bubbles and a resize.
    QTest::addColumn<std::function<void(TArrow &)>>("change");
    QTest::newRow("unchanged") << std::function<void(TArrow &)>([](TArrow &) {});
    QTest::newRow("colour") << std::function<void(TArrow &)>([](TArrow &a) { a.SetColor(clLime); });
    QTest::newRow("angle") << std::function<void(TArrow &)>([](TArrow &a) { a.SetAngle(-35); });
    QTest::newRow("width") << std::function<void(TArrow &)>([](TArrow &a) { a.SetArrowWidth(7); });
    QTest::newRow("head") << std::function<void(TArrow &)>([](TArrow &a) {
        a.SetEdgeLength(15);
        a.SetEdgeAngle(90);
    });
    QTest::newRow("bubbles moved") << std::function<void(TArrow &)>([](TArrow &a) { a.BubbleStep(); });
    // Bubble setters do not schedule a repaint, so this row asks for one itself.
    QTest::newRow("bubble colour") << std::function<void(TArrow &)>([](TArrow &a) {
        a.SetBubbleColor(clFuchsia);
        a.update();
    });
    QTest::newRow("resized") << std::function<void(TArrow &)>([](TArrow &a) { a.resize(40, 70); });
}

// The arrow keeps its drawing and copies it at each paint: over a patterned parent, and
// after any change of what it draws, the window shows what drawing it there gives.
void tst_Arrow::copiedPictureIsTheDrawing()
{
    QFETCH(std::function<void(TArrow &)>, change);
    TArrow kept;
    DirectArrow direct;
    // The kept arrow and the direct one go through identical hosts and changes, so any stale part
    // of the kept picture shows up as a difference.
    const QImage shown = ShownArrow(&kept, change);
    // A null image means the window never got exposed and the comparison would prove nothing.
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, ShownArrow(&direct, change));
}

void tst_Arrow::drawsBubbles()
{
    TArrow arrow;
    // With the default bubble colour, white, on the default horizontal arrow.
    arrow.GetBubbleList()->SetLines({"10"});
    const QImage image = RenderElement(&arrow, Qt::black);
    // From S + 10 to S + 13 along the shaft, S = (1, 25).
    QCOMPARE(image.pixelColor(12, 25), QColor(Qt::white));
    // Past the bubble's end the shaft is red again, so the bubble covers only its own length.
    QCOMPARE(image.pixelColor(20, 25), QColor(Qt::red));
}

// A text placed inside the arrow's rectangle but clear of its line is not repainted
// when the bubbles move, only the line's strip is.
void tst_Arrow::movingBubblesLeaveTextBesideThePipeAlone()
{
    QWidget host;
    host.resize(300, 100);
    auto *arrow = new TArrow(&host);
    arrow->setGeometry(0, 0, 200, 60);   // horizontal: the shaft runs along y = 30
    auto *text = new QWidget(&host);
    // The text spans y 2 to 18, inside the arrow's rectangle but clear of the shaft strip around y
    // 30.
    text->setGeometry(20, 2, 100, 16);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter arrowPaints(arrow);
    PaintCounter textPaints(text);
    arrow->GetBubbleList()->SetLines({"10"});
    // Settling after the bubble is placed means the counts below cover the step alone.
    arrowPaints.Settle();
    textPaints.Settle();

    arrow->BubbleStep();
    QCOMPARE(arrowPaints.Flush(), 1);
    QCOMPARE(textPaints.Flush(), 0);
    // The step moved the bubble 2 along the shaft, the default speed also seen in
    // sourceEmitsBubbles.
    QCOMPARE(arrow->GetBubbleList()->GetLines(), QStringList{"12"});
}

// Only the line's strip is repainted at each step, yet what the window shows after many
// steps is what a full drawing gives, for a level and a slanting pipe.
void tst_Arrow::movingBubblesLeaveNoTrace()
{
    QWidget host;
    host.resize(300, 100);
    auto *level = new TArrow(&host);
    level->setGeometry(0, 0, 200, 60);
    auto *slanting = new TArrow(&host);
    slanting->setGeometry(150, 10, 80, 80);
    slanting->SetAngle(-45);
    // As sources both arrows keep adding bubbles, so over 40 steps bubbles enter, move along and
    // leave each shaft.
    for (TArrow *arrow : {level, slanting})
        arrow->SetBubbleSource(true);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (int i = 0; i < 40; ++i) {
        level->BubbleStep();
        slanting->BubbleStep();
        // The short wait lets each step's partial repaint reach the screen before the next step.
        QTest::qWait(5);
    }
    QTest::qWait(50);
    // grabWindow reads what the screen shows, including what the partial repaints left, whereas
    // QWidget::grab would paint everything afresh.
    const QImage shown = host.screen()->grabWindow(host.winId()).toImage();
    // The forced full repaint gives the reference; equal images mean no bubble left a trace
    // outside the repainted strips.
    host.repaint();
    QCOMPARE(host.screen()->grabWindow(host.winId()).toImage(), shown);
}

void tst_Arrow::sourceEmitsBubbles()
{
    TArrow arrow;
    arrow.SetBubbleSource(true);
    // A new bubble enters behind the start and every bubble advances 2 per step; the second enters
    // at -3 on the fifth step, when the first has reached 6.
    const QList<QStringList> expected = {
        {"-2"}, {"0"}, {"2"}, {"4"}, {"6", "-3"}, {"8", "-1"}, {"10", "1"},
    };
    for (const QStringList &lines : expected) {
        arrow.BubbleStep();
        QCOMPARE(arrow.GetBubbleList()->GetLines(), lines);
    }
}

void tst_Arrow::bubblesThatStandStillStopTheSource()
{
    // Bubbles that never move on, from a source whose interval is always passed: the
    // list stops growing at the cap instead of growing with every step.
    TArrow arrow;
    arrow.SetBubbleSource(true);
    arrow.SetBubbleSpeed(0);
    // The minimum int interval is always passed, so without a cap the source would add a bubble at
    // every step.
    arrow.SetBubbleInterval(std::numeric_limits<int>::min());
    for (int step = 0; step < TArrow::kMaxBubbles + 10; ++step)
        arrow.BubbleStep();
    // Ten steps beyond the cap still leave exactly kMaxBubbles bubbles.
    QCOMPARE(arrow.GetBubbleList()->Count(), TArrow::kMaxBubbles);
}

void tst_Arrow::bubbleIsHandedToNextArrowOnce()
{
    TArrow first;
    TArrow next;
    // Both arrows are default 50x50 horizontal ones, 48 pixels from start to tip.
    first.SetNextArrow(&next);
    first.GetBubbleList()->SetLines({"44"});

    first.BubbleStep();   // 46 passes 48 - 3: handed over at 46 - 48
    QCOMPARE(first.GetBubbleList()->GetLines(), QStringList{"46.1"});
    // The next arrow receives the bubble at 46 - 48 = -2, the same offset behind its own start.
    QCOMPARE(next.GetBubbleList()->GetLines(), QStringList{"-2"});

    first.BubbleStep();   // 48.1 is beyond the end and not passed on again
    QCOMPARE(first.GetBubbleList()->GetLines(), QStringList());
    // Stepping the first arrow also stepped the next, moving its bubble from -2 to 0.
    QCOMPARE(next.GetBubbleList()->GetLines(), QStringList{"0"});
}

void tst_Arrow::chainParametersComeFromHead()
{
    TArrow head;
    TArrow tail;
    head.SetNextArrow(&tail);
    // These values are set only on the head; the tail's own values are not touched before the
    // step.
    head.SetBubbleLen(6);
    head.SetBubbleSpeed(1.5);
    head.SetBubbleInterval(9);
    head.SetBubbleColor(clYellow);
    tail.GetBubbleList()->SetLines({"1"});
    head.BubbleStep();
    QCOMPARE(tail.GetBubbleLen(), 6);
    QCOMPARE(tail.GetBubbleInterval(), 9);
    QCOMPARE(tail.GetBubbleColor(), clYellow);
    // The tail's bubble moved by the head's speed, 1 + 1.5 = 2.5, so speed also comes from the
    // head.
    QCOMPARE(tail.GetBubbleList()->GetLines(), QStringList{"2.5"});
}

void tst_Arrow::ringChainDoesNotHang()
{
    TArrow a;
    TArrow b;
    a.SetNextArrow(&b);
    // The links form a ring, a to b to a; one step must end rather than follow them for ever.
    b.SetNextArrow(&a);
    a.GetBubbleList()->SetLines({"1"});
    b.GetBubbleList()->SetLines({"3"});
    a.BubbleStep();
    // Each arrow's bubble moved exactly once, 1 to 3 and 3 to 5, although a is reached again
    // through b.
    QCOMPARE(a.GetBubbleList()->GetLines(), QStringList{"3"});
    QCOMPARE(b.GetBubbleList()->GetLines(), QStringList{"5"});
}

void tst_Arrow::saveConfigWritesFourKeys()
{
    QTemporaryDir dir;
    TArrow arrow;
    // The object name becomes the section written to the file.
    arrow.setObjectName(QStringLiteral("Arrow12"));
    arrow.SetConfigName(dir.filePath(QStringLiteral("FormMnemo.INI")));
    arrow.SetArrowWidth(4);
    arrow.SetColor(clAqua);
    QVERIFY(arrow.SaveConfig());

    const IniFile ini(arrow.GetConfigName());
    // Only these four keys are written, in this order; bubble settings are not saved.
    QCOMPARE(ini.ReadSection(QStringLiteral("Arrow12")),
             QStringList({"ArrowWidth", "Color", "EdgeLength", "EdgeAngle"}));
    // The colour is stored as the decimal integer of its colour value.
    QCOMPARE(ini.ReadString(QStringLiteral("Arrow12"), QStringLiteral("Color"), {}), QStringLiteral("16776960"));

    arrow.SetConfigName(dir.filePath(QStringLiteral("missing/folder/x.ini")));
    // A path inside folders that do not exist makes SaveConfig return false.
    QVERIFY(!arrow.SaveConfig());
}

void tst_Arrow::loadConfigReadsWidthAndColorOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    {
        IniFile ini(path);
        ini.WriteInteger(QStringLiteral("Arrow1"), QStringLiteral("ArrowWidth"), 7);
        ini.WriteInteger(QStringLiteral("Arrow1"), QStringLiteral("Color"), clBlue);
        ini.WriteInteger(QStringLiteral("Arrow1"), QStringLiteral("EdgeLength"), 20);
        ini.WriteInteger(QStringLiteral("Arrow1"), QStringLiteral("EdgeAngle"), 10);
    }
    TArrow arrow;
    arrow.setObjectName(QStringLiteral("Arrow1"));
    arrow.SetConfigName(path);
    // With no section given the arrow reads the section named after its object, Arrow1.
    QVERIFY(arrow.LoadConfig(QString()));
    QCOMPARE(arrow.GetArrowWidth(), 7);
    QCOMPARE(arrow.GetColor(), clBlue);
    // EdgeLength 20 and EdgeAngle 10 in the file are ignored; the defaults 5 and 60 remain.
    QCOMPARE(arrow.GetEdgeLength(), 5);
    QCOMPARE(arrow.GetEdgeAngle(), 60);
}

void tst_Arrow::loadConfigFromOtherSectionAndMissingOne()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    {
        IniFile ini(path);
        ini.WriteInteger(QStringLiteral("Arrow7"), QStringLiteral("Color"), clOlive);
        ini.WriteInteger(QStringLiteral("Arrow9"), QStringLiteral("ArrowWidth"), 2);
    }
    TArrow arrow;
    arrow.setObjectName(QStringLiteral("Arrow9"));
    arrow.SetConfigName(path);
    // The named section is read instead of the arrow's own, so Arrow9's width 2 is never used.
    QVERIFY(arrow.LoadConfig(QStringLiteral("Arrow7")));
    QCOMPARE(arrow.GetColor(), clOlive);
    QCOMPARE(arrow.GetArrowWidth(), 3);   // the other section has no width

    // An absent section still returns true and leaves every value as it was.
    QVERIFY(arrow.LoadConfig(QStringLiteral("NoSuchArrow")));
    QCOMPARE(arrow.GetColor(), clOlive);
    QCOMPARE(arrow.GetArrowWidth(), 3);
}

QTEST_MAIN(tst_Arrow)
#include "tst_arrow.moc"
