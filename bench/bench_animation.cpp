// SPDX-License-Identifier: MIT
// What the diagram's animation costs: the column mixer stepped with 100 lumps in it and
// the scoop conveyor moved one step, ten times a second as the diagram's refresh does,
// with and without drawing their pictures. Prints each as a share of one core.
#include "common/colorvalues.h"
#include "common/normalrandom.h"
#include "elements/plant/anitrans.h"
#include "elements/plant/columnmixer.h"
#include "verdict.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <ctime>

namespace {
constexpr int kTicksPerSecond = 10;
constexpr int kTicks = 3000;
constexpr int kLumps = 100;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

TRockBall NewLump()
{
    TRockBall ball;
    ball.R = RandG(4, 0.2);
    ball.X = 100 - 3 * ball.R;
    ball.Y = 100 - ball.R - 2;
    ball.VX = RandG(-6, 1.5);
    ball.VY = RandG(-2, 0.3);
    ball.Kind = RandG(0, 1) > 0 ? TRockBall::Coal : TRockBall::Rock;
    return ball;
}

void SetUpMixer(TColumnMixer &mixer)
{
    mixer.resize(125, 185);
    mixer.SetColor(ColorValues::clBlack);
    mixer.GetBackBrush()->SetColor(ColorValues::clGray);
    mixer.GetWaterBrush()->SetColor(ColorValues::clAqua);
    mixer.GetPen()->SetColor(ColorValues::clNavy);
    mixer.SetFlakeBottom(40);
    mixer.SetConusWidth(50);
    mixer.SetConusLeft(30);
    mixer.SetWaterLevel(80);
    mixer.SetSpeedK(0.25);
}

void SetUpConveyor(TAniTrans &conveyor)
{
    conveyor.resize(181, 50);
    conveyor.SetVirtW(150);
    conveyor.SetVirtH(50);
    conveyor.SetX1(15);
    conveyor.SetY1(25);
    conveyor.SetX2(165);
    conveyor.SetY2(25);
    conveyor.SetR(8);
    conveyor.SetIntR(4);
    conveyor.SetRk(10);
    conveyor.SetScoopCount(10);
    conveyor.SetScoopLH(5);
    conveyor.SetShowCoal(true);
}

// One refresh tick of the two machines: the conveyor moves one step down (wrapping
// below 0 to 100), the mixer steps and is kept at 100 lumps, and both ask to be redrawn.
void Tick(TColumnMixer &mixer, TAniTrans &conveyor)
{
    const double position = conveyor.GetPosition() - 1;
    conveyor.SetPosition(position < 0 ? 100 : position);
    mixer.NextStep();
    while (mixer.BallCount() < kLumps) {
        const TRockBall ball = NewLump();
        mixer.AddBall(&ball);
    }
    mixer.UpdateChanges();
}

// Runs the ticks and returns the processor seconds spent per tick.
double Measure(bool draw)
{
    TColumnMixer mixer;
    TAniTrans conveyor;
    SetUpMixer(mixer);
    SetUpConveyor(conveyor);
    QImage mixerImage(mixer.size(), QImage::Format_RGB32);
    QImage conveyorImage(conveyor.size(), QImage::Format_RGB32);
    const double start = ThreadSeconds();
    for (int i = 0; i < kTicks; ++i) {
        Tick(mixer, conveyor);
        if (draw) {
            mixer.render(&mixerImage, QPoint(), QRegion(), QWidget::RenderFlags());
            conveyor.render(&conveyorImage, QPoint(), QRegion(), QWidget::RenderFlags());
        }
    }
    return (ThreadSeconds() - start) / kTicks;
}

void Print(const char *what, double secondsPerTick)
{
    const double share = secondsPerTick * kTicksPerSecond * 100;
    std::printf("animation %s: %.1f us/tick = %.4f %% of one core (target < 1 %%) %s\n", what, secondsPerTick * 1e6,
                share, Verdict(share < 1.0));
}
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SeedRandom(1);
    const double stepOnly = Measure(false);
    const double withDrawing = Measure(true);
    std::printf("column mixer with %d lumps and scoop conveyor, %d ticks/s, %d ticks\n", kLumps, kTicksPerSecond,
                kTicks);
    Print("stepping only", stepOnly);
    Print("stepping and drawing", withDrawing);
    return 0;
}
