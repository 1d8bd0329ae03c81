// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/inifile.h"
#include "common/messageboxes.h"
#include "elements/plant/poligon.h"
#include "renderedelement.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Pixels inside the shape read the yellow brush and pixels outside read the white render backdrop.
const QColor kYellow = ToQColor(ColorValues::clYellow);
const QColor kWhite = Qt::white;
// Points are written as "x; y". The last one has no space after the semicolon, so both spellings
// must parse.
const QStringList kTrapezium = {QStringLiteral("0; 0"), QStringLiteral("99; 10"), QStringLiteral("99; 90"),
                                QStringLiteral("0;99")};
}

class tst_Poligon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultTriangle();
    void mirroredPointsLandOnTheOtherSide();
    void twoLinesDrawNothingUntilAThirdReturns();
    void badListKeepsShapeAndTellsOnce_data();
    void badListKeepsShapeAndTellsOnce();
    void saveConfigLeavesPointsOut();

private:
    // Holds one "caption|text" entry for each message box the element asks for, so tests can count
    // the messages.
    QStringList m_messages;
};

// Runs before every slot: it clears the record and installs a handler that logs each message and
// answers Ok without showing a dialog.
void tst_Poligon::init()
{
    m_messages.clear();
    MessageBoxes::SetHandler([this](const MessageRequest &request) {
        m_messages << request.caption + QLatin1Char('|') + request.text;
        return QMessageBox::Ok;
    });
}

// Runs after every slot and installs an empty handler, so the logging lambda is dropped while the
// slot's object state is still valid.
void tst_Poligon::cleanup()
{
    MessageBoxes::SetHandler({});
}

// The default shape is a triangle with its apex at the top middle, filling the 100 x 100 box. (50,
// 60) is inside it and (10, 20) is outside.
void tst_Poligon::defaultTriangle()
{
    TPoligon poligon;
    QCOMPARE(poligon.size(), QSize(100, 100));
    QCOMPARE(poligon.Outline(), QPolygon({QPoint(50, 0), QPoint(0, 100), QPoint(100, 100)}));
    const QImage image = RenderElement(&poligon);
    QCOMPARE(image.pixelColor(50, 60), kYellow);
    QCOMPARE(image.pixelColor(10, 20), kWhite);
}

// The right side only starts at y 10, so (97, 3) is outside the trapezium while (2, 3) on the full
// left side is inside.
void tst_Poligon::mirroredPointsLandOnTheOtherSide()
{
    TPoligon poligon;
    poligon.GetPointList()->SetLines(kTrapezium);
    // Narrow side (99; 10 .. 99; 90) on the right: its corner rows are outside there.
    QCOMPARE(RenderElement(&poligon).pixelColor(97, 3), kWhite);
    QCOMPARE(RenderElement(&poligon).pixelColor(2, 3), kYellow);
    // Flipping mirrors x across the width, so the point at x 0 moves to x 100 and the inside and
    // outside pixels swap sides.
    poligon.SetXFlip(true);
    QCOMPARE(poligon.Outline().first(), QPoint(100, 0));
    QCOMPARE(RenderElement(&poligon).pixelColor(2, 3), kWhite);
    QCOMPARE(RenderElement(&poligon).pixelColor(97, 3), kYellow);
}

// Two points enclose no area, so nothing is filled. Adding (99; 90) makes a triangle that contains
// (80, 40): at x 80 its edges run from about y 8 to y 73. Fewer than three points raises no
// message.
void tst_Poligon::twoLinesDrawNothingUntilAThirdReturns()
{
    TPoligon poligon;
    poligon.GetPointList()->SetLines(kTrapezium.mid(0, 2));
    QCOMPARE(RenderElement(&poligon).pixelColor(80, 40), kWhite);
    poligon.GetPointList()->Append(kTrapezium.at(2));
    QCOMPARE(RenderElement(&poligon).pixelColor(80, 40), kYellow);
    QVERIFY(m_messages.isEmpty());
}

// Each bad list must bring exactly one message and leave the earlier outline in place.
void tst_Poligon::badListKeepsShapeAndTellsOnce_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");

    const QString badPoints = QStringLiteral("Ошибка|Правильно указываете координаты точек.\n\r");
    QTest::newRow("no semicolon") << QStringList(
        {QStringLiteral("1; 1"), QStringLiteral("5 5"), QStringLiteral("9; 9")})
                                  << badPoints;
    QTest::newRow("semicolon first") << QStringList(
        {QStringLiteral("1; 1"), QStringLiteral(";5"), QStringLiteral("9; 9")})
                                     << badPoints;
    QTest::newRow("not a number") << QStringList(
        {QStringLiteral("1; 1"), QStringLiteral("x; 5"), QStringLiteral("9; 9")})
                                  << badPoints;
    QStringList many;
    // The 101 entries are all well formed, with x cycling through 0..99 and y 50, so the count
    // alone is what gets rejected.
    for (int i = 0; i < 101; ++i)
        many << QStringLiteral("%1; 50").arg(i % 100);
    QTest::newRow("101 points") << many << QStringLiteral("Ошибка|Слишком большое количество точек!");
}

void tst_Poligon::badListKeepsShapeAndTellsOnce()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, message);

    TPoligon poligon;
    poligon.GetPointList()->SetLines(kTrapezium);
    const QPolygon before = poligon.Outline();
    poligon.GetPointList()->SetLines(lines);
    // The whole list is rejected with one message, not one message per bad line.
    QCOMPARE(m_messages, QStringList({message}));
    QCOMPARE(poligon.Outline(), before);
}

// The saved section holds only the pen and brush keys; the point list is not written.
void tst_Poligon::saveConfigLeavesPointsOut()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Colors.INI"));
    TPoligon poligon;
    poligon.setObjectName(QStringLiteral("Poligon1"));
    poligon.SetConfigName(file);
    poligon.GetPointList()->SetLines(kTrapezium);
    QVERIFY(poligon.SaveConfig());
    QCOMPARE(IniFile(file).ReadSection(QStringLiteral("Poligon1")),
             QStringList({QStringLiteral("PenWidth"), QStringLiteral("PenColor"), QStringLiteral("PenStyle"),
                          QStringLiteral("BrushColor")}));
}

QTEST_MAIN(tst_Poligon)
#include "tst_poligon.moc"
