// SPDX-License-Identifier: MIT
// The tool bar's clock: the time it shows, its box, and a new time repainting the clock
// alone, without laying out the bar around it once a second.
#include "common/colorvalues.h"
#include "paintcounter.h"
#include "shell/clockface.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTest>

namespace {
// Counts the layout requests a widget receives.
class LayoutRequests : public QObject
{
public:
    explicit LayoutRequests(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::LayoutRequest;
        return false;
    }
};

int CountColour(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}
}

class tst_ClockFace : public QObject
{
    Q_OBJECT

private slots:
    void showsTheTimeInItsBox();
    void newTimeRepaintsWithoutLayout();
    void drawsTheTimeAsPlainCentredText();
    void laysOutEachSecondOnce();
};

// 93 pixels wide and as high as the bar; lime figures on black.
void tst_ClockFace::showsTheTimeInItsBox()
{
    QWidget bar;
    auto *layout = new QHBoxLayout(&bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto *clock = new TClockFace(&bar);
    layout->addWidget(clock);
    bar.resize(300, 44);
    clock->SetText(QStringLiteral("12:02:48"));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(clock->objectName(), QStringLiteral("LabelClock"));
    QCOMPARE(clock->geometry(), QRect(207, 0, 93, 44));
    QCOMPARE(clock->Text(), QStringLiteral("12:02:48"));
    const QImage picture = clock->grab().toImage();
    QCOMPARE(picture.pixelColor(2, 2), QColor(Qt::black));
    QCOMPARE(picture.pixelColor(90, 41), QColor(Qt::black));
    QVERIFY(CountColour(picture, ToQColor(ColorValues::clLime)) > 50);
}

void tst_ClockFace::newTimeRepaintsWithoutLayout()
{
    QWidget bar;
    auto *layout = new QHBoxLayout(&bar);
    auto *clock = new TClockFace(&bar);
    layout->addWidget(clock);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    clock->SetText(QStringLiteral("07:59:59"));
    const QImage before = clock->grab().toImage();
    PaintCounter paints(clock);
    paints.Settle();
    LayoutRequests requests(&bar);

    clock->SetText(QStringLiteral("08:00:00"));
    QCOMPARE(paints.Flush(), 1);
    QCOMPARE(requests.count, 0);

    clock->SetText(QStringLiteral("08:00:00"));   // the same time again: nothing
    QCOMPARE(paints.Flush(), 0);
    QVERIFY(clock->grab().toImage() != before);
}

// The clock lays out its minutes and seconds apart and keeps them; what it shows must
// still be the time drawn centred as one text, through minute, hour and day changes.
void tst_ClockFace::drawsTheTimeAsPlainCentredText()
{
    TClockFace clock;
    clock.resize(93, 44);
    for (const QString &time : {QStringLiteral("07:59:58"), QStringLiteral("07:59:59"), QStringLiteral("08:00:00"),
                                QStringLiteral("08:00:01"), QStringLiteral("12:02:48"), QStringLiteral("19:11:11"),
                                QStringLiteral("23:59:59"), QStringLiteral("00:00:00"), QStringLiteral("07:59:59")}) {
        clock.SetText(time);
        QImage expected(clock.size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        QPainter painter(&expected);
        painter.setFont(clock.font());
        painter.setPen(ToQColor(ColorValues::clLime));
        painter.drawText(expected.rect(), Qt::AlignCenter, time);
        painter.end();
        QCOMPARE(clock.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
    }
}

// Shown from start, then ticking through minutes: the sixty seconds are laid out once,
// the hours and minutes once a minute; nothing is laid out again in the second minute.
void tst_ClockFace::laysOutEachSecondOnce()
{
    TClockFace clock;
    clock.resize(93, 44);
    clock.grab();   // the empty clock of the start
    const QTime start(3, 4, 45);
    for (int second = 0; second < 150; ++second) {
        clock.SetText(start.addSecs(second).toString(QStringLiteral("hh:mm:ss")));
        clock.grab();
    }
    QCOMPARE(clock.LaidOut(), 60 + 4);   // 03:04 to 03:07
}

QTEST_MAIN(tst_ClockFace)
#include "tst_clockface.moc"
