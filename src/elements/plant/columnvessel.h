// SPDX-License-Identifier: MIT
#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>

// The shape of the column mixer in percent of the element (x from the left, y upward
// from the bottom): intake hopper at the top, straight column with the side chamber on
// its left, cone and outlet neck. Gives the outlines the element draws and the walls
// its lumps bounce off.
struct ColumnVessel
{
    double FlakeTop = 80;      // top of the side wall; the hopper wall starts here
    double FlakeBottom = 60;   // bottom of the side chamber
    double ConusTop = 30;      // top of the cone
    double NeckTop = 10;       // top of the outlet neck
    double ConusWidth = 40;    // width of the column
    double ConusLeft = 20;     // left wall of the column
    double NeckWidth = 10;     // width of the neck, centred under the column

    double NeckLeft() const;
    double NeckRight() const { return NeckLeft() + NeckWidth; }
    double RightWall() const { return ConusLeft + ConusWidth; }

    // Vessel body: hopper mouth at the top, sloping hopper wall, column, cone, neck
    // and side chamber, as one closed polygon.
    QList<QPointF> BodyOutline() const;
    // The suspension up to the level: the neck rectangle, the part-filled cone, the
    // column, or the column with the side chamber; empty below a level of 1.
    QList<QPointF> LiquidOutline(double level) const;
    // Suspension that stands in the neck only is filled without an outline.
    bool LiquidInNeckOnly(double level) const { return level < NeckTop; }
    // The cross lines at the top of the side wall, the neck and the cone, and the side
    // wall itself.
    QList<QLineF> CrossLines() const;
};
