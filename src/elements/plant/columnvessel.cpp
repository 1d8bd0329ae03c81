// SPDX-License-Identifier: MIT
#include "columnvessel.h"

namespace {
// Below this level the vessel is dry.
constexpr double kLowestLevel = 1;
}

// The neck is centred under the column: with the defaults (ConusWidth 40, NeckWidth 10, ConusLeft
// 20) it starts at (40 - 10) / 2 + 20 = 35, so NeckRight is 45.
double ColumnVessel::NeckLeft() const
{
    return (ConusWidth - NeckWidth) / 2 + ConusLeft;
}

QList<QPointF> ColumnVessel::BodyOutline() const
{
    const double neckLeft = NeckLeft();
    // The walk starts at the bottom of the neck's left side. It goes up the left side, out along
    // the side chamber to x 0, and across the top. It then comes down the sloping hopper wall from
    // (100, 100) to the column's right wall, and back down to the neck, so the closing edge is the
    // neck bottom.
    return {
        {neckLeft, 0},   {neckLeft, NeckTop}, {ConusLeft, ConusTop},   {ConusLeft, FlakeBottom}, {0, FlakeBottom},
        {0, 100},        {100, 100},          {RightWall(), FlakeTop}, {RightWall(), ConusTop},  {NeckRight(), NeckTop},
        {NeckRight(), 0}};
}

QList<QPointF> ColumnVessel::LiquidOutline(double level) const
{
    // The negated comparison also returns empty for a NaN level.
    if (!(level >= kLowestLevel))
        return {};
    const double neckLeft = NeckLeft();
    const double neckRight = NeckRight();
    if (level < NeckTop)
        return {{neckLeft, level}, {neckRight, level}, {neckRight, 0}, {neckLeft, 0}};
    if (level < ConusTop) {
        // A cone of no height would divide by zero below.
        if (ConusTop - NeckTop <= 0)
            return {};
        // The surface widens linearly from the neck to the column. With the defaults and level 20,
        // k = 0.5 and d = 15, so the surface runs from 27.5 to 52.5.
        const double k = (level - NeckTop) / (ConusTop - NeckTop);
        const double d = neckLeft - ConusLeft;
        return {
            {neckLeft - d * k, level}, {neckRight + d * k, level}, {neckRight, NeckTop}, {neckRight, 0}, {neckLeft, 0},
            {neckLeft, NeckTop}};
    }
    if (level < FlakeBottom)
        return {{ConusLeft, level}, {RightWall(), level}, {RightWall(), ConusTop}, {neckRight, NeckTop},
                {neckRight, 0},     {neckLeft, 0},        {neckLeft, NeckTop},     {ConusLeft, ConusTop}};
    // From FlakeBottom up, the side chamber fills too, and the surface stops at FlakeTop.
    const double top = level >= FlakeTop ? FlakeTop : level;
    return {{0, top},      {RightWall(), top},  {RightWall(), ConusTop}, {neckRight, NeckTop},     {neckRight, 0},
            {neckLeft, 0}, {neckLeft, NeckTop}, {ConusLeft, ConusTop},   {ConusLeft, FlakeBottom}, {0, FlakeBottom}};
}

QList<QLineF> ColumnVessel::CrossLines() const
{
    return {QLineF(0, FlakeTop, RightWall(), FlakeTop), QLineF(NeckLeft(), NeckTop, NeckRight(), NeckTop),
            QLineF(ConusLeft, ConusTop, RightWall(), ConusTop), QLineF(ConusLeft, FlakeBottom, ConusLeft, FlakeTop)};
}
