// SPDX-License-Identifier: MIT
#include "common/normalrandom.h"
#include "diagram/rockballfeeder.h"
#include "elements/plant/columnmixer.h"

#include <QtTest>

// The lumps fed into the column mixer: when they come and what they look like.
class tst_RockBallFeeder : public QObject
{
    Q_OBJECT

private slots:
    void fourthLoadedTickThenEverySixth();
    void lumpsEnterAtTheHopperInlet();
};

void tst_RockBallFeeder::fourthLoadedTickThenEverySixth()
{
    TColumnMixer mixer;
    RockBallFeeder feeder;
    QList<int> added;
    for (int tick = 1; tick <= 22; ++tick) {
        if (feeder.LoadedTick(mixer))
            added.append(tick);
    }
    QCOMPARE(added, (QList<int>{4, 10, 16, 22}));
    QCOMPARE(mixer.BallCount(), 4);
    QCOMPARE(feeder.Count(), 22);
}

void tst_RockBallFeeder::lumpsEnterAtTheHopperInlet()
{
    SeedRandom(11);
    int coal = 0;
    double sumR = 0, sumVX = 0;
    constexpr int kLumps = 400;
    for (int i = 0; i < kLumps; ++i) {
        const TRockBall ball = RockBallFeeder::NewBall();
        QVERIFY(ball.R > 3 && ball.R < 5);
        QCOMPARE(ball.X, 100 - 3 * ball.R);
        QCOMPARE(ball.Y, 100 - ball.R - 2);
        QVERIFY(ball.VY > -4 && ball.VY < 0);
        QVERIFY(ball.Kind == TRockBall::Coal || ball.Kind == TRockBall::Rock);
        coal += ball.Kind == TRockBall::Coal;
        sumR += ball.R;
        sumVX += ball.VX;
    }
    QVERIFY(qAbs(sumR / kLumps - 4) < 0.05);
    QVERIFY(qAbs(sumVX / kLumps + 6) < 0.5);   // thrown to the left
    // Even odds: far inside the range a fair coin gives in 400 throws.
    QVERIFY2(coal > 150 && coal < 250, qPrintable(QString::number(coal)));
}

QTEST_MAIN(tst_RockBallFeeder)
#include "tst_rockballfeeder.moc"
