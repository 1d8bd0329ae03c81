// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/messageboxes.h"
#include "elements/core/elementregistry.h"
#include "elements/core/layoutloader.h"
#include "elements/plant/flake.h"
#include "elements/plant/machineelements.h"
#include "elements/plant/poligon.h"
#include "elements/plant/pump.h"
#include "elementsamples.h"

#include <QLabel>
#include <QtTest>

using namespace ElementSamples;

namespace {
// The ten class names that RegisterMachineElements must make creatable by name.
const QStringList kClasses = {QStringLiteral("TPump"),        QStringLiteral("TPoligon"),  QStringLiteral("TEBM"),
                              QStringLiteral("TColumnMixer"), QStringLiteral("TAniTrans"), QStringLiteral("TFlake"),
                              QStringLiteral("TGFlake"),      QStringLiteral("TSkat"),     QStringLiteral("TPandus"),
                              QStringLiteral("TWaterCircle")};

// The name of the class's mirror property, or empty when it has none.
QByteArray MirrorProperty(const QWidget *element)
{
    // XFlip is tried before VertFlip, and the first property that exists is returned.
    for (const char *name : {"XFlip", "VertFlip"}) {
        if (element->metaObject()->indexOfProperty(name) >= 0)
            return name;
    }
    // An empty result makes the gallery skip the mirrored variant for that class.
    return {};
}

// White text sized to fit it, so it can be read on the black sheet and its width and height can be
// used for placement.
QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // Without adjustSize the label's size would not yet match its text, and the gallery's
    // positions would be off.
    label->adjustSize();
    return label;
}
}

class tst_MachineElements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registeredByClassName();
    void groupColourTargets_data();
    void groupColourTargets();
    void layoutSetsProperties();
    void gallery();
};

void tst_MachineElements::initTestCase()
{
    RegisterMachineElements();
    // Any message request raised while the tests run is answered with Ok by this handler.
    MessageBoxes::SetHandler([](const MessageRequest &) { return QMessageBox::Ok; });
}

void tst_MachineElements::registeredByClassName()
{
    for (const QString &className : kClasses) {
        QVERIFY2(ElementRegistry::Contains(className), qPrintable(className));
        // Created with no parent, so the unique_ptr owns the element and deletes it at the end of
        // each pass of the loop.
        std::unique_ptr<QWidget> element(ElementRegistry::Create(className, nullptr));
        QVERIFY(element);
        QCOMPARE(QString::fromLatin1(element->metaObject()->className()), className);
    }
}

void tst_MachineElements::groupColourTargets_data()
{
    QTest::addColumn<QString>("className");
    // target is a property path; "Obj.Prop" means reading the object-valued property Obj and then
    // its Prop, and an empty path means the class has nothing to colour.
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("pump") << QStringLiteral("TPump") << QByteArray("Brush.Color");
    QTest::newRow("polygon") << QStringLiteral("TPoligon") << QByteArray("Brush.Color");
    QTest::newRow("chute") << QStringLiteral("TSkat") << QByteArray("Brush.Color");
    QTest::newRow("separator") << QStringLiteral("TEBM") << QByteArray("StatorBrush.Color");
    QTest::newRow("spray") << QStringLiteral("TWaterCircle") << QByteArray("WaterColor");
    QTest::newRow("mixer") << QStringLiteral("TColumnMixer") << QByteArray();
    QTest::newRow("conveyor") << QStringLiteral("TAniTrans") << QByteArray();
    QTest::newRow("collector") << QStringLiteral("TFlake") << QByteArray();
    QTest::newRow("tank") << QStringLiteral("TGFlake") << QByteArray();
    QTest::newRow("ramp") << QStringLiteral("TPandus") << QByteArray();
}

void tst_MachineElements::groupColourTargets()
{
    QFETCH(QString, className);
    QFETCH(QByteArray, target);

    std::unique_ptr<QWidget> element(ElementRegistry::Create(className, nullptr));
    const int colour = ColorValues::clFuchsia;
    // ApplyGroupColor must return true exactly for the classes that list a target.
    QCOMPARE(ElementRegistry::ApplyGroupColor(element.get(), colour), !target.isEmpty());
    if (target.isEmpty())
        return;
    QObject *holder = element.get();
    QByteArray name = target;
    // Splits at the first dot: "StatorBrush.Color" gives the element's StatorBrush object as
    // holder and "Color" as the name.
    if (const int dot = target.indexOf('.'); dot >= 0) {
        holder = element->property(target.left(dot)).value<QObject *>();
        name = target.mid(dot + 1);
    }
    // The colour is read back as an integer and must equal the value applied.
    QCOMPARE(holder->property(name).toInt(), colour);
}

void tst_MachineElements::layoutSetsProperties()
{
    const QByteArray layout = R"({ "Elements": [
        { "Class": "TPoligon", "Name": "Poligon1", "Tag": 400, "Width": 40, "Height": 90,
          "PointList": ["0; 0", "99; 35", "99; 65", "0;99"], "XFlip": true,
          "Pen": { "Color": "clRed" }, "Brush": { "Color": "clYellow" } },
        { "Class": "TFlake", "Name": "Flake_NS", "Width": 180, "Height": 158,
          "WaterBrush": { "Color": "clLime" }, "BottomWidth": 60, "XFlip": true, "Y2": 70 },
        { "Class": "TColumnMixer", "Name": "ColumnMixer1", "WaterLevel": 80,
          "FlakeBottom": 40, "SpeedK": 0.25 }
    ] })";
    QWidget window;
    LayoutLoader loader;
    // Fails with the loader's own message when the layout is rejected.
    QVERIFY2(loader.LoadFromText(layout, QStringLiteral("test"), &window), qPrintable(loader.ErrorString()));
    auto *poligon = window.findChild<TPoligon *>(QStringLiteral("Poligon1"));
    QVERIFY(poligon);
    QCOMPARE(poligon->GetTag(), 400);
    // All four PointList entries become outline points.
    QCOMPARE(poligon->Outline().size(), 4);
    // XFlip is set, and the test expects the point given as x 0 to land at the right edge, x 40,
    // which is the width.
    QCOMPARE(poligon->Outline().first(), QPoint(40, 0));
    auto *flake = window.findChild<TFlake *>(QStringLiteral("Flake_NS"));
    QVERIFY(flake);
    QCOMPARE(flake->GetWaterBrush()->GetColor(), ColorValues::clLime);
    // BottomWidth and the other numeric values are read back as doubles.
    QCOMPARE(flake->GetBottomWidth(), 60.0);
    auto *mixer = window.findChild<TColumnMixer *>(QStringLiteral("ColumnMixer1"));
    QVERIFY(mixer);
    QCOMPARE(mixer->GetWaterLevel(), 80.0);
    QCOMPARE(mixer->GetSpeedK(), 0.25);
}

void tst_MachineElements::gallery()
{
    // Every element at the diagram's size and at its default size, plain and mirrored,
    // on the diagram's black.
    QWidget sheet;
    // A black, auto-filled background lets the pixel check below count any non-black pixel as
    // drawn by the element.
    QPalette palette = sheet.palette();
    palette.setColor(QPalette::Window, Qt::black);
    sheet.setPalette(palette);
    sheet.setAutoFillBackground(true);

    // Records where each variant was placed, so its area can be cut out of the grabbed image
    // afterwards.
    struct Placed
    {
        QString name;
        QRect rect;
        bool diagram;
        bool mirrored;
    };
    QList<Placed> placed;
    const int margin = 12;
    int y = margin;
    int sheetWidth = 0;
    for (const Sample &sample : MachineSamples()) {
        QLabel *caption = Caption(sample.className, &sheet);
        caption->move(margin, y);
        // Elements start 110 pixels in, to the right of the class-name caption column.
        int x = margin + 110;
        int rowHeight = caption->height();
        // The order matters: for each sample, the plain diagram variant comes just before the
        // mirrored diagram variant, and the check after rendering relies on that pairing.
        for (const bool diagram : {true, false}) {
            for (const bool mirrored : {false, true}) {
                QWidget *element = ElementRegistry::Create(sample.className, &sheet);
                // Only the diagram variants get the sample's diagram settings; the others keep the
                // class defaults.
                if (diagram)
                    sample.diagram(element);
                // The mirror property is looked up after the diagram settings are applied.
                const QByteArray mirror = MirrorProperty(element);
                if (mirrored && mirror.isEmpty()) {
                    // A class without a mirror property gets no mirrored variant, so it gets no
                    // entry in the list either.
                    delete element;
                    continue;
                }
                if (mirrored)
                    element->setProperty(mirror, true);
                // The note reads, for example, "default 120x80, mirrored", using the element's
                // size at this point.
                QLabel *note = Caption(QStringLiteral("%1 %2x%3%4")
                                           .arg(diagram ? QStringLiteral("diagram") : QStringLiteral("default"))
                                           .arg(element->width())
                                           .arg(element->height())
                                           .arg(mirrored ? QStringLiteral(", mirrored") : QString()),
                                       &sheet);
                note->move(x, y);
                // The element sits 2 pixels below its note, matching the height added to
                // rowHeight.
                element->move(x, y + note->height() + 2);
                placed.append({sample.className, element->geometry(), diagram, mirrored});
                rowHeight = std::max(rowHeight, note->height() + 2 + element->height());
                // Advances by the wider of element and note plus two margins, 24 pixels.
                x += std::max(element->width(), note->width()) + margin * 2;
            }
        }
        sheetWidth = std::max(sheetWidth, x);
        y += rowHeight + margin * 2;
    }
    // The sheet is sized to the widest row and the total height, so every placed rectangle lies
    // inside the grab.
    sheet.resize(sheetWidth, y);
    // grab renders the sheet and its children into a pixmap without showing the window.
    const QImage image = sheet.grab().toImage();

    for (const Placed &p : placed) {
        const QImage part = image.copy(p.rect);
        bool drawn = false;
        // The scan stops at the first pixel that is not black.
        for (int py = 0; py < part.height() && !drawn; ++py)
            for (int px = 0; px < part.width() && !drawn; ++px)
                drawn = part.pixelColor(px, py) != QColor(Qt::black);
        QVERIFY2(drawn, qPrintable(p.name));
    }
    // A mirrored diagram picture is not the plain one (some defaults are symmetric).
    for (qsizetype i = 1; i < placed.size(); ++i) {
        // Compares each mirrored diagram picture with the entry just before it, which is the same
        // sample's plain diagram picture.
        if (placed[i].diagram && placed[i].mirrored)
            QVERIFY2(image.copy(placed[i].rect) != image.copy(placed[i - 1].rect), qPrintable(placed[i].name));
    }
    // When HM_GALLERY_PNG names a path, the image is saved there, and a failed save fails the
    // test.
    const QByteArray output = qgetenv("HM_GALLERY_PNG");
    if (!output.isEmpty())
        QVERIFY(image.save(QString::fromLocal8Bit(output)));
}

QTEST_MAIN(tst_MachineElements)
#include "tst_machineelements.moc"
