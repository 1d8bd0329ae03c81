// SPDX-License-Identifier: MIT
#pragma once

#include "columnvessel.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"
#include "elements/core/shapestamps.h"
#include "lumpmotion.h"
#include "rockball.h"

#include <QRect>

#include <vector>

class ElementCanvas;
class PercentFrame;

// Feed column in section: intake hopper, column with the side chamber on its left,
// cone and outlet neck (BackBrush, Pen), suspension up to WaterLevel (WaterBrush), and
// the lumps of coal (FCoalColor) and rock (RockColor) falling through it. Heights are
// percent of the height upward from the bottom, x percent of the width (XFlip mirrors).
// The vessel and the suspension are the cached picture; the lumps are drawn over it at
// every paint. The host adds lumps with AddBall and advances them with NextStep, each of
// which repaints only where lumps left and arrived; the acceleration and damping
// properties take effect at the next step.
class TColumnMixer : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(ElementBrush *BackBrush READ GetBackBrush WRITE SetBackBrush)
    Q_PROPERTY(ElementBrush *WaterBrush READ GetWaterBrush WRITE SetWaterBrush)
    Q_PROPERTY(double FlakeTop READ GetFlakeTop WRITE SetFlakeTop)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(double FlakeBottom READ GetFlakeBottom WRITE SetFlakeBottom)
    Q_PROPERTY(double ConusTop READ GetConusTop WRITE SetConusTop)
    Q_PROPERTY(double NeckTop READ GetNeckTop WRITE SetNeckTop)
    Q_PROPERTY(double FlakeWidth READ GetFlakeWidth WRITE SetFlakeWidth)
    Q_PROPERTY(double ConusWidth READ GetConusWidth WRITE SetConusWidth)
    Q_PROPERTY(bool XFlip READ GetXFlip WRITE SetXFlip)
    Q_PROPERTY(double ConusLeft READ GetConusLeft WRITE SetConusLeft)
    Q_PROPERTY(double NeckWidth READ GetNeckWidth WRITE SetNeckWidth)
    Q_PROPERTY(double WaterLevel READ GetWaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(int FCoalColor READ GetFCoalColor WRITE SetFCoalColor)
    Q_PROPERTY(int RockColor READ GetRockColor WRITE SetRockColor)
    Q_PROPERTY(double AirVX READ GetAirVX WRITE SetAirVX)
    Q_PROPERTY(double AirVY READ GetAirVY WRITE SetAirVY)
    Q_PROPERTY(double WaterVX READ GetWaterVX WRITE SetWaterVX)
    Q_PROPERTY(double WaterVY READ GetWaterVY WRITE SetWaterVY)
    Q_PROPERTY(double SpeedK READ GetSpeedK WRITE SetSpeedK)
    Q_PROPERTY(double WaterSpeedK READ GetWaterSpeedK WRITE SetWaterSpeedK)

public:
    static constexpr int kMaxBalls = 500;

    explicit TColumnMixer(QWidget *parent = nullptr);

    ElementBrush *GetBackBrush() const { return m_backBrush; }
    void SetBackBrush(ElementBrush *brush);
    ElementBrush *GetWaterBrush() const { return m_waterBrush; }
    void SetWaterBrush(ElementBrush *brush);
    double GetFlakeTop() const { return m_vessel.FlakeTop; }
    void SetFlakeTop(double value);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    double GetFlakeBottom() const { return m_vessel.FlakeBottom; }
    void SetFlakeBottom(double value);
    double GetConusTop() const { return m_vessel.ConusTop; }
    void SetConusTop(double value);
    double GetNeckTop() const { return m_vessel.NeckTop; }
    void SetNeckTop(double value);
    double GetFlakeWidth() const { return m_flakeWidth; }
    void SetFlakeWidth(double value);
    double GetConusWidth() const { return m_vessel.ConusWidth; }
    void SetConusWidth(double value);
    bool GetXFlip() const { return m_xFlip; }
    void SetXFlip(bool xFlip);
    double GetConusLeft() const { return m_vessel.ConusLeft; }
    void SetConusLeft(double value);
    double GetNeckWidth() const { return m_vessel.NeckWidth; }
    void SetNeckWidth(double value);
    double GetWaterLevel() const { return m_waterLevel; }
    // Never above FlakeTop.
    void SetWaterLevel(double level);
    int GetFCoalColor() const { return m_coalColor; }
    void SetFCoalColor(int color);
    int GetRockColor() const { return m_rockColor; }
    void SetRockColor(int color);
    double GetAirVX() const { return m_motion.AirVX; }
    void SetAirVX(double value) { m_motion.AirVX = value; }
    double GetAirVY() const { return m_motion.AirVY; }
    void SetAirVY(double value) { m_motion.AirVY = value; }
    double GetWaterVX() const { return m_motion.WaterVX; }
    void SetWaterVX(double value) { m_motion.WaterVX = value; }
    double GetWaterVY() const { return m_motion.WaterVY; }
    void SetWaterVY(double value) { m_motion.WaterVY = value; }
    double GetSpeedK() const { return m_motion.SpeedK; }
    void SetSpeedK(double value) { m_motion.SpeedK = value; }
    double GetWaterSpeedK() const { return m_motion.WaterSpeedK; }
    void SetWaterSpeedK(double value) { m_motion.WaterSpeedK = value; }

    // Appends a copy of the lump; false for no lump, or when kMaxBalls lumps are in the
    // mixer already (lumps that never leave, at a speed of 0, cannot pile up without end).
    // Repaints the lump's place.
    bool AddBall(const TRockBall *ball);
    // Removes the lump at the index and repaints its place; false for an index off the list.
    bool DeleteBall(int index);
    // Advances every lump by one step; lumps that pass the cone top leave the list.
    // Repaints the rectangle about the places the lumps left and those they moved to.
    bool NextStep();
    int BallCount() const { return int(m_balls.size()); }
    TRockBall Ball(int index) const { return m_balls.at(index); }

    const ColumnVessel &Vessel() const { return m_vessel; }

    // The rectangle about the pixels the lumps cover now.
    QRect LumpArea() const;

protected:
    void DrawPicture(QPainter &painter) const override;
    void DrawOverlay(QPainter &painter) const override;

private:
    void SetVesselValue(double ColumnVessel::*field, double value);
    void DrawLiquid(ElementCanvas &canvas, const PercentFrame &frame) const;
    void DrawCrossLines(ElementCanvas &canvas, const PercentFrame &frame) const;
    void DrawBalls(ElementCanvas &canvas, const PercentFrame &frame) const;
    // The pen and brush colours of a kind of lump.
    struct LumpLook
    {
        int pen;
        int brush;
    };
    LumpLook LookOf(std::int32_t kind) const;
    // What names a lump's stamp: its corners' extent and colours.
    struct LumpShape
    {
        int width;
        int height;
        int pen;
        int brush;
    };
    PercentFrame Frame() const;
    // The corners of the lump's disc, right and bottom exclusive.
    QRect BallCorners(const PercentFrame &frame, const TRockBall &ball) const;

    ElementBrush *m_backBrush;
    ElementBrush *m_waterBrush;
    ElementPen *m_pen;
    ColumnVessel m_vessel;
    LumpMotion m_motion;
    double m_flakeWidth = 25;
    bool m_xFlip = false;
    double m_waterLevel = 65;
    int m_coalColor;
    int m_rockColor;
    mutable ShapeStamps m_lumpStamps;
    std::vector<TRockBall> m_balls;
};
