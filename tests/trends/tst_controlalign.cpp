// SPDX-License-Identifier: MIT
#include "trends/controlalign.h"

#include <QWidget>
#include <QtTest>

// Docking keeps each child's own size: a container that was too small for a while (as
// a window is before it is first shown maximised) does not shrink it for good.
class tst_ControlAlign : public QObject
{
    Q_OBJECT

private slots:
    void crampedContainerDoesNotShrinkForGood()
    {
        QWidget container;
        container.resize(300, 200);
        auto *top = new QWidget(&container);
        top->resize(300, 41);
        auto *client = new QWidget(&container);
        ControlAlign align(&container);
        align.SetAlign(top, ControlAlign::alTop);
        align.SetAlign(client, ControlAlign::alClient);

        container.resize(300, 10);
        align.Realign();
        QCOMPARE(top->height(), 10);
        container.resize(300, 500);
        align.Realign();
        QCOMPARE(top->geometry(), QRect(0, 0, 300, 41));
        QCOMPARE(client->geometry(), QRect(0, 41, 300, 459));
    }

    void sizeGivenFromOutsideIsKept()
    {
        QWidget container;
        container.resize(300, 200);
        auto *left = new QWidget(&container);
        left->resize(50, 10);
        ControlAlign align(&container);
        align.SetAlign(left, ControlAlign::alLeft);
        align.Realign();
        left->resize(80, 10);
        container.resize(400, 300);
        align.Realign();
        QCOMPARE(left->geometry(), QRect(0, 0, 80, 300));
    }
};

QTEST_MAIN(tst_ControlAlign)
#include "tst_controlalign.moc"
