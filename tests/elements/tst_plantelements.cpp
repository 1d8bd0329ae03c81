// SPDX-License-Identifier: MIT
// Registration and group colours of the plant equipment elements and the array chart,
// and the sample sheet of them all, rendered from a layout on the diagram's black to
// elements-plant.png in the build folder so that the look can be judged.
#include "common/colorvalues.h"
#include "common/messageboxes.h"
#include "common/normalrandom.h"
#include "elements/core/elementregistry.h"
#include "elements/core/layoutloader.h"
#include "elements/plant/basicelements.h"
#include "elements/plant/bladewheel.h"
#include "elements/plant/conusbox.h"
#include "elements/plant/mixer.h"
#include "elements/plant/plantelements.h"
#include "elements/plant/separator.h"
#include "trendchart/argraph.h"
#include "trendchart/arraychartelements.h"

#include <QDir>
#include <QtMath>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// Every listed class name must be registered and must create an object whose meta-object reports
// that same name.
const QStringList kClasses = {QStringLiteral("TDensMeter"),   QStringLiteral("TTermoScale"),
                              QStringLiteral("TSeparator"),   QStringLiteral("TMixer"),
                              QStringLiteral("TConusBox"),    QStringLiteral("TFan"),
                              QStringLiteral("TBladeWheel"),  QStringLiteral("TWaterBox"),
                              QStringLiteral("TTransporter"), QStringLiteral("TArGraph")};

using ColorReader = std::function<int(QWidget *)>;

// Feeds the first separator lumps the way a host would and steps both.
void RunSeparators(TSeparator *first, TSeparator *second, int steps)
{
    // A fixed seed makes the lump stream, and so the saved sheet image, the same on every run.
    SeedRandom(11);
    for (int step = 0; step < steps; ++step) {
        // A new lump is fed to the first separator on every third step, starting with step 0.
        if (step % 3 == 0) {
            TRockBall lump;
            // When RandomInt(3) gives 0 the lump is a bubble; otherwise the sign of a RandG draw
            // picks coal or rock.
            lump.Kind = RandomInt(3) == 0 ? TRockBall::Bubble : RandG(0, 1) > 0 ? TRockBall::Coal : TRockBall::Rock;
            lump.R = lump.Kind == TRockBall::Bubble ? 2 : RandG(4, 0.6);
            lump.X = 4;
            lump.Y = RandG(12, 3);
            lump.VX = 3;
            lump.OwnVX = RandG(1.5, 0.3);
            // Rocks get a positive own vertical drift and the other kinds a negative one.
            lump.OwnVY = lump.Kind == TRockBall::Rock ? 1.2 : -0.8;
            lump.Layer = RandomInt(2);
            first->AddBall(&lump);
        }
        // Both separators are stepped every tick, so lumps handed from the first keep moving in
        // the second.
        first->NextStep();
        second->NextStep();
    }
}

QList<double> Wave(int size, double middle, double amplitude, double periods, double phase)
{
    QList<double> values;
    for (int k = 0; k < size; ++k)
        values.append(middle + amplitude * std::sin(2 * M_PI * periods * k / size + phase));
    return values;
}
}

class tst_PlantElements : public QObject
{
    Q_OBJECT

private slots:
    // The three groups are registered once for all slots. Message boxes get a handler that answers
    // Ok at once, so nothing waits for a user.
    void initTestCase()
    {
        RegisterBasicElements();
        RegisterPlantElements();
        RegisterArrayChartElements();
        MessageBoxes::SetHandler([](const MessageRequest &) { return QMessageBox::Ok; });
    }

    void registeredByClassName()
    {
        for (const QString &className : kClasses) {
            QVERIFY2(ElementRegistry::Contains(className), qPrintable(className));
            // The element is created without a parent, so the unique_ptr alone owns and deletes
            // it.
            std::unique_ptr<QWidget> element(ElementRegistry::Create(className, nullptr));
            QVERIFY(element);
            QCOMPARE(QString::fromLatin1(element->metaObject()->className()), className);
        }
    }

    // Each row names the property the group colour should reach. The blade wheel is listed twice
    // so both its blade pen and its frame pen are checked. An empty reader means the class takes
    // no group colour.
    void groupColourTargets_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<ColorReader>("target");
        QTest::newRow("separator") << "TSeparator" << ColorReader([](QWidget *w) {
            return static_cast<TSeparator *>(w)->GetWaterColor();
        });
        QTest::newRow("mixer") << "TMixer"
                               << ColorReader([](QWidget *w) { return static_cast<TMixer *>(w)->GetWaterColor(); });
        QTest::newRow("cone box") << "TConusBox" << ColorReader([](QWidget *w) {
            return static_cast<TConusBox *>(w)->GetWaterColor();
        });
        QTest::newRow("blade wheel slats")
            << "TBladeWheel"
            << ColorReader([](QWidget *w) { return static_cast<TBladeWheel *>(w)->GetBladePen()->GetColor(); });
        QTest::newRow("blade wheel frame")
            << "TBladeWheel"
            << ColorReader([](QWidget *w) { return static_cast<TBladeWheel *>(w)->GetPen()->GetColor(); });
        for (const char *name : {"TDensMeter", "TTermoScale", "TFan", "TWaterBox", "TTransporter", "TArGraph"})
            QTest::newRow(name) << QString::fromLatin1(name) << ColorReader();
    }

    void groupColourTargets()
    {
        QFETCH(QString, className);
        QFETCH(ColorReader, target);
        std::unique_ptr<QWidget> element(ElementRegistry::Create(className, nullptr));
        const bool applied = ElementRegistry::ApplyGroupColor(element.get(), ColorValues::clFuchsia);
        // An empty std::function converts to false, so the rows without a reader require
        // ApplyGroupColor to refuse the element.
        QCOMPARE(applied, bool(target));
        if (target)
            QCOMPARE(target(element.get()), ColorValues::clFuchsia);
    }

    void gallery()
    {
        // The sheet paints its own black window colour, so the grabbed image has the diagram's
        // background under the elements.
        QWidget sheet;
        sheet.resize(760, 590);
        sheet.setAutoFillBackground(true);
        QPalette palette = sheet.palette();
        palette.setColor(QPalette::Window, Qt::black);
        sheet.setPalette(palette);
        LayoutLoader loader;
        QVERIFY2(loader.Load(QStringLiteral(":/layouts/sample_plant_elements.json"), &sheet),
                 qPrintable(loader.ErrorString()));

        auto *first = sheet.findChild<TSeparator *>(QStringLiteral("Separator1"));
        auto *second = sheet.findChild<TSeparator *>(QStringLiteral("Separator2"));
        QVERIFY(first && second);
        // The layout file itself links the first separator to the second; the test only checks
        // that link.
        QCOMPARE(first->GetNextSeparator(), second);
        RunSeparators(first, second, 150);
        QVERIFY(first->GetBallCount() > 0);
        // Lumps reach the second separator only by handover from the first, so a non-zero count
        // proves the chain works.
        QVERIFY(second->GetBallCount() > 0);   // lumps were handed over

        auto *chart = sheet.findChild<TArGraph *>(QStringLiteral("ArGraph1"));
        QVERIFY(chart);
        // The second argument selects the curve, so three series go into slots 0, 1 and 2 of the
        // chart.
        QVERIFY(chart->SetGraphData(Wave(360, 1950, 180, 1.5, 0), 0));
        QVERIFY(chart->SetGraphData(Wave(360, 1850, 90, 3, 1), 1));
        QList<double> broken = Wave(360, 2050, 60, 2, 2);
        for (int k = 150; k < 175; ++k)
            broken[k] = 1700;   // no reading: the curve breaks
        QVERIFY(chart->SetGraphData(broken, 2));

        // grab renders the sheet with all its child elements into one pixmap.
        const QImage image = sheet.grab().toImage();
        // HM_BINARY_DIR comes from the build, so the image lands in the build folder.
        const QString path = QDir(QStringLiteral(HM_BINARY_DIR)).filePath(QStringLiteral("elements-plant.png"));
        QVERIFY(image.save(path));

        // Landmarks: the meter's first cell (green) is full at 1450 of 1200..1800, its
        // third (yellow) is empty; the fan's casing; the cone box's liquid.
        QCOMPARE(image.pixelColor(10 + 30, 40 + 25), ToQColor(ColorValues::clGreen));
        QCOMPARE(image.pixelColor(10 + 120, 40 + 25), ToQColor(ColorValues::clBlack));
        QCOMPARE(image.pixelColor(400 + 50, 240 + 8), ToQColor(ColorValues::clSilver));
        QCOMPARE(image.pixelColor(140 + 35, 230 + 120), ToQColor(ColorValues::clAqua));
    }
};

QTEST_MAIN(tst_PlantElements)
#include "tst_plantelements.moc"
