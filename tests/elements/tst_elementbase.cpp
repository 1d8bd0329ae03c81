// SPDX-License-Identifier: MIT
// The shared parts of the element library: owned drawing objects, the appearance INI
// routines, point lists, the cached painting of panel elements and the drawing canvas.
#include "common/colorvalues.h"
#include "common/inifile.h"
#include "common/messageboxes.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementfont.h"
#include "elements/core/elementini.h"
#include "elements/core/elementpen.h"
#include "elements/core/elementstrings.h"
#include "elements/core/overlaypictures.h"
#include "elements/core/pointlist.h"
#include "elements/core/shapestamps.h"
#include "elements/plant/actionpanel.h"
#include "elements/plant/label.h"
#include "elements/plant/panel.h"
#include "paintcounter.h"
#include "renderedelement.h"
#include "shownpicture.h"

#include <QAction>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

using namespace ColorValues;

// m_messages collects every message box request as "caption|text", and m_dir holds the INI files
// the test functions write.
class tst_ElementBase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void penAssignCopiesAndNotifiesOnce();
    void fontHeightFollowsSize();
    void savePenWritesPrefixedKeys();
    void loadPenKeepsMissingKeys();
    void fontRoundTrip();
    void loadStrings_data();
    void loadStrings();
    void hugeStringCountIsBounded();

    void pointList_data();
    void pointList();
    void pointListMirrored();
    void pointListPixelsTruncate();

    void panelEqualWriteDoesNotRepaint();
    void panelResizeRedrawsPicture();
    void panelFontChangeMarksDirty();
    void overlayPicturesStayWithinTheirBudget();
    void stampedShapesGiveTheDrawnPixels();
    void stampedShapesInAWindowGiveTheDrawnPixels();
    void shapeStampsStayWithinTheirBudget();

    void clickRunsHandlerAndAction();

    void canvasRectangleEdgesAreExclusive();
    void canvasLineLeavesOutEndPoint();

private:
    QStringList m_messages;
    QTemporaryDir m_dir;
};

// Each test starts with no messages. The handler records each request and answers Ok, so no dialog
// waits for input.
void tst_ElementBase::init()
{
    m_messages.clear();
    MessageBoxes::SetHandler([this](const MessageRequest &request) {
        m_messages << request.caption + QLatin1Char('|') + request.text;
        return QMessageBox::Ok;
    });
}

void tst_ElementBase::cleanup()
{
    // The handler captures this, so it is removed after each test instead of outliving the test
    // object.
    MessageBoxes::SetHandler(nullptr);
}

// Assign copies colour, width and style and emits Changed once for a change. An Assign that
// changes nothing emits no signal, and the copy keeps no link to its source.
void tst_ElementBase::penAssignCopiesAndNotifiesOnce()
{
    ElementPen source(clBlue, 4);
    source.SetStyle(ElementPen::psDot);
    ElementPen own;
    QSignalSpy changed(&own, &ElementPen::Changed);

    own.Assign(source);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(own.GetColor(), clBlue);
    QCOMPARE(own.GetWidth(), 4);
    QCOMPARE(own.GetStyle(), ElementPen::psDot);

    own.Assign(source);   // nothing differs: no notification
    QCOMPARE(changed.count(), 1);

    source.SetColor(clLime);   // the copy does not follow its source
    QCOMPARE(own.GetColor(), clBlue);
}

// 10 points at 96 pixels per inch is 10 * 96 / 72 = 13.3, which gives 13. Going back, a height of
// 21 is 21 * 72 / 96 = 15.75 points, rounded to 16, and the QFont keeps 21 as its pixel size.
void tst_ElementBase::fontHeightFollowsSize()
{
    ElementFont font(QStringLiteral("Times New Roman"), 10, clWhite);
    QCOMPARE(font.GetHeight(), 13);   // 10 points at the design's 96 pixels per inch
    font.SetHeight(21);
    QCOMPARE(font.GetSize(), 16);
    QCOMPARE(font.ToQFont().pixelSize(), 21);
}

// The writer is destroyed before a second IniFile reads the file. Keys are the prefix plus Width,
// Color and Style, in that order, with clRed as 255 and psDashDot as 3.
void tst_ElementBase::savePenWritesPrefixedKeys()
{
    const QString path = m_dir.filePath(QStringLiteral("pen.ini"));
    {
        IniFile ini(path);
        ElementPen pen(clRed, 3);
        pen.SetStyle(ElementPen::psDashDot);
        QVERIFY(SavePen(ini, QStringLiteral("Arrow1"), QStringLiteral("Pen"), pen));
    }
    const IniFile ini(path);
    QCOMPARE(ini.ReadSection(QStringLiteral("Arrow1")), QStringList({"PenWidth", "PenColor", "PenStyle"}));
    QCOMPARE(ini.ReadString(QStringLiteral("Arrow1"), QStringLiteral("PenColor"), {}), QStringLiteral("255"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("Arrow1"), QStringLiteral("PenStyle"), -1), 3);
}

// The file holds a colour and an unknown style 99 but no width. LoadPen still returns true; it
// takes the colour, keeps width 2, and rejects style 99, keeping psSolid.
void tst_ElementBase::loadPenKeepsMissingKeys()
{
    const QString path = m_dir.filePath(QStringLiteral("partial.ini"));
    {
        IniFile ini(path);
        ini.WriteInteger(QStringLiteral("S"), QStringLiteral("TermoPenColor"), clAqua);
        ini.WriteInteger(QStringLiteral("S"), QStringLiteral("TermoPenStyle"), 99);
    }
    IniFile ini(path);
    ElementPen pen(clBlack, 2);
    QVERIFY(LoadPen(ini, QStringLiteral("S"), QStringLiteral("TermoPen"), pen));
    QCOMPARE(pen.GetColor(), clAqua);
    QCOMPARE(pen.GetWidth(), 2);                     // absent: kept
    QCOMPARE(pen.GetStyle(), ElementPen::psSolid);   // no such style: kept
}

// SaveFont writes Size, Color and Name under the prefix, and LoadFont restores a font that SameAs
// reports equal to the saved one.
void tst_ElementBase::fontRoundTrip()
{
    const QString path = m_dir.filePath(QStringLiteral("font.ini"));
    ElementFont saved(QStringLiteral("Courier New"), 14, clYellow);
    {
        IniFile ini(path);
        QVERIFY(SaveFont(ini, QStringLiteral("F"), QStringLiteral("OutFont"), saved));
    }
    IniFile ini(path);
    QCOMPARE(ini.ReadSection(QStringLiteral("F")), QStringList({"OutFontSize", "OutFontColor", "OutFontName"}));
    ElementFont loaded;
    QVERIFY(LoadFont(ini, QStringLiteral("F"), QStringLiteral("OutFont"), loaded));
    QVERIFY(loaded.SameAs(saved));
}

// Each key is the part after the "Colors" prefix. Without Count, or with a negative count, the
// call fails and the list keeps "old". Count 0 empties the list, lines missing below the count
// read as "0", and lines beyond the count are dropped.
void tst_ElementBase::loadStrings_data()
{
    QTest::addColumn<QStringList>("keys");   // "key=value" lines of the section
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("lines");

    const QStringList before{QStringLiteral("old")};
    QTest::newRow("no count keeps the list") << QStringList{"L0=1"} << false << before;
    QTest::newRow("missing lines read as 0")
        << QStringList{"Count=3", "L0=12; 5"} << true << QStringList{"12; 5", "0", "0"};
    QTest::newRow("count 0 clears") << QStringList{"Count=0"} << true << QStringList{};
    QTest::newRow("negative count") << QStringList{"Count=-2", "L0=x"} << false << before;
    QTest::newRow("lines beyond count ignored") << QStringList{"Count=1", "L0=a", "L1=b"} << true << QStringList{"a"};
}

void tst_ElementBase::loadStrings()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, result);
    QFETCH(QStringList, lines);

    const QString path = m_dir.filePath(QStringLiteral("strings.ini"));
    // The file is removed so that a row never sees keys written by an earlier row.
    QFile::remove(path);
    IniFile ini(path);
    for (const QString &entry : keys)
        ini.WriteString(QStringLiteral("S"), QStringLiteral("Colors") + entry.section('=', 0, 0),
                        entry.section('=', 1));
    ElementStrings list;
    // The "old" line makes it visible when a failed load leaves the list untouched.
    list.SetLines({QStringLiteral("old")});
    QCOMPARE(LoadStrings(ini, QStringLiteral("S"), QStringLiteral("Colors"), list), result);
    QCOMPARE(list.GetLines(), lines);
}

void tst_ElementBase::hugeStringCountIsBounded()
{
    // A count of two billion with an empty prefix still loads, but the list stops at 65536 lines.
    IniFile ini(m_dir.filePath(QStringLiteral("huge.ini")));
    ini.WriteInteger(QStringLiteral("S"), QStringLiteral("Count"), 2000000000);
    ElementStrings list;
    QVERIFY(LoadStrings(ini, QStringLiteral("S"), QString(), list));
    QVERIFY(list.Count() <= 65536);
}

void tst_ElementBase::pointList_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");

    // bad is the caption and text that the list reports for a malformed line, "\n\r" included. The
    // 101-line row expects a different message.
    const QString bad = QStringLiteral("Ошибка|Правильно указываете координаты точек.\n\r");
    // 101 lines with x running 0..99 and then 0 again. Dropping the first line gives 100 lines,
    // which are accepted.
    QStringList many;
    for (int i = 0; i < 101; ++i)
        many << QStringLiteral("%1; 50").arg(i % 100);

    // Two lines make no outline, so Count is 0 and no message appears. Each faulty row leaves
    // Count at the earlier 4 and reports one message. Blanks around numbers and decimal values are
    // accepted.
    QTest::newRow("two lines draw nothing") << QStringList{"0; 0", "100; 100"} << 0 << QString();
    QTest::newRow("101 lines") << many << 4 << QStringLiteral("Ошибка|Слишком большое количество точек!");
    QTest::newRow("100 lines") << many.mid(1) << 100 << QString();
    QTest::newRow("no semicolon") << QStringList{"0; 0", "50 50", "100; 0"} << 4 << bad;
    QTest::newRow("leading semicolon") << QStringList{"0; 0", ";50", "100; 0"} << 4 << bad;
    QTest::newRow("not a number") << QStringList{"0; 0", "5; y", "100; 0"} << 4 << bad;
    QTest::newRow("blanks and decimals") << QStringList{" 1 ; 2 ", "2.5;3", "99; 35"} << 3 << QString();
}

void tst_ElementBase::pointList()
{
    QFETCH(QStringList, lines);
    QFETCH(int, count);
    QFETCH(QString, message);

    PointList list;
    // A four-point outline is read first, so a rejected refresh shows that it was kept.
    list.Refresh({"10; 10", "90; 10", "90; 90", "10; 90"}, false, nullptr);
    QCOMPARE(list.Count(), 4);

    list.Refresh(lines, false, nullptr);
    QCOMPARE(list.Count(), count);
    // Expects exactly one recorded message on a faulty row and none otherwise.
    QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        // The previous outline stays whole, not partly overwritten by the lines read
        // before the faulty one.
        QCOMPARE(list.At(0), QPointF(10, 10));
        QCOMPARE(list.At(1), QPointF(90, 10));
    }
}

void tst_ElementBase::pointListMirrored()
{
    PointList list;
    list.Refresh({"0; 0", "50; 100", "100; 50"}, true, nullptr);
    // Mirroring takes x as 100 - x percent of the width. (0; 0) goes to x 80, (50; 100) to (40,
    // 40), and (100; 50) to (0, 20); y is scaled unchanged.
    QCOMPARE(list.Pixels(80, 40), QPolygon({QPoint(80, 0), QPoint(40, 40), QPoint(0, 20)}));
}

void tst_ElementBase::pointListPixelsTruncate()
{
    PointList list;
    list.Refresh({"33; 33", "99; 35", "10; 10"}, false, nullptr);
    // 113 * 0.33 = 37.29, 155 * 0.33 = 51.15, 113 * 0.99 = 111.87, 155 * 0.35 = 54.25
    QCOMPARE(list.Pixels(113, 155).at(0), QPoint(37, 51));
    QCOMPARE(list.Pixels(113, 155).at(1), QPoint(111, 54));
}

void tst_ElementBase::panelEqualWriteDoesNotRepaint()
{
    // The panel sits in a shown window, so paints can be counted.
    QWidget host;
    host.resize(200, 100);
    auto *panel = new TPanel(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter paints(panel);
    paints.Settle();

    // Writing back the current colour and caption changes nothing, so the picture stays valid and
    // no paint follows.
    panel->SetColor(panel->GetColor());
    panel->SetCaption(panel->GetCaption());
    QCOMPARE(paints.Flush(), 0);
    QVERIFY(!panel->IsDirty());

    // A real change marks the picture dirty until the one paint that follows redraws it.
    panel->SetColor(clNavy);
    QVERIFY(panel->IsDirty());
    QCOMPARE(paints.Flush(), 1);
    QVERIFY(!panel->IsDirty());
}

void tst_ElementBase::panelResizeRedrawsPicture()
{
    TPanel panel;
    // Without a bevel, the bottom-right pixel shows the fill colour itself.
    panel.SetBevelOuter(TPanel::bvNone);
    panel.SetColor(clRed);
    panel.resize(20, 10);
    RenderElement(&panel);
    QVERIFY(!panel.IsDirty());
    // After the resize, the picture is redrawn at the new size. Pixel (39, 29) lies outside the
    // old 20 x 10 picture and is red only if it was redrawn.
    panel.resize(40, 30);
    const QImage image = RenderElement(&panel);
    QCOMPARE(image.pixelColor(39, 29), QColor(Qt::red));
}

// Overlay states that never repeat (a belt position that never comes back) fill the
// store up to its budget; the next picture empties it and marks it full, and nothing is
// kept until it is emptied for a new picture.
void tst_ElementBase::overlayPicturesStayWithinTheirBudget()
{
    OverlayPictures store;
    QPixmap picture(100, 100);
    picture.fill(Qt::red);
    // Bytes per picture are width times height times whole bytes per pixel, rounded up from the
    // depth. fit is how many such pictures fit in the budget.
    const qsizetype bytesEach = qsizetype(100) * 100 * ((picture.depth() + 7) / 8);
    const qsizetype fit = OverlayPictures::kBudgetBytes / bytesEach;
    for (qsizetype i = 0; i < fit; ++i)
        QVERIFY(store.Keep(QByteArray::number(i), picture));
    QCOMPARE(store.Count(), fit);
    // Keeping a name that is already stored does not add its bytes a second time.
    QVERIFY(store.Keep("0", picture));   // kept again: counted once
    QCOMPARE(store.Bytes(), fit * bytesEach);
    QVERIFY(store.Find("0"));

    // The first picture past the budget is refused. The store is emptied and marked full, and it
    // then refuses and finds nothing until Clear.
    QVERIFY(!store.Keep("over", picture));
    QVERIFY(store.IsFull());
    QCOMPARE(store.Count(), 0);
    QCOMPARE(store.Bytes(), 0);
    QVERIFY(!store.Keep("0", picture));
    QVERIFY(!store.Find("0"));

    store.Clear();
    QVERIFY(!store.IsFull());
    QVERIFY(store.Keep("0", picture));
    QCOMPARE(store.Count(), 1);
}

void tst_ElementBase::panelFontChangeMarksDirty()
{
    TPanel panel;
    RenderElement(&panel);
    QVERIFY(!panel.IsDirty());
    // SetFont copies the font: the panel keeps its own object, and a later size change to the
    // source does not reach it.
    ElementFont other(QStringLiteral("Arial"), 12, clRed);
    panel.SetFont(&other);
    QVERIFY(panel.IsDirty());
    QVERIFY(panel.GetFont() != &other);
    other.SetSize(30);
    QCOMPARE(panel.GetFont()->GetSize(), 12);
}

void tst_ElementBase::clickRunsHandlerAndAction()
{
    QWidget host;
    host.resize(300, 100);
    auto *label = new TLabel(&host);
    auto *panel = new TActionPanel(&host);
    panel->move(100, 0);
    QAction action;
    panel->SetAction(&action);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QList<TElement *> senders;
    const QObject router;
    // The handler is bound to router, which OnClickBinding reports back. Only the left click calls
    // it, with the label as sender, and after ClearOnClick a click calls nothing.
    label->SetOnClick([&senders](TElement *sender) { senders << sender; }, &router);
    QCOMPARE(label->OnClickBinding(), &router);
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(label, Qt::RightButton);
    QCOMPARE(senders, QList<TElement *>{label});
    label->ClearOnClick();
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(senders.size(), 1);
    QVERIFY(!label->HasOnClick());

    QSignalSpy triggered(&action, &QAction::triggered);
    // A left click on the action panel triggers its action exactly once.
    QTest::mouseClick(panel, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
}

// A shape an element stamps, drawn with its top-left corner at a place.
struct StampedShape
{
    // Names the shape in failure messages.
    const char *what;
    QSize size;
    // Draws the shape with its top-left corner at the given point.
    std::function<void(ElementCanvas &, QPoint)> draw;

    // The box a stamp covers grows 2 pixels on every side beyond the shape's size.
    QRect Box(QPoint at) const { return QRect(at, size).adjusted(-2, -2, 2, 2); }
};

// The shapes the elements stamp: lumps, a heap of coal, spokes (drawn outward and inward,
// so that a line cut at an edge loses its start as well as its end).
std::vector<StampedShape> StampedShapes()
{
    // Each of five directions is drawn twice from a hub at (9, 9): outward from a third of the way
    // to the end, and on the opposite side inward from the end to a third of the way.
    const auto spokes = [](int width, ElementPen::Styles style) {
        return [width, style](ElementCanvas &canvas, QPoint at) {
            canvas.SetPen(clSilver, width, style);
            const QPoint hub = at + QPoint(9, 9);
            for (const QPoint end : {QPoint(8, 1), QPoint(-3, 8), QPoint(-8, -2), QPoint(2, -8), QPoint(6, -6)}) {
                canvas.Line(hub + end / 3, hub + end);
                canvas.Line(hub - end, hub - end / 3);
            }
        };
    };
    // An ellipse filling w x h from the given corner, in the given pen and brush colours.
    const auto lump = [](int w, int h, int pen, int brush) {
        return StampedShape{"lump", QSize(w, h), [=](ElementCanvas &canvas, QPoint at) {
                                canvas.SetPen(pen, 1);
                                canvas.SetBrush(brush);
                                canvas.Ellipse(at.x(), at.y(), at.x() + w, at.y() + h);
                            }};
    };
    return {
        lump(2, 2, clBlack, clBlack),
        lump(5, 4, clSilver, clSilver),
        lump(14, 4, clAqua, clRed),
        lump(15, 15, clAqua, clRed),
        {"heap of coal", QSize(11, 7),
         [](ElementCanvas &canvas, QPoint at) {
             canvas.SetPen(clBlack, 1);
             canvas.SetBrush(clTeal);
             // Five points forming a mound inside the 11 x 7 box.
             canvas.Polygon(QPolygon({at + QPoint(0, 6), at + QPoint(3, 2), at + QPoint(5, 0), at + QPoint(8, 2),
                                      at + QPoint(10, 6)}));
         }},
        {"spokes", QSize(19, 19), spokes(1, ElementPen::psSolid)},
        {"wide spokes", QSize(19, 19), spokes(3, ElementPen::psSolid)},
        {"dotted spokes", QSize(19, 19), spokes(1, ElementPen::psDot)},
    };
}

// A widget that paints every stamped shape in a row at every paint, copied from stamps
// or drawn.
class ShapeRow : public QWidget
{
public:
    ShapeRow(bool stamped, QWidget *parent)
        : QWidget(parent)
        , m_stamped(stamped)
    {
        // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    qsizetype Stamps() const
    {
        // Sums the stamps kept by every shape's store.
        qsizetype count = 0;
        for (const ShapeStamps &stamps : m_stamps)
            count += stamps.Count();
        return count;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGray);
        ElementCanvas canvas(painter);
        const std::vector<StampedShape> shapes = StampedShapes();
        // One store per shape. Each shape uses a single name, so all its copies in the row share
        // one stamp.
        m_stamps.resize(shapes.size());
        const int sameShape = 0;
        for (size_t i = 0; i < shapes.size(); ++i) {
            // x starts at -12 and steps by 21, so the first copy crosses the left edge and the
            // last may cross the right one. Each shape takes its own band 9 pixels lower.
            for (int x = -12; x < width(); x += 21) {
                const QPoint at(x, int(i) * 9 - 6);
                const auto draw = [&](ElementCanvas &target) { shapes[i].draw(target, at); };
                if (m_stamped)
                    m_stamps[i].Paint(canvas, shapes[i].Box(at), ShapeStamps::NameOf(&sameShape, 1), draw);
                else
                    draw(canvas);
            }
        }
    }

private:
    bool m_stamped;
    std::vector<ShapeStamps> m_stamps;
};

// Every shape copied from its stamp has the pixels of the shape drawn in its place: at
// every whole-pixel place of a surface, under a painter moved to an element's place in
// a window, and where the shape crosses an edge of the surface.
void tst_ElementBase::stampedShapesGiveTheDrawnPixels()
{
    // Each shape is tried on a 48 x 40 surface, both unmoved and under a painter moved by (631,
    // 104). The images are made large enough for the moved surface.
    const std::vector<StampedShape> shapes = StampedShapes();
    const QSize surface(48, 40);
    for (const StampedShape &shape : shapes) {
        for (const QPoint moved : {QPoint(0, 0), QPoint(631, 104)}) {
            ShapeStamps stamps;
            const int sameShape = 0;
            QImage drawn(moved.x() + surface.width(), moved.y() + surface.height(), QImage::Format_RGB32);
            QImage stamped(drawn.size(), drawn.format());
            // Every column and every second row from -16 to 3 pixels past the far edge, so the box
            // also crosses each edge.
            for (int y = -16; y < surface.height() + 4; y += 2) {
                for (int x = -16; x < surface.width() + 4; ++x) {
                    const QPoint at(x, y);
                    const QRect box = shape.Box(at);
                    // Both images are refilled before each place, so only the one shape is
                    // compared.
                    drawn.fill(Qt::darkGray);
                    stamped.fill(Qt::darkGray);
                    {
                        QPainter painter(&drawn);
                        painter.translate(moved);
                        ElementCanvas canvas(painter);
                        shape.draw(canvas, at);
                    }
                    {
                        QPainter painter(&stamped);
                        painter.translate(moved);
                        ElementCanvas canvas(painter);
                        stamps.Paint(canvas, box, ShapeStamps::NameOf(&sameShape, 1),
                                     [&](ElementCanvas &target) { shape.draw(target, at); });
                    }
                    if (drawn != stamped)
                        QFAIL(qPrintable(QStringLiteral("%1 at %2, %3 in a surface moved by %4, %5 differs")
                                             .arg(QLatin1String(shape.what))
                                             .arg(x)
                                             .arg(y)
                                             .arg(moved.x())
                                             .arg(moved.y())));
                }
            }
            // All places share one name, so every place after the first was copied from the single
            // stamp drawn first.
            QCOMPARE(stamps.Count(), 1);   // one name: the places inside were all copied from one stamp
        }
    }
}

// In a window the shapes are stamped onto the window's backing store, where an element
// at the window's right edge crosses the surface's edge: the window shows what drawing
// gives.
void tst_ElementBase::stampedShapesInAWindowGiveTheDrawnPixels()
{
    QWidget stampedWindow;
    QWidget drawnWindow;
    ShapeRow *stamped = new ShapeRow(true, &stampedWindow);
    ShapeRow *drawn = new ShapeRow(false, &drawnWindow);
    for (QWidget *window : {&stampedWindow, &drawnWindow}) {
        // Both windows are 700 wide and each row is placed at x 530 with width 200, so 30 pixels
        // fall beyond the window's right edge.
        window->setFixedSize(700, 110);
        window->findChild<ShapeRow *>()->setGeometry(530, 7, 200, 100);   // beyond the right edge
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    QCOMPARE(ShownPicture(stampedWindow), ShownPicture(drawnWindow));
    // The stamped row really kept stamps, and the drawn row kept none.
    QVERIFY(stamped->Stamps() > 0);
    QCOMPARE(drawn->Stamps(), 0);
}

void tst_ElementBase::shapeStampsStayWithinTheirBudget()
{
    QImage surface(64, 64, QImage::Format_RGB32);
    QPainter painter(&surface);
    ElementCanvas canvas(painter);
    const QRect box(0, 0, 32, 32);
    // An RGB32 stamp of 32 x 32 takes 4 bytes per pixel. fit stamps with different names fill the
    // budget.
    const qsizetype bytesEach = qsizetype(32) * 32 * 4;
    const int fit = int(ShapeStamps::kBudgetBytes / bytesEach);
    ShapeStamps stamps;
    int drawn = 0;
    const auto draw = [&](ElementCanvas &target) {
        ++drawn;
        target.FillRect(0, 0, 32, 32);
    };
    for (int i = 0; i < fit; ++i)
        stamps.Paint(canvas, box, ShapeStamps::NameOf(&i, 1), draw);
    QCOMPARE(stamps.Count(), fit);
    QCOMPARE(stamps.Bytes(), fit * bytesEach);
    const int first = 0;
    // first has the value 0, the same as the first name, so it is copied and draw is not called
    // again.
    stamps.Paint(canvas, box, ShapeStamps::NameOf(&first, 1), draw);   // copied: not drawn again
    QCOMPARE(drawn, fit);
    const int over = fit;
    // One name past the budget empties the store and keeps only the new stamp.
    stamps.Paint(canvas, box, ShapeStamps::NameOf(&over, 1), draw);   // starts the store afresh
    QCOMPARE(stamps.Count(), 1);
    QCOMPARE(stamps.Bytes(), bytesEach);

    // Both paints of the 300 x 300 box call draw and keep nothing. With the one over-budget paint
    // that makes fit + 3 draws, and Count stays 1.
    const QRect huge(0, 0, 300, 300);   // larger than the whole budget: drawn, never kept
    stamps.Paint(canvas, huge, ShapeStamps::NameOf(&first, 1), draw);
    stamps.Paint(canvas, huge, ShapeStamps::NameOf(&first, 1), draw);
    QCOMPARE(drawn, fit + 3);
    QCOMPARE(stamps.Count(), 1);
}

void tst_ElementBase::canvasRectangleEdgesAreExclusive()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ElementCanvas canvas(painter);
        canvas.SetPen(clBlack, 1);
        canvas.SetBrush(clRed);
        // The corners are normalised to x 2..12 and y 5..15. The pen covers x 2..11 and y 5..14,
        // column 12 and row 15 stay white, and the inside is red.
        canvas.Rectangle(12, 15, 2, 5);   // corners in any order
    }
    QCOMPARE(image.pixelColor(2, 5), QColor(Qt::black));
    QCOMPARE(image.pixelColor(11, 14), QColor(Qt::black));
    QCOMPARE(image.pixelColor(12, 14), QColor(Qt::white));
    QCOMPARE(image.pixelColor(11, 15), QColor(Qt::white));
    QCOMPARE(image.pixelColor(5, 10), QColor(Qt::red));
}

void tst_ElementBase::canvasLineLeavesOutEndPoint()
{
    QImage image(20, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ElementCanvas canvas(painter);
        canvas.SetPen(clBlack, 1);
        canvas.MoveTo(2, 2);
        // LineTo moves the pen position to its end point but paints x 2..9 only, leaving pixel 10
        // white.
        canvas.LineTo(10, 2);
        QCOMPARE(canvas.PenPos(), QPoint(10, 2));
    }
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::black));
    QCOMPARE(image.pixelColor(9, 2), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10, 2), QColor(Qt::white));
}

QTEST_MAIN(tst_ElementBase)
#include "tst_elementbase.moc"
