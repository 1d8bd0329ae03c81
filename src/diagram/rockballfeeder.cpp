// SPDX-License-Identifier: MIT
#include "rockballfeeder.h"

#include "common/normalrandom.h"
#include "elements/plant/columnmixer.h"

bool RockBallFeeder::LoadedTick(TColumnMixer &mixer)
{
    // Post-increment makes the first loaded tick 0, so with period 6 and phase 3 lumps drop on
    // ticks 3, 9, 15 and so on.
    const qint64 tick = m_count++;
    if (tick % kPeriod != kPhase)
        return false;
    const TRockBall ball = NewBall();
    mixer.AddBall(&ball);
    return true;
}

TRockBall RockBallFeeder::NewBall()
{
    TRockBall ball;
    ball.R = RandG(4, 0.2);
    // The start point is set back from the corner by the radius: R = 4 gives X = 88 and Y = 94.
    ball.X = 100 - 3 * ball.R;
    ball.Y = 100 - ball.R - 2;
    ball.VX = RandG(-6, 1.5);
    ball.VY = RandG(-2, 0.3);
    ball.Kind = RandG(0, 1) > 0 ? TRockBall::Coal : TRockBall::Rock;
    return ball;
}
