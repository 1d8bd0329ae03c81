// SPDX-License-Identifier: MIT
#pragma once

// The machine elements as the diagram sets them up, shared by the tests that draw them.

#include "common/colorvalues.h"
#include "common/normalrandom.h"
#include "elements/plant/anitrans.h"
#include "elements/plant/columnmixer.h"
#include "elements/plant/ebm.h"
#include "elements/plant/flake.h"
#include "elements/plant/gflake.h"
#include "elements/plant/pandus.h"
#include "elements/plant/poligon.h"
#include "elements/plant/skat.h"
#include "elements/plant/watercircle.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace ElementSamples {

// Feeds the mixer the way the diagram does: a lump every sixth tick, all stepped.
inline void RunMixer(TColumnMixer &mixer, int ticks)
{
    // Fixing the seed makes the RandG draws, and so the drawn mixer, the same on every run.
    SeedRandom(7);
    for (int tick = 0; tick < ticks; ++tick) {
        // Each tick steps the mixer before any lump is added, so a lump added at tick 3 is first
        // moved at tick 4.
        mixer.NextStep();
        // Lumps arrive at ticks 3, 9, 15 and so on; the 60 ticks used for the sample add 10 lumps.
        if (tick % 6 == 3) {
            TRockBall ball;
            // The radius, position and speed draws match the ranges the feeder test checks for
            // RockBallFeeder::NewBall: radius near 4, placed 3 radii left of x = 100 and R + 2
            // above y = 100, thrown left and upward.
            ball.R = RandG(4, 0.2);
            ball.X = 100 - 3 * ball.R;
            ball.Y = 100 - ball.R - 2;
            ball.VX = RandG(-6, 1.5);
            ball.VY = RandG(-2, 0.3);
            // A standard normal draw above 0 makes the lump coal, which gives even odds between
            // coal and rock.
            ball.Kind = RandG(0, 1) > 0 ? TRockBall::Coal : TRockBall::Rock;
            mixer.AddBall(&ball);
        }
    }
    // Called once after all the steps, so the changes from the whole run are taken up together.
    mixer.UpdateChanges();
}

// Each element as the diagram sets it up.
using Setup = std::function<void(QWidget *)>;
// Pairs a class name with the setup applied to a widget of that class.
struct Sample
{
    QString className;
    // Each setup casts its widget to the named class, so it must only be given a widget created
    // for className.
    Setup diagram;
};

// Each setup sizes its element and sets the properties it draws from, the way the diagram does.
inline QList<Sample> MachineSamples()
{
    return {
        {QStringLiteral("TPump"), [](QWidget *w) { w->resize(50, 50); }},
        {QStringLiteral("TPoligon"),
         [](QWidget *w) {
             w->resize(40, 90);
             // The outline is given as "x; y" text lines, four corners forming a funnel that
             // narrows to the right.
             static_cast<TPoligon *>(w)->GetPointList()->SetLines(
                 {QStringLiteral("0; 0"), QStringLiteral("99; 35"), QStringLiteral("99; 65"), QStringLiteral("0;99")});
         }},
        {QStringLiteral("TEBM"),
         [](QWidget *w) {
             auto *ebm = static_cast<TEBM *>(w);
             ebm->resize(110, 125);
             ebm->GetRotorPen()->SetColor(ColorValues::clNavy);
             ebm->GetRotorPen()->SetWidth(2);
             ebm->SetRotorXC(55);
             ebm->SetBladeCount(8);
             ebm->SetIntR(5);
             ebm->SetBladeAngle(20);
             // The stator outline is a single list of 14 "x; y" points, drawn in order.
             ebm->GetStatorPoints()->SetLines(
                 {QStringLiteral("10; 45"), QStringLiteral("10; 80"), QStringLiteral("20; 80"),
                  QStringLiteral("20; 60"), QStringLiteral("40; 99"), QStringLiteral("55; 75"),
                  QStringLiteral("70; 99"), QStringLiteral("90; 60"), QStringLiteral("99; 60"),
                  QStringLiteral("99; 20"), QStringLiteral("90; 20"), QStringLiteral("90; 40"),
                  QStringLiteral("30; 40"), QStringLiteral("30; 35")});
         }},
        {QStringLiteral("TColumnMixer"),
         [](QWidget *w) {
             auto *mixer = static_cast<TColumnMixer *>(w);
             mixer->resize(125, 185);
             mixer->SetColor(ColorValues::clBlack);
             mixer->GetBackBrush()->SetColor(ColorValues::clGray);
             mixer->GetWaterBrush()->SetColor(ColorValues::clAqua);
             mixer->GetPen()->SetColor(ColorValues::clNavy);
             mixer->SetFlakeBottom(40);
             mixer->SetConusWidth(50);
             mixer->SetConusLeft(30);
             mixer->SetWaterLevel(80);
             mixer->SetSpeedK(0.25);
             // Running 60 ticks after the setup leaves the mixer holding its 10 lumps in motion,
             // so the drawing shows them.
             RunMixer(*mixer, 60);
         }},
        {QStringLiteral("TAniTrans"),
         [](QWidget *w) {
             auto *conveyor = static_cast<TAniTrans *>(w);
             conveyor->resize(181, 50);
             conveyor->SetVirtW(150);
             conveyor->SetVirtH(50);
             conveyor->SetX1(15);
             conveyor->SetY1(25);
             conveyor->SetX2(165);
             conveyor->SetY2(25);
             conveyor->SetR(8);
             conveyor->SetIntR(4);
             conveyor->SetRk(10.5);   // a feed of 51 t/h
             conveyor->SetScoopCount(10);
             conveyor->SetScoopLH(5);
             conveyor->SetShowCoal(true);
             conveyor->SetBladeCount(6);
             // A position partway round the loop, so the carriers are not at their starting
             // places.
             conveyor->SetPosition(37);
         }},
        {QStringLiteral("TFlake"),
         [](QWidget *w) {
             auto *flake = static_cast<TFlake *>(w);
             flake->resize(180, 158);
             flake->SetColor(ColorValues::clBlack);
             flake->GetPen()->SetColor(ColorValues::clBlue);
             flake->GetWaterBrush()->SetColor(ColorValues::clRed);
             flake->GetBackBrush()->SetColor(ColorValues::clGray);
             flake->SetX2(75);
             flake->SetY2(70);
             flake->SetWaterLevel(35);
         }},
        {QStringLiteral("TGFlake"),
         [](QWidget *w) {
             auto *tank = static_cast<TGFlake *>(w);
             tank->resize(73, 89);
             tank->SetColor(ColorValues::clBlack);
             tank->GetWaterBrush()->SetColor(ColorValues::clAqua);
             tank->GetPen()->SetColor(ColorValues::clNavy);
             tank->GetBackBrush()->SetColor(ColorValues::clGray);
             tank->SetWaterLevel(70);
         }},
        {QStringLiteral("TSkat"),
         [](QWidget *w) {
             w->resize(37, 35);
             static_cast<TSkat *>(w)->SetColor(ColorValues::clBlack);
         }},
        {QStringLiteral("TPandus"),
         [](QWidget *w) {
             auto *ramp = static_cast<TPandus *>(w);
             ramp->resize(100, 75);
             ramp->SetH1(20);
             ramp->SetL1(72);
         }},
        {QStringLiteral("TWaterCircle"),
         [](QWidget *w) {
             // No resize here, so the spray keeps the widget's default size.
             auto *spray = static_cast<TWaterCircle *>(w);
             spray->SetR1(4);
             spray->SetR2(6);
             spray->SetWaterColor(ColorValues::clAqua);
         }},
    };
}

}   // namespace ElementSamples
