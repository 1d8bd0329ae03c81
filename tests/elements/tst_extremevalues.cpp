// SPDX-License-Identifier: MIT
// Extreme values of every number and flag that an element class or a chart publishes
// are stored and drawn without a crash or a stalled paint: counts and steps that no
// picture can show are capped. Each class is set up as a window uses it, and its
// moving parts are stepped after every write (lumps, bubbles, the chart's export).
#include "common/datetimedays.h"
#include "common/messageboxes.h"
#include "common/normalrandom.h"
#include "elements/core/element.h"
#include "elements/core/elementregistry.h"
#include "elements/plant/arrow.h"
#include "elements/plant/separator.h"
#include "elementsamples.h"
#include "renderedelement.h"
#include "trendchart/argraph.h"
#include "trendchart/elementclasses.h"
#include "trendchart/levelgraph.h"

#include <QMetaProperty>
#include <QtTest>

#include <limits>
#include <map>
#include <memory>

using namespace ElementSamples;

namespace {
using Exercise = std::function<void(QWidget *)>;

// Lumps into the bath, a few at a time, each step after the write.
void StepSeparator(QWidget *w)
{
    auto *bath = static_cast<TSeparator *>(w);
    SeedRandom(11);
    for (int step = 0; step < 12; ++step) {
        TRockBall lump;
        lump.Kind = step % 3 == 0 ? TRockBall::Bubble : step % 3 == 1 ? TRockBall::Coal : TRockBall::Rock;
        lump.R = 3;
        lump.X = 4;
        lump.Y = 12;
        lump.VX = 3;
        lump.OwnVX = 1.5;
        lump.OwnVY = lump.Kind == TRockBall::Rock ? 1.2 : -0.8;
        lump.Layer = step % 2;
        bath->AddBall(&lump);
        bath->NextStep();
    }
}

// A trend chart over a day of one-minute slots with two curves, as a trend window
// fills it.
void FillChart(QWidget *w)
{
    auto *chart = static_cast<TLevelGraph *>(w);
    chart->resize(480, 240);
    const double start = 45000.0 + 7.0 / 24;
    chart->SetStartTime(start);
    chart->SetStopTime(start + 1 - kOneMinute / 60);
    chart->SetXLabelStep(2.0 / 24);
    chart->SetGraphCount(2);
    for (int minute = 0; minute < 1440; minute += 7) {
        chart->AddPoint(0, start + minute * kOneMinute, 1400 + minute % 300, false);
        chart->AddPoint(1, start + minute * kOneMinute, 1800 - minute % 200, minute % 50 == 0);
    }
}

// The printed picture runs the drawing at another size and in white.
void ExportChart(QWidget *w)
{
    auto *chart = static_cast<TLevelGraph *>(w);
    QVERIFY(!chart->ExportImage(640, 320, true).isNull());
    QVERIFY(!chart->ExportImage(200, 100, false).isNull());
}

void FillArrayChart(QWidget *w)
{
    auto *chart = static_cast<TArGraph *>(w);
    QList<double> values;
    for (int k = 0; k < 360; ++k)
        values.append(1900 + 150 * std::sin(k / 30.0));
    chart->SetGraphData(values, 0);
}

void StepBubbles(QWidget *w)
{
    for (int step = 0; step < 20; ++step)
        static_cast<TArrow *>(w)->BubbleStep();
}

struct Use
{
    Setup setup;
    Exercise exercise;
};

// How the windows use the classes that need more than their defaults to show their
// moving or data-driven parts; every other class is drawn as created.
std::map<QString, Use> Uses()
{
    std::map<QString, Use> uses;
    for (const Sample &sample : MachineSamples())
        uses[sample.className].setup = sample.diagram;
    uses[QStringLiteral("TColumnMixer")].exercise = [](QWidget *w) { RunMixer(*static_cast<TColumnMixer *>(w), 12); };
    uses[QStringLiteral("TSeparator")].exercise = StepSeparator;
    uses[QStringLiteral("TArrow")].exercise = StepBubbles;
    uses[QStringLiteral("TLevelGraph")] = {FillChart, ExportChart};
    uses[QStringLiteral("TArGraph")].setup = FillArrayChart;
    return uses;
}
}

class tst_ExtremeValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegisterAllElementClasses();
        MessageBoxes::SetHandler([](const MessageRequest &) { return QMessageBox::Ok; });
    }

    void anyValueOfAPropertyIsDrawn_data()
    {
        QTest::addColumn<QString>("className");
        const QStringList classes = ElementRegistry::ClassNames();
        QVERIFY(classes.contains(QStringLiteral("TLevelGraph")));
        QVERIFY(classes.contains(QStringLiteral("TMixer")));
        for (const QString &className : classes)
            QTest::newRow(qPrintable(className)) << className;
    }

    void anyValueOfAPropertyIsDrawn()
    {
        QFETCH(QString, className);
        const QList<QVariant> ints = {std::numeric_limits<int>::min(), -1, 0, 1, 1000, 1000000,
                                      std::numeric_limits<int>::max()};
        const QList<QVariant> doubles = {-1e300,
                                         -1.0,
                                         0.0,
                                         1e-300,
                                         1e-9,
                                         0.5,
                                         1e6,
                                         1e300,
                                         std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity()};
        const QList<QVariant> flags = {true, false};
        const QSet<QByteArray> skipped = {"Left", "Top", "Width", "Height", "Tag", "Visible"};
        const std::map<QString, Use> uses = Uses();
        const auto use = uses.find(className);
        std::unique_ptr<QWidget> probe(ElementRegistry::Create(className, nullptr));
        const QMetaObject *meta = probe->metaObject();
        // The element library's own properties, not those of QWidget.
        for (int i = TElement::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const int type = property.metaType().id();
            const QList<QVariant> *values = type == QMetaType::Int      ? &ints
                                            : type == QMetaType::Double ? &doubles
                                            : type == QMetaType::Bool   ? &flags
                                                                        : nullptr;
            if (!values || !property.isWritable() || skipped.contains(property.name()))
                continue;
            std::unique_ptr<QWidget> element(ElementRegistry::Create(className, nullptr));
            if (use != uses.end() && use->second.setup)
                use->second.setup(element.get());
            const QString name = className + QLatin1Char('.') + QLatin1String(property.name());
            for (const QVariant &value : *values) {
                QVERIFY2(element->setProperty(property.name(), value), qPrintable(name));
                if (use != uses.end() && use->second.exercise)
                    use->second.exercise(element.get());
                QVERIFY2(!RenderElement(element.get()).isNull(), qPrintable(name + '=' + value.toString()));
            }
        }
    }
};

QTEST_MAIN(tst_ExtremeValues)
#include "tst_extremevalues.moc"
