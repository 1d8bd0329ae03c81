// SPDX-License-Identifier: MIT
// Renders the sample sheet of pipes, valves, actuators, value fields and plain controls
// on the diagram's black background to elements-basic.png in the build folder, so the
// look can be judged, and checks a few landmarks of it.
#include "elements/core/layoutloader.h"
#include "elements/plant/arrow.h"
#include "elements/plant/basicelements.h"

#include <QDir>
#include <QTest>

class tst_ElementGallery : public QObject
{
    Q_OBJECT

private slots:
    void rendersSampleSheet();
};

void tst_ElementGallery::rendersSampleSheet()
{
    RegisterBasicElements();
    QWidget sheet;
    sheet.resize(640, 400);
    sheet.setAutoFillBackground(true);
    QPalette palette = sheet.palette();
    palette.setColor(QPalette::Window, Qt::black);
    sheet.setPalette(palette);

    LayoutLoader loader;
    QVERIFY2(loader.Load(QStringLiteral(":/layouts/sample_elements.json"), &sheet), qPrintable(loader.ErrorString()));
    // Let the bubbles of the first pipe run for a while.
    auto *head = sheet.findChild<TArrow *>(QStringLiteral("Arrow1"));
    for (int step = 0; step < 150; ++step)
        head->BubbleStep();

    const QImage image = sheet.grab().toImage();
    const QString path = QDir(QStringLiteral(HM_BINARY_DIR)).filePath(QStringLiteral("elements-basic.png"));
    QVERIFY(image.save(path));

    QCOMPARE(image.pixelColor(41, 159), QColor(Qt::red));     // tip of the pipe's last arrow
    QCOMPARE(image.pixelColor(5, 395), QColor(Qt::black));    // background
    QCOMPARE(image.pixelColor(30, 280), QColor(0, 0, 128));   // navy panel
}

QTEST_MAIN(tst_ElementGallery)
#include "tst_elementgallery.moc"
