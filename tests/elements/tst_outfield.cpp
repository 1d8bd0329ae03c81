// SPDX-License-Identifier: MIT
// The output field: number to text, text placement and rotation on rendered pixels,
// transparent mode, the repaint rule and the appearance file.
#include "common/colorvalues.h"
#include "common/formatfloat.h"
#include "common/inifile.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementfont.h"
#include "elements/core/elementpen.h"
#include "elements/plant/outfield.h"
#include "paintcounter.h"
#include "renderedelement.h"
#include "shownpicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace ColorValues;

namespace {
// Bounding box of the pixels of one colour.
QRect InkBox(const QImage &image, const QColor &ink)
{
    // A null QRect joined with a pixel rect gives that pixel rect, so the box grows one pixel at a
    // time. Pixels at (3, 4) and (7, 4) give QRect(3, 4, 5, 1). If no pixel matches, the result
    // stays null and isEmpty() is true.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == ink)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A field with a blue frame on white showing "8888" in black, big enough to measure.
void Prepare(TOutField &field)
{
    // The field must be 120 x 120 because the centring checks below measure against its middle,
    // (60, 60).
    field.resize(120, 120);
    field.GetPen()->SetColor(clBlue);
    field.GetFont()->SetSize(14);
    field.SetCaption(QStringLiteral("8888"));
}
}

// Each slot builds its own TOutField, so no state carries from one slot to the next. The slots
// that use a shown host widget count real paints; the others render off screen through
// RenderElement.
class tst_OutField : public QObject
{
    Q_OBJECT

private slots:
    void equalValueLeavesCaption();
    void formatAppliesFromNextValue();
    void blankSections_data();
    void blankSections();
    void textOrigin_data();
    void textOrigin();
    void textCentredOnBox();
    void quarterTurnKeepsCentre();
    void transparentDrawsTextOnly();
    void textIsWhatDrawTextDraws();
    void boldIsWeight600();
    void equalWritesDoNotRepaint();
    void newTextKeepsTheFrame();
    void saveConfigKeys();
    void loadConfigFromOtherField();
};

// A fresh field already holds the value 0, so writing 0 leaves a hand-set caption alone. A
// different value reformats the caption with the default "###0.0". Writing the same value again
// never reformats, even after the caption has been changed by hand.
void tst_OutField::equalValueLeavesCaption()
{
    TOutField field;
    field.SetCaption(QStringLiteral("given"));
    field.SetOutValue(0);
    QCOMPARE(field.GetCaption(), QStringLiteral("given"));
    field.SetOutValue(12.34);
    QCOMPARE(field.GetCaption(), FormatFloat(QStringLiteral("###0.0"), 12.34));
    field.SetCaption(QStringLiteral("changed"));
    field.SetOutValue(12.34);
    QCOMPARE(field.GetCaption(), QStringLiteral("changed"));
}

// Changing the format does not reformat the value already shown. Only the next value that differs
// from the stored one, here 298 after 297, is formatted with it.
void tst_OutField::formatAppliesFromNextValue()
{
    TOutField field;
    field.SetOutValue(297);
    const QString before = field.GetCaption();
    field.SetOutFormat(QStringLiteral("##0 т"));
    QCOMPARE(field.GetCaption(), before);
    field.SetOutValue(298);
    QCOMPARE(field.GetCaption(), QStringLiteral("298 т"));
}

// The format has three sections split by ';'. The second and third hold only spaces, so the zero
// and negative rows expect a blank caption, while the positive row keeps the " %" suffix of the
// first section.
void tst_OutField::blankSections_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("blank");
    QTest::newRow("zero") << 0.0 << true;
    QTest::newRow("negative") << -3.0 << true;
    QTest::newRow("positive") << 5.7 << false;
}

void tst_OutField::blankSections()
{
    QFETCH(double, value);
    QFETCH(bool, blank);
    TOutField field;
    field.SetOutFormat(QStringLiteral("##0.0 %; ;  "));
    // Writing 1 first makes the row's value a change even when it is 0, the value a fresh field
    // starts with. Otherwise the caption would not be reformatted.
    field.SetOutValue(1);
    field.SetOutValue(value);
    // The caption is trimmed because the blank sections still leave spaces behind.
    QCOMPARE(field.GetCaption().trimmed().isEmpty(), blank);
    if (!blank)
        QVERIFY(field.GetCaption().endsWith(QStringLiteral(" %")));
}

void tst_OutField::textOrigin_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("vAlign");
    // Alpha is in tenths of a degree, as the rotate(-alpha / 10.0) below shows. The box centre is
    // (59, 12.5). Unturned text starts half its size before that: (59 - 30, 12.5 - 7.5) = (29, 5).
    QTest::addColumn<QPoint>("origin");

    // Box 118x25, text 60x15.
    QTest::newRow("centre") << 0 << int(TOutField::nl_VAlignCenter) << QPoint(29, 5);
    QTest::newRow("top") << 0 << int(TOutField::nl_VAlignTop) << QPoint(29, 8);
    QTest::newRow("bottom") << 0 << int(TOutField::nl_VAlignBottom) << QPoint(29, 2);
    // At 90 degrees the text runs upward and its height lies along x. The origin is (59 - 7.5,
    // 12.5 + 30) = (51.5, 42.5), and the halves drop to give (51, 42).
    QTest::newRow("quarter turn") << 900 << int(TOutField::nl_VAlignCenter) << QPoint(51, 42);
    // At 180 degrees the text lies left of and above its origin, so the origin is (59 + 30, 12.5 +
    // 7.5) = (89, 20).
    QTest::newRow("half turn") << 1800 << int(TOutField::nl_VAlignCenter) << QPoint(89, 20);
}

void tst_OutField::textOrigin()
{
    QFETCH(int, alpha);
    QFETCH(int, vAlign);
    // QTEST fetches the "origin" column itself and compares it with the static TextOrigin result;
    // no field is needed.
    QTEST(TOutField::TextOrigin(QSize(118, 25), QSize(60, 15), alpha, TOutField::TNordLineVAlign(vAlign)), "origin");
}

// The gray backdrop must not show anywhere the field paints. The corners read the blue pen, (5, 5)
// reads the white brush, and the black ink of "8888" is wider than tall and centred near (60, 60).
void tst_OutField::textCentredOnBox()
{
    TOutField field;
    Prepare(field);
    const QImage image = RenderElement(&field, Qt::gray);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::blue));   // frame
    QCOMPARE(image.pixelColor(119, 119), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));   // background
    const QRect ink = InkBox(image, Qt::black);
    QVERIFY(ink.width() > ink.height());
    QVERIFY2(qAbs(ink.center().x() - 60) <= 2, qPrintable(QString::number(ink.center().x())));
    QVERIFY2(qAbs(ink.center().y() - 60) <= 4, qPrintable(QString::number(ink.center().y())));
}

// Both fields are prepared the same way, so only the 900 turn differs. The turned ink must swap
// its width and height within a pixel and keep its centre within 4 pixels of the flat one.
void tst_OutField::quarterTurnKeepsCentre()
{
    TOutField plain;
    Prepare(plain);
    TOutField turned;
    Prepare(turned);
    turned.SetAlpha(900);
    const QRect flat = InkBox(RenderElement(&plain, Qt::gray), Qt::black);
    const QRect up = InkBox(RenderElement(&turned, Qt::gray), Qt::black);
    QVERIFY(up.height() > up.width());
    QVERIFY(qAbs(up.height() - flat.width()) <= 1);
    QVERIFY(qAbs(up.center().x() - flat.center().x()) <= 4);
    QVERIFY(qAbs(up.center().y() - flat.center().y()) <= 4);
}

// The green backdrop shows at the corner and at (5, 5), so a transparent field draws neither frame
// nor background. The text is still drawn.
void tst_OutField::transparentDrawsTextOnly()
{
    TOutField field;
    Prepare(field);
    field.SetTransparent(true);
    const QImage image = RenderElement(&field, Qt::green);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::green));
    QVERIFY(!InkBox(image, Qt::black).isEmpty());
    // A second paint without any change draws the text again.
    QVERIFY(!InkBox(RenderElement(&field, Qt::green), Qt::black).isEmpty());
}

// The field keeps its texts laid out between paints; what it shows must stay what
// QPainter::drawText draws there, through new values, the dash, a new font and turns.
void tst_OutField::textIsWhatDrawTextDraws()
{
    // The field is made transparent so the reference image needs only the green fill and the text.
    // Any difference in the comparison then comes from the text alone.
    TOutField field;
    Prepare(field);
    field.SetTransparent(true);
    field.GetFont()->SetStyle(ElementFont::fsBold);
    // Each case sets the caption, whether the field is live, the font size and the turn. The
    // sequence returns to earlier captions and sizes to check that stored layouts are not reused
    // stale.
    struct Case {
        QString caption;
        bool live;
        int size;
        int alpha;
    };
    const Case cases[] = {{QStringLiteral("1480 кг/м3"), true, 14, 0},   {QStringLiteral("78 %"), true, 14, 0},
                          {QStringLiteral("1480 кг/м3"), true, 14, 0},   {QStringLiteral("78 %"), false, 14, 0},
                          {QStringLiteral("78 %"), true, 20, 0},         {QStringLiteral("-273.5"), true, 20, 900},
                          {QStringLiteral("1480 кг/м3"), true, 11, 450}, {QStringLiteral("78 %"), true, 11, 0}};
    for (const Case &c : cases) {
        field.SetCaption(c.caption);
        field.SetLive(c.live);
        field.GetFont()->SetSize(c.size);
        field.SetAlpha(c.alpha);
        // TextFont, ShownText and ShownColor give what the field itself will draw. ShownText
        // differs from the caption when the field is not live.
        const QFont font = field.TextFont();
        const QFontMetrics metrics(font);
        const QString text = field.ShownText();
        // The reference must be the field's own size, because TextOrigin centres on that size.
        QImage expected(field.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::green);
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(ToQColor(field.ShownColor()));
        // Translating before rotating makes the turn happen about the text origin, just as in the
        // textOrigin rows.
        painter.translate(TOutField::TextOrigin(field.size(), QSize(metrics.horizontalAdvance(text), metrics.height()),
                                                c.alpha, TOutField::nl_VAlignCenter));
        painter.rotate(-c.alpha / 10.0);
        // drawText takes a baseline point, so moving down by the ascent puts the top of the text
        // line at the origin.
        painter.drawText(QPoint(0, metrics.ascent()), text);
        painter.end();
        // Both images are converted to RGB32 so the comparison ignores their alpha.
        QCOMPARE(RenderElement(&field, Qt::green).convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }
}

// The bold style maps to a weight of 600, which is checked as a number, and the italic flag is
// carried into the same QFont.
void tst_OutField::boldIsWeight600()
{
    TOutField field;
    QCOMPARE(field.TextFont().weight(), QFont::Normal);
    field.GetFont()->SetStyle(ElementFont::fsBold | ElementFont::fsItalic);
    QCOMPARE(int(field.TextFont().weight()), 600);
    QVERIFY(field.TextFont().italic());
}

// The field must be shown inside a host window so real paint events happen and can be counted.
void tst_OutField::equalWritesDoNotRepaint()
{
    QWidget host;
    host.resize(200, 100);
    auto *field = new TOutField(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // After Settle, each Flush result is compared with the number of paints the writes since the
    // previous check should cause.
    PaintCounter paints(field);
    paints.Settle();

    // Each of these writes the value a fresh field already holds. The expected count of 0 confirms
    // that an equal write neither repaints nor marks the field dirty.
    field->SetOutValue(0);
    field->SetOutFormat(QStringLiteral("###0.0"));
    field->SetAlpha(0);
    field->SetTransparent(false);
    field->SetVAlign(TOutField::nl_VAlignCenter);
    field->GetPen()->SetWidth(1);
    QCOMPARE(paints.Flush(), 0);
    QVERIFY(!field->IsDirty());

    // Going from 0 to 1 changes the caption, so exactly one paint follows.
    field->SetOutValue(1);
    QCOMPARE(paints.Flush(), 1);
    // The repaint rule goes by the formatted text, not the number: 1.04 formats to the same "1.0"
    // as 1.
    field->SetOutValue(1.04);   // still "1.0"
    QCOMPARE(paints.Flush(), 0);
    // 1.06 rounds to "1.1", a new text, so it repaints.
    field->SetOutValue(1.06);
    QCOMPARE(field->GetCaption(), FormatFloat(QStringLiteral("###0.0"), 1.06));
    QCOMPARE(paints.Flush(), 1);
    // A brush colour change is not a text change but still costs one repaint.
    field->GetBrush()->SetColor(clYellow);
    QCOMPARE(paints.Flush(), 1);
}

// A new value, and the dash of a field that is not live, redraw only the text over the
// kept frame: the window shows what a field drawn afresh with that text shows.
void tst_OutField::newTextKeepsTheFrame()
{
    // The host has the field's size, so the grabbed window holds exactly the field's pixels, which
    // are compared with a freshly rendered field.
    QWidget host;
    host.resize(120, 120);
    auto *field = new TOutField(&host);
    Prepare(*field);
    field->GetBrush()->SetColor(clYellow);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    PaintCounter paints(field);
    paints.Settle();
    // The fresh field gets the same preparation and brush as the shown one and only the given
    // caption and live flag. A match means the partial redraw left nothing a full draw would not
    // show.
    const auto showsAFreshField = [&](const QString &caption, bool live) {
        TOutField fresh;
        Prepare(fresh);
        fresh.GetBrush()->SetColor(clYellow);
        fresh.SetCaption(caption);
        fresh.SetLive(live);
        return ShownPicture(host) == RenderElement(&fresh).convertToFormat(QImage::Format_RGB32);
    };

    field->SetOutValue(1);
    // The field is not dirty after a value write, yet one paint happens: the new text is redrawn
    // over the frame and background already kept.
    QVERIFY(!field->IsDirty());
    QCOMPARE(paints.Flush(), 1);
    QVERIFY(showsAFreshField(field->GetCaption(), true));
    field->SetOutValue(-273.5);   // wider than the text before: no trace of it remains
    QCOMPARE(paints.Flush(), 1);
    QVERIFY(showsAFreshField(field->GetCaption(), true));
    // Turning live off swaps the text for the dash. This is again a text-only redraw, with one
    // paint and no dirty flag.
    field->SetLive(false);
    QVERIFY(!field->IsDirty());
    QCOMPARE(paints.Flush(), 1);
    QVERIFY(showsAFreshField(field->GetCaption(), false));
    field->SetLive(true);
    QCOMPARE(paints.Flush(), 1);
    QVERIFY(showsAFreshField(field->GetCaption(), true));
}

// The section is named after the object name. The key order is part of the check: the pen keys,
// then size, colour and name of the font, then the format, then the brush. The Cyrillic format
// must come back unchanged.
void tst_OutField::saveConfigKeys()
{
    QTemporaryDir dir;
    TOutField field;
    field.setObjectName(QStringLiteral("OutField_PLS"));
    field.SetConfigName(dir.filePath(QStringLiteral("FormMnemo.INI")));
    field.SetOutFormat(QStringLiteral("###0 кг/м3"));
    QVERIFY(field.SaveConfig());
    const IniFile ini(field.GetConfigName());
    QCOMPARE(ini.ReadSection(QStringLiteral("OutField_PLS")),
             QStringList(
                 {"PenWidth", "PenColor", "PenStyle", "FontSize", "FontColor", "FontName", "OutFormat", "BrushColor"}));
    QCOMPARE(ini.ReadString(QStringLiteral("OutField_PLS"), QStringLiteral("OutFormat"), {}),
             QStringLiteral("###0 кг/м3"));
}

// The model writes its look under its own name into the same file the second field will read.
void tst_OutField::loadConfigFromOtherField()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FormMnemo.INI"));
    TOutField model;
    model.setObjectName(QStringLiteral("TestOutField"));
    model.SetConfigName(path);
    model.GetPen()->SetWidth(3);
    model.GetPen()->SetColor(clGray);
    model.GetFont()->SetName(QStringLiteral("Courier New"));
    model.GetBrush()->SetColor(clCream);
    model.SetOutFormat(QStringLiteral("##0 т"));
    QVERIFY(model.SaveConfig());

    TOutField field;
    field.setObjectName(QStringLiteral("OutField_TNK"));
    field.SetConfigName(path);
    // An empty section name reads the field's own section. That section is absent, yet LoadConfig
    // still succeeds and leaves the pen width at its default of 1.
    QVERIFY(field.LoadConfig(QString()));   // own section: not there
    QCOMPARE(field.GetPen()->GetWidth(), 1);
    // Naming another section copies its pen, font and brush. The OutFormat stored there is not
    // taken, so the field keeps "###0.0".
    QVERIFY(field.LoadConfig(QStringLiteral("TestOutField")));
    QCOMPARE(field.GetPen()->GetWidth(), 3);
    QCOMPARE(field.GetPen()->GetColor(), clGray);
    QCOMPARE(field.GetFont()->GetName(), QStringLiteral("Courier New"));
    QCOMPARE(field.GetBrush()->GetColor(), clCream);
    QCOMPARE(field.GetOutFormat(), QStringLiteral("###0.0"));   // the format stays
}

// QTEST_MAIN supplies main; the moc include is needed because the test class is declared in this
// .cpp.
QTEST_MAIN(tst_OutField)
#include "tst_outfield.moc"
