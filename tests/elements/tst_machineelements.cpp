// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/messageboxes.h"
#include "common/normalrandom.h"
#include "elements/anitrans.h"
#include "elements/columnmixer.h"
#include "elements/ebm.h"
#include "elements/element.h"
#include "elements/elementregistry.h"
#include "elements/flake.h"
#include "elements/gflake.h"
#include "elements/layoutloader.h"
#include "elements/machineelements.h"
#include "elements/pandus.h"
#include "elements/poligon.h"
#include "elements/pump.h"
#include "elements/skat.h"
#include "elements/watercircle.h"
#include "renderedelement.h"

#include <QLabel>
#include <QMetaProperty>
#include <QtTest>

#include <functional>
#include <limits>

namespace {
const QStringList kClasses = {
    QStringLiteral("TPump"),     QStringLiteral("TPoligon"),     QStringLiteral("TEBM"),
    QStringLiteral("TColumnMixer"), QStringLiteral("TAniTrans"), QStringLiteral("TFlake"),
    QStringLiteral("TGFlake"),   QStringLiteral("TSkat"),        QStringLiteral("TPandus"),
    QStringLiteral("TWaterCircle")};

// Feeds the mixer the way the diagram does: a lump every sixth tick, all stepped.
void RunMixer(TColumnMixer &mixer, int ticks)
{
    SeedRandom(7);
    for (int tick = 0; tick < ticks; ++tick) {
        mixer.NextStep();
        if (tick % 6 == 3) {
            TRockBall ball;
            ball.R = RandG(4, 0.2);
            ball.X = 100 - 3 * ball.R;
            ball.Y = 100 - ball.R - 2;
            ball.VX = RandG(-6, 1.5);
            ball.VY = RandG(-2, 0.3);
            ball.Kind = RandG(0, 1) > 0 ? TRockBall::Coal : TRockBall::Rock;
            mixer.AddBall(&ball);
        }
    }
    mixer.UpdateChanges();
}

// Each element as the diagram sets it up.
using Setup = std::function<void(QWidget *)>;
struct Sample
{
    QString className;
    Setup diagram;
};

QList<Sample> Samples()
{
    return {
        {QStringLiteral("TPump"), [](QWidget *w) { w->resize(50, 50); }},
        {QStringLiteral("TPoligon"),
         [](QWidget *w) {
             w->resize(40, 90);
             static_cast<TPoligon *>(w)->GetPointList()->SetLines(
                 {QStringLiteral("0; 0"), QStringLiteral("99; 35"), QStringLiteral("99; 65"),
                  QStringLiteral("0;99")});
         }},
        {QStringLiteral("TEBM"),
         [](QWidget *w) {
             auto *ebm = static_cast<TEBM *>(w);
             ebm->resize(110, 125);
             ebm->GetRotorPen()->SetColor(ColorValues::clNavy);
             ebm->GetRotorPen()->SetWidth(2);
             ebm->SetRotorXC(55);
             ebm->SetBladeCount(8);
             ebm->SetIntR(5);
             ebm->SetBladeAngle(20);
             ebm->GetStatorPoints()->SetLines(
                 {QStringLiteral("10; 45"), QStringLiteral("10; 80"), QStringLiteral("20; 80"),
                  QStringLiteral("20; 60"), QStringLiteral("40; 99"), QStringLiteral("55; 75"),
                  QStringLiteral("70; 99"), QStringLiteral("90; 60"), QStringLiteral("99; 60"),
                  QStringLiteral("99; 20"), QStringLiteral("90; 20"), QStringLiteral("90; 40"),
                  QStringLiteral("30; 40"), QStringLiteral("30; 35")});
         }},
        {QStringLiteral("TColumnMixer"),
         [](QWidget *w) {
             auto *mixer = static_cast<TColumnMixer *>(w);
             mixer->resize(125, 185);
             mixer->SetColor(ColorValues::clBlack);
             mixer->GetBackBrush()->SetColor(ColorValues::clGray);
             mixer->GetWaterBrush()->SetColor(ColorValues::clAqua);
             mixer->GetPen()->SetColor(ColorValues::clNavy);
             mixer->SetFlakeBottom(40);
             mixer->SetConusWidth(50);
             mixer->SetConusLeft(30);
             mixer->SetWaterLevel(80);
             mixer->SetSpeedK(0.25);
             RunMixer(*mixer, 60);
         }},
        {QStringLiteral("TAniTrans"),
         [](QWidget *w) {
             auto *conveyor = static_cast<TAniTrans *>(w);
             conveyor->resize(181, 50);
             conveyor->SetVirtW(150);
             conveyor->SetVirtH(50);
             conveyor->SetX1(15);
             conveyor->SetY1(25);
             conveyor->SetX2(165);
             conveyor->SetY2(25);
             conveyor->SetR(8);
             conveyor->SetIntR(4);
             conveyor->SetRk(10.5);     // a feed of 51 t/h
             conveyor->SetScoopCount(10);
             conveyor->SetScoopLH(5);
             conveyor->SetShowCoal(true);
             conveyor->SetBladeCount(6);
             conveyor->SetPosition(37);
         }},
        {QStringLiteral("TFlake"),
         [](QWidget *w) {
             auto *flake = static_cast<TFlake *>(w);
             flake->resize(180, 158);
             flake->SetColor(ColorValues::clBlack);
             flake->GetPen()->SetColor(ColorValues::clBlue);
             flake->GetWaterBrush()->SetColor(ColorValues::clRed);
             flake->GetBackBrush()->SetColor(ColorValues::clGray);
             flake->SetX2(75);
             flake->SetY2(70);
             flake->SetWaterLevel(35);
         }},
        {QStringLiteral("TGFlake"),
         [](QWidget *w) {
             auto *tank = static_cast<TGFlake *>(w);
             tank->resize(73, 89);
             tank->SetColor(ColorValues::clBlack);
             tank->GetWaterBrush()->SetColor(ColorValues::clAqua);
             tank->GetPen()->SetColor(ColorValues::clNavy);
             tank->GetBackBrush()->SetColor(ColorValues::clGray);
             tank->SetWaterLevel(70);
         }},
        {QStringLiteral("TSkat"),
         [](QWidget *w) {
             w->resize(37, 35);
             static_cast<TSkat *>(w)->SetColor(ColorValues::clBlack);
         }},
        {QStringLiteral("TPandus"),
         [](QWidget *w) {
             auto *ramp = static_cast<TPandus *>(w);
             ramp->resize(100, 75);
             ramp->SetH1(20);
             ramp->SetL1(72);
         }},
        {QStringLiteral("TWaterCircle"),
         [](QWidget *w) {
             auto *spray = static_cast<TWaterCircle *>(w);
             spray->SetR1(4);
             spray->SetR2(6);
             spray->SetWaterColor(ColorValues::clAqua);
         }},
    };
}

// The name of the class's mirror property, or empty when it has none.
QByteArray MirrorProperty(const QWidget *element)
{
    for (const char *name : {"XFlip", "VertFlip"}) {
        if (element->metaObject()->indexOfProperty(name) >= 0)
            return name;
    }
    return {};
}

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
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
    void anyValueOfAPropertyIsDrawn();
    void gallery();
};

void tst_MachineElements::initTestCase()
{
    RegisterMachineElements();
    MessageBoxes::SetHandler([](const MessageRequest &) { return QMessageBox::Ok; });
}

void tst_MachineElements::registeredByClassName()
{
    for (const QString &className : kClasses) {
        QVERIFY2(ElementRegistry::Contains(className), qPrintable(className));
        std::unique_ptr<QWidget> element(ElementRegistry::Create(className, nullptr));
        QVERIFY(element);
        QCOMPARE(QString::fromLatin1(element->metaObject()->className()), className);
    }
}

void tst_MachineElements::groupColourTargets_data()
{
    QTest::addColumn<QString>("className");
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
    QCOMPARE(ElementRegistry::ApplyGroupColor(element.get(), colour), !target.isEmpty());
    if (target.isEmpty())
        return;
    QObject *holder = element.get();
    QByteArray name = target;
    if (const int dot = target.indexOf('.'); dot >= 0) {
        holder = element->property(target.left(dot)).value<QObject *>();
        name = target.mid(dot + 1);
    }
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
    QVERIFY2(loader.LoadFromText(layout, QStringLiteral("test"), &window),
             qPrintable(loader.ErrorString()));
    auto *poligon = window.findChild<TPoligon *>(QStringLiteral("Poligon1"));
    QVERIFY(poligon);
    QCOMPARE(poligon->GetTag(), 400);
    QCOMPARE(poligon->Outline().size(), 4);
    QCOMPARE(poligon->Outline().first(), QPoint(40, 0));
    auto *flake = window.findChild<TFlake *>(QStringLiteral("Flake_NS"));
    QVERIFY(flake);
    QCOMPARE(flake->GetWaterBrush()->GetColor(), ColorValues::clLime);
    QCOMPARE(flake->GetBottomWidth(), 60.0);
    auto *mixer = window.findChild<TColumnMixer *>(QStringLiteral("ColumnMixer1"));
    QVERIFY(mixer);
    QCOMPARE(mixer->GetWaterLevel(), 80.0);
    QCOMPARE(mixer->GetSpeedK(), 0.25);
}

void tst_MachineElements::anyValueOfAPropertyIsDrawn()
{
    // Extreme values of every number and flag an element publishes are stored and drawn
    // without a crash or a stalled paint.
    const QList<QVariant> ints = {std::numeric_limits<int>::min(), -1, 0, 1, 1000,
                                  std::numeric_limits<int>::max()};
    const QList<QVariant> doubles = {-1e300, -1.0, 0.0, 0.5, 1e300,
                                     std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity()};
    const QSet<QByteArray> skipped = {"Left", "Top", "Width", "Height", "Tag", "Visible"};
    for (const Sample &sample : Samples()) {
        std::unique_ptr<QWidget> probe(ElementRegistry::Create(sample.className, nullptr));
        const QMetaObject *meta = probe->metaObject();
        // The element library's own properties, not those of QWidget.
        for (int i = TElement::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const int type = property.metaType().id();
            const QList<QVariant> *values = type == QMetaType::Int      ? &ints
                                            : type == QMetaType::Double ? &doubles
                                                                        : nullptr;
            if (!values && type != QMetaType::Bool)
                continue;
            if (skipped.contains(property.name()))
                continue;
            std::unique_ptr<QWidget> element(ElementRegistry::Create(sample.className, nullptr));
            sample.diagram(element.get());
            const QList<QVariant> flags = {true, false};
            for (const QVariant &value : values ? *values : flags) {
                QVERIFY2(element->setProperty(property.name(), value),
                         qPrintable(sample.className + QLatin1Char('.')
                                    + QLatin1String(property.name())));
                if (auto *mixer = qobject_cast<TColumnMixer *>(element.get()))
                    RunMixer(*mixer, 12);
                const QImage image = RenderElement(element.get());
                QVERIFY2(!image.isNull(), qPrintable(sample.className + QLatin1Char('.')
                                                     + QLatin1String(property.name())));
            }
        }
    }
}

void tst_MachineElements::gallery()
{
    // Every element at the diagram's size and at its default size, plain and mirrored,
    // on the diagram's black.
    QWidget sheet;
    QPalette palette = sheet.palette();
    palette.setColor(QPalette::Window, Qt::black);
    sheet.setPalette(palette);
    sheet.setAutoFillBackground(true);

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
    for (const Sample &sample : Samples()) {
        QLabel *caption = Caption(sample.className, &sheet);
        caption->move(margin, y);
        int x = margin + 110;
        int rowHeight = caption->height();
        for (const bool diagram : {true, false}) {
            for (const bool mirrored : {false, true}) {
                QWidget *element = ElementRegistry::Create(sample.className, &sheet);
                if (diagram)
                    sample.diagram(element);
                const QByteArray mirror = MirrorProperty(element);
                if (mirrored && mirror.isEmpty()) {
                    delete element;
                    continue;
                }
                if (mirrored)
                    element->setProperty(mirror, true);
                QLabel *note = Caption(QStringLiteral("%1 %2x%3%4")
                                           .arg(diagram ? QStringLiteral("diagram")
                                                        : QStringLiteral("default"))
                                           .arg(element->width())
                                           .arg(element->height())
                                           .arg(mirrored ? QStringLiteral(", mirrored")
                                                         : QString()),
                                       &sheet);
                note->move(x, y);
                element->move(x, y + note->height() + 2);
                placed.append({sample.className, element->geometry(), diagram, mirrored});
                rowHeight = std::max(rowHeight, note->height() + 2 + element->height());
                x += std::max(element->width(), note->width()) + margin * 2;
            }
        }
        sheetWidth = std::max(sheetWidth, x);
        y += rowHeight + margin * 2;
    }
    sheet.resize(sheetWidth, y);
    const QImage image = sheet.grab().toImage();

    for (const Placed &p : placed) {
        const QImage part = image.copy(p.rect);
        bool drawn = false;
        for (int py = 0; py < part.height() && !drawn; ++py)
            for (int px = 0; px < part.width() && !drawn; ++px)
                drawn = part.pixelColor(px, py) != QColor(Qt::black);
        QVERIFY2(drawn, qPrintable(p.name));
    }
    // A mirrored diagram picture is not the plain one (some defaults are symmetric).
    for (qsizetype i = 1; i < placed.size(); ++i) {
        if (placed[i].diagram && placed[i].mirrored)
            QVERIFY2(image.copy(placed[i].rect) != image.copy(placed[i - 1].rect),
                     qPrintable(placed[i].name));
    }
    const QByteArray output = qgetenv("HM_GALLERY_PNG");
    if (!output.isEmpty())
        QVERIFY(image.save(QString::fromLocal8Bit(output)));
}

QTEST_MAIN(tst_MachineElements)
#include "tst_machineelements.moc"
