// SPDX-License-Identifier: MIT
// Layouts: elements created by class name and nested in their parents, properties in
// declared order, owned objects and references, clear errors; and the group colours
// given by exact class name.
#include "common/colorvalues.h"
#include "elements/core/elementregistry.h"
#include "elements/core/elementstrings.h"
#include "elements/core/layoutloader.h"
#include "elements/plant/actionlabel.h"
#include "elements/plant/actionpanel.h"
#include "elements/plant/arrow.h"
#include "elements/plant/basicelements.h"
#include "elements/plant/label.h"
#include "elements/plant/outfield.h"
#include "elements/plant/panel.h"
#include "elements/plant/valve.h"
#include "elements/plant/watermeo.h"

#include <QTest>

using namespace ColorValues;

namespace {
// Resource path of the sample layout that several tests load; they expect 22 elements in it and
// look up particular elements by name.
const QString kSample = QStringLiteral(":/layouts/sample_elements.json");

// Builds layout text holding a single TArrow named Arrow1, with the given fields appended after
// its Name, so the fields must begin with a comma: OneElement(", \"Angle\": 1") gives {"Elements":
// [{"Class": "TArrow", "Name": "Arrow1", "Angle": 1}]}.
QByteArray OneElement(const QByteArray &fields)
{
    return "{\"Elements\": [{\"Class\": \"TArrow\", \"Name\": \"Arrow1\"" + fields + "}]}";
}
}

class tst_LayoutLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sampleClassesAndPositions();
    void samplePropertyValues();
    void sampleChainsAndNesting();
    void panelsCoverGraphicSiblings();
    void declaredOrderNotKeyOrder();
    void windowPropertiesAndValueForms();
    void errors_data();
    void errors();
    void missingFile();

    void groupColourByExactClass();
};

void tst_LayoutLoader::initTestCase()
{
    // Runs once before every test function, so the loader can create the basic element classes
    // from their class names.
    RegisterBasicElements();
}

void tst_LayoutLoader::sampleClassesAndPositions()
{
    QWidget window;
    LayoutLoader loader;
    QVERIFY2(loader.Load(kSample, &window), qPrintable(loader.ErrorString()));
    // The number of elements the loader reports for the sample file.
    QCOMPARE(loader.Elements().size(), 22);

    // A few sample elements with their exact class and geometry; ActionLabelNS sits at (10, 10)
    // because it is a child of Panel1, and a widget's geometry is relative to its parent.
    const struct
    {
        const char *name;
        const char *className;
        QRect rect;
    } expected[] = {
        {"Arrow2", "TArrow", QRect(139, 59, 20, 100)},
        {"ValveNS", "TValve", QRect(275, 60, 37, 33)},
        {"WaterMEO_VODA1", "TWaterMEO", QRect(340, 50, 48, 103)},
        {"OutField_PLS", "TOutField", QRect(20, 200, 118, 25)},
        {"Panel1", "TPanel", QRect(20, 270, 250, 110)},
        {"ActionLabelNS", "TActionLabel", QRect(10, 10, 60, 22)},
        {"ActionPanel1", "TActionPanel", QRect(290, 290, 160, 60)},
    };
    for (const auto &e : expected) {
        // findChild searches recursively, so nested elements such as ActionLabelNS are found as
        // well.
        auto *widget = window.findChild<QWidget *>(QString::fromLatin1(e.name));
        QVERIFY2(widget, e.name);
        // Compares the exact meta-object class name, so an element created as a subclass or base
        // class would fail here.
        QCOMPARE(widget->metaObject()->className(), e.className);
        QCOMPARE(widget->geometry(), e.rect);
        // The window is never shown, so isVisible would be false for everything; isHidden is true
        // only after an explicit hide, which loading must not cause.
        QVERIFY(!widget->isHidden());
    }
}

void tst_LayoutLoader::samplePropertyValues()
{
    QWidget window;
    LayoutLoader loader;
    QVERIFY(loader.Load(kSample, &window));

    auto *valve = window.findChild<TValve *>(QStringLiteral("ValveNS"));
    QVERIFY(valve->GetVertMode());
    // Pen and Brush are owned sub-objects whose own properties are set from nested objects in the
    // layout.
    QCOMPARE(valve->GetPen()->GetColor(), clWhite);
    QCOMPARE(valve->GetPen()->GetWidth(), 2);
    QCOMPARE(valve->GetBrush()->GetColor(), clLime);
    QCOMPARE(valve->GetTag(), 200);

    auto *field = window.findChild<TOutField *>(QStringLiteral("OutField_CLEAR"));
    QVERIFY(field->GetTransparent());
    QCOMPARE(field->GetVAlign(), TOutField::nl_VAlignTop);
    QCOMPARE(field->GetFont()->GetColor(), clYellow);

    auto *tnk = window.findChild<TOutField *>(QStringLiteral("OutField_TNK"));
    QCOMPARE(tnk->GetCursor(), Qt::PointingHandCursor);
    // The hint text is compared verbatim, so Cyrillic text must come through the JSON reading
    // unchanged.
    QCOMPARE(tnk->GetHint(), QStringLiteral("Нажмите для корректировки задания"));

    auto *label = window.findChild<TLabel *>(QStringLiteral("LabelItem"));
    // A font style given in the layout may combine several flags.
    QCOMPARE(label->GetFont()->GetStyle(), ElementFont::fsBold | ElementFont::fsItalic);
    QCOMPARE(label->GetLayout(), TLabel::tlCenter);
    QCOMPARE(label->GetColor(), clMaroon);

    auto *meo = window.findChild<TWaterMEO *>(QStringLiteral("WaterMEO_INV"));
    QCOMPARE(meo->GetScaleStep(), 20.0);
    QVERIFY(meo->GetInvertScale());
}

void tst_LayoutLoader::sampleChainsAndNesting()
{
    QWidget window;
    LayoutLoader loader;
    QVERIFY(loader.Load(kSample, &window));
    auto *arrow1 = window.findChild<TArrow *>(QStringLiteral("Arrow1"));
    auto *arrow2 = window.findChild<TArrow *>(QStringLiteral("Arrow2"));
    auto *arrow3 = window.findChild<TArrow *>(QStringLiteral("Arrow3"));
    // NextArrow references are resolved to the named widgets, and an arrow without one keeps a
    // null pointer, which ends the chain.
    QCOMPARE(arrow1->GetNextArrow(), arrow2);
    QCOMPARE(arrow2->GetNextArrow(), arrow3);
    QCOMPARE(arrow3->GetNextArrow(), nullptr);
    QVERIFY(arrow1->GetBubbleSource());

    auto *panel = window.findChild<TPanel *>(QStringLiteral("Panel1"));
    auto *inner = window.findChild<TArrow *>(QStringLiteral("ArrowInPanel"));
    QCOMPARE(inner->parentWidget(), panel);
    // A string-list property keeps the order of its entries.
    QCOMPARE(inner->GetBubbleList()->GetLines(), QStringList({"20", "60", "100"}));
    QCOMPARE(window.findChild<QWidget *>(QStringLiteral("ActionLabelNS"))->parentWidget(), panel);
}

void tst_LayoutLoader::panelsCoverGraphicSiblings()
{
    QWidget window;
    LayoutLoader loader;
    // The second argument is the file name used as the prefix of error messages; no file is read.
    QVERIFY(loader.LoadFromText(
        R"({"Elements": [
            {"Class": "TPanel", "Name": "Panel1"},
            {"Class": "TArrow", "Name": "Arrow1"},
            {"Class": "TOutField", "Name": "OutField1"},
            {"Class": "TLabel", "Name": "Label1"}]})",
        QStringLiteral("stack.json"), &window));
    // For widgets, the order of children() is the stacking order, and later children are painted
    // on top.
    const QObjectList order = window.children();
    // indexOf returns -1 for an object that is missing, which would make the comparisons below
    // unreliable.
    const auto index = [&](const char *name) {
        return order.indexOf(window.findChild<QObject *>(QString::fromLatin1(name)));
    };
    // Arrow1 and Label1 are declared after Panel1 yet end up beneath it, so panels are raised
    // above these graphic siblings.
    QVERIFY(index("Arrow1") < index("Panel1"));
    QVERIFY(index("Label1") < index("Panel1"));
    // OutField1 stays above the panel, so not every class is covered by it.
    QVERIFY(index("Panel1") < index("OutField1"));
}

void tst_LayoutLoader::declaredOrderNotKeyOrder()
{
    QWidget window;
    LayoutLoader loader;
    // The value comes before its format in the file; the format still applies first.
    QVERIFY(loader.LoadFromText(
        R"({"Elements": [{"Class": "TOutField", "Name": "F", "OutValue": 12, "OutFormat": "##0 т"}]})",
        QStringLiteral("order.json"), &window));
    // With the format applied first, the value 12 under "##0 т" becomes "12 т".
    QCOMPARE(window.findChild<TOutField *>(QStringLiteral("F"))->GetCaption(), QStringLiteral("12 т"));
}

void tst_LayoutLoader::windowPropertiesAndValueForms()
{
    QWidget window;
    LayoutLoader loader;
    // Top-level Properties are written to the window itself; colours are accepted both as a hex
    // string and as a decimal integer.
    QVERIFY2(loader.LoadFromText(
                 R"({"Properties": {"windowTitle": "Мнемосхема"},
            "Elements": [{"Class": "TArrow", "Name": "A", "Color": "0x00FF00", "BubbleColor": 65535,
                          "Visible": false}]})",
                 QStringLiteral("forms.json"), &window),
             qPrintable(loader.ErrorString()));
    QCOMPARE(window.windowTitle(), QStringLiteral("Мнемосхема"));
    auto *arrow = window.findChild<TArrow *>(QStringLiteral("A"));
    // The test expects the string "0x00FF00" and the integer 65535 to give the same values as the
    // named constants.
    QCOMPARE(arrow->GetColor(), clLime);
    QCOMPARE(arrow->GetBubbleColor(), clYellow);
    QVERIFY(!arrow->GetVisible());
}

void tst_LayoutLoader::errors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown class") << QByteArray(R"({"Elements": [{"Class": "TNoSuch", "Name": "X1"}]})")
                                   << QStringLiteral(
                                          "bad.json: element \"X1\" (TNoSuch) names an unknown class \"TNoSuch\"");
    QTest::newRow("unknown property") << OneElement(
        R"(, "Colour": 255)") << QStringLiteral("bad.json: element \"Arrow1\" (TArrow) has no property \"Colour\"");
    // A fault inside a nested object names its path, here ".Pen", after the element.
    QTest::newRow("unknown nested property")
        << QByteArray(R"({"Elements": [{"Class": "TValve", "Name": "V", "Pen": {"Colr": 1}}]})")
        << QStringLiteral("bad.json: element \"V\" (TValve).Pen has no property \"Colr\"");
    QTest::newRow("unknown reference")
        << OneElement(R"(, "NextArrow": "Arrow99")")
        << QStringLiteral("bad.json: element \"Arrow1\" (TArrow) refers to \"Arrow99\", which is not in the layout");
    // V is declared after A, so references are checked against the whole layout; a target of the
    // wrong class is reported as an unacceptable value, not as a missing name.
    QTest::newRow("reference of a wrong class")
        << QByteArray(R"({"Elements": [{"Class": "TArrow", "Name": "A", "NextArrow": "V"},
                                       {"Class": "TValve", "Name": "V"}]})")
        << QStringLiteral("bad.json: element \"A\" (TArrow) cannot take \"V\" as its property \"NextArrow\"");
    QTest::newRow("wrong type")
        << OneElement(R"(, "Angle": "steep")")
        << QStringLiteral("bad.json: element \"Arrow1\" (TArrow) cannot take \"steep\" as its property \"Angle\"");
    // A fractional number for an integer property is rejected rather than truncated.
    QTest::newRow("fractional integer")
        << OneElement(R"(, "ArrowWidth": 2.5)")
        << QStringLiteral("bad.json: element \"Arrow1\" (TArrow) cannot take 2.5 as its property \"ArrowWidth\"");
    QTest::newRow("unknown enumeration")
        << QByteArray(R"({"Elements": [{"Class": "TOutField", "Name": "F", "VAlign": "middle"}]})")
        << QStringLiteral("bad.json: element \"F\" (TOutField) cannot take \"middle\" as its property \"VAlign\"");
    QTest::newRow("read-only")
        << QByteArray(R"({"Elements": [{"Class": "TWaterMEO", "Name": "M", "MeoLength": 3}]})")
        << QStringLiteral("bad.json: element \"M\" (TWaterMEO) cannot write the read-only property \"MeoLength\"");
    // The second element with a name already in use is the one reported, with its own class.
    QTest::newRow("repeated name") << QByteArray(
        R"({"Elements": [{"Class": "TArrow", "Name": "A"}, {"Class": "TLabel", "Name": "A"}]})")
                                   << QStringLiteral("bad.json: element \"A\" (TLabel) repeats a name already in use");
    // A missing Name is shown as an empty quoted name.
    QTest::newRow("no name") << QByteArray(R"({"Elements": [{"Class": "TArrow"}]})")
                             << QStringLiteral("bad.json: element \"\" (TArrow) has no Name");
    QTest::newRow("unknown top-level key")
        << QByteArray(R"({"Elemnts": []})") << QStringLiteral("bad.json: unknown top-level key \"Elemnts\"");
    // Truncated JSON fails before any element is looked at.
    QTest::newRow("not JSON") << QByteArray("{\"Elements\": [") << QStringLiteral("bad.json: is not a JSON layout");
}

void tst_LayoutLoader::errors()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);

    QWidget window;
    LayoutLoader loader;
    // Every row uses the file name "bad.json", which supplies the message prefix.
    QVERIFY(!loader.LoadFromText(text, QStringLiteral("bad.json"), &window));
    // startsWith lets the message carry more detail after the expected text.
    QVERIFY2(loader.ErrorString().startsWith(message), qPrintable(loader.ErrorString()));
    // A failed load must leave no widgets behind, not even those created before the faulty entry.
    QVERIFY(window.findChildren<QWidget *>().isEmpty());
    QVERIFY(loader.Elements().isEmpty());
}

void tst_LayoutLoader::missingFile()
{
    QWidget window;
    LayoutLoader loader;
    // A missing resource file fails with the path as prefix, followed by "cannot be read".
    QVERIFY(!loader.Load(QStringLiteral(":/layouts/none.json"), &window));
    QVERIFY(loader.ErrorString().startsWith(QStringLiteral(":/layouts/none.json: cannot be read")));
}

void tst_LayoutLoader::groupColourByExactClass()
{
    QWidget window;
    LayoutLoader loader;
    QVERIFY(loader.Load(kSample, &window));

    // Collects every object for which ApplyGroupColor reports that nothing was coloured.
    QList<QObject *> untouched;
    // findChildren walks all descendants, including nested elements and any non-widget objects,
    // and each one is passed to ApplyGroupColor.
    for (QObject *object : window.findChildren<QObject *>()) {
        if (!ElementRegistry::ApplyGroupColor(object, clFuchsia))
            untouched << object;
    }
    // The property that takes the group colour depends on the class: Color, the pen colour, the
    // font colour, or both pen and brush colours for a valve.
    QCOMPARE(window.findChild<TArrow *>(QStringLiteral("Arrow4"))->GetColor(), clFuchsia);
    QCOMPARE(window.findChild<TOutField *>(QStringLiteral("OutField_PLS"))->GetPen()->GetColor(), clFuchsia);
    QCOMPARE(window.findChild<TLabel *>(QStringLiteral("LabelPipe"))->GetFont()->GetColor(), clFuchsia);
    QCOMPARE(window.findChild<TPanel *>(QStringLiteral("Panel1"))->GetColor(), clFuchsia);
    QCOMPARE(window.findChild<TActionPanel *>(QStringLiteral("ActionPanel1"))->GetColor(), clFuchsia);
    auto *valve = window.findChild<TValve *>(QStringLiteral("ValveKS"));
    QCOMPARE(valve->GetPen()->GetColor(), clFuchsia);
    QCOMPARE(valve->GetBrush()->GetColor(), clFuchsia);

    // Derived or unlisted classes keep their colours.
    auto *actionLabel = window.findChild<TActionLabel *>(QStringLiteral("ActionLabelNS"));
    // ActionLabelNS is also a child of Panel1, so colouring the panel must not reach it.
    QVERIFY(untouched.contains(actionLabel));
    QCOMPARE(actionLabel->GetFont()->GetColor(), clWhite);
    // TWaterMEO is expected to be left alone by the group colour.
    QVERIFY(untouched.contains(window.findChild<TWaterMEO *>(QStringLiteral("WaterMEO_DSUS"))));
}

QTEST_MAIN(tst_LayoutLoader)
#include "tst_layoutloader.moc"
