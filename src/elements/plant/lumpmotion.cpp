// SPDX-License-Identifier: MIT
#include "lumpmotion.h"

#include "columnvessel.h"

#include <cmath>

namespace {
// A lump in the hopper that touches the wall from (column right wall, FlakeTop) up to
// the top right corner is sent away from the wall with its speed kept, and pushed out
// of the wall when it sank into it.
void BounceOffHopperWall(TRockBall &ball, const ColumnVessel &vessel)
{
    const double g = vessel.RightWall();
    if (!(100 - g > 0) || !(100 - vessel.FlakeTop > 0))
        return;
    const double s = (100 - vessel.FlakeTop) / (100 - g);
    const double m = -1 / s;
    const double b = vessel.FlakeTop - g * s;
    // Foot of the perpendicular from the centre onto the wall line.
    const double xm = ((ball.Y - m * ball.X) - b) / (s - m);
    const double ym = b + s * xm;
    const double dx = xm - ball.X;
    const double dy = ym - ball.Y;
    const double t = std::sqrt(dx * dx + dy * dy);
    if (t > ball.R)
        return;
    // Unit vector from the wall towards the centre; a centre right on the wall line
    // takes the wall's normal into the hopper.
    double awayX = -s / std::sqrt(s * s + 1);
    double awayY = 1 / std::sqrt(s * s + 1);
    if (t > 0) {
        awayX = -dx / t;
        awayY = -dy / t;
    }
    const double speed = std::sqrt(ball.VX * ball.VX + ball.VY * ball.VY);
    ball.VX = awayX * speed;
    ball.VY = awayY * speed;
    if (t < ball.R) {
        // A centre that has crossed the line (foot to its left) goes back to the
        // hopper side.
        const double side = dx < 0 ? -1 : 1;
        ball.X = xm + awayX * ball.R * side;
        ball.Y = ym + awayY * ball.R * side;
    }
}

void KeepInColumn(TRockBall &ball, const ColumnVessel &vessel, double damping)
{
    ball.VX *= damping;
    ball.VY *= damping;
    if (ball.X - ball.R < vessel.ConusLeft) {
        ball.X = vessel.ConusLeft + ball.R + 1;
        ball.VX = -ball.VX;
    }
    if (ball.X + ball.R > vessel.RightWall()) {
        ball.X = vessel.RightWall() - ball.R - 1;
        ball.VX = -ball.VX;
    }
}
}

bool LumpMotion::Step(TRockBall &ball, const ColumnVessel &vessel, double waterLevel) const
{
    if (ball.Y > waterLevel) {
        ball.VX += AirVX;
        ball.VY += AirVY;
    } else {
        ball.VX += WaterVX;
        ball.VY += WaterVY;
    }
    ball.X += SpeedK * ball.VX;
    ball.Y += SpeedK * ball.VY;
    // Written so that a lump whose height is no number any more leaves as well.
    if (!(ball.Y - ball.R >= vessel.ConusTop))
        return false;
    if (ball.Y >= vessel.FlakeTop)
        BounceOffHopperWall(ball, vessel);
    else
        KeepInColumn(ball, vessel, WaterSpeedK);
    return true;
}
