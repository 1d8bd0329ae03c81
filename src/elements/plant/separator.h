// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"
#include "rockball.h"

#include <QLine>
#include <QList>
#include <QPointer>
#include <QPolygon>

#include <vector>

class ElementCanvas;

// A heavy-medium separation bath in section: a bath with a sloping bottom (WallPen),
// a horizontal grid (GridPen), an outlet compartment and a back wall (BackWallColor),
// filled with medium (WaterColor) up to WaterLevel below the top edge, on the panel
// Color. Lumps of coal, rock and bubbles (TRockBall, x and y in percent of the width
// and height from the top-left corner, radius in pixels) are carried by the flow
// (WaterVx, WaterVy), relax towards their own drift, bounce on the grid, the back wall
// and the left wall, push each other apart within a layer, and leave at the right,
// where NextSeparator, when set, takes them over. The host adds lumps with AddBall and
// calls NextStep on its timer.
class TSeparator : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(int WaterColor READ GetWaterColor WRITE SetWaterColor)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_PROPERTY(bool ShowClosedLoop READ GetShowClosedLoop WRITE SetShowClosedLoop)
    Q_PROPERTY(int BackWallColor READ GetBackWallColor WRITE SetBackWallColor)
    Q_PROPERTY(int BackWallTop READ GetBackWallTop WRITE SetBackWallTop)
    Q_PROPERTY(int BackWallWidth READ GetBackWallWidth WRITE SetBackWallWidth)
    Q_PROPERTY(int BathHeight READ GetBathHeight WRITE SetBathHeight)
    Q_PROPERTY(int BathBottomWidth READ GetBathBottomWidth WRITE SetBathBottomWidth)
    Q_PROPERTY(int GridHeight READ GetGridHeight WRITE SetGridHeight)
    Q_PROPERTY(int GridCount READ GetGridCount WRITE SetGridCount)
    Q_PROPERTY(int GridSpace READ GetGridSpace WRITE SetGridSpace)
    Q_PROPERTY(ElementPen *WallPen READ GetWallPen WRITE SetWallPen)
    Q_PROPERTY(int BathSubH READ GetBathSubH WRITE SetBathSubH)
    Q_PROPERTY(int BathWidth READ GetBathWidth WRITE SetBathWidth)
    Q_PROPERTY(ElementPen *GridPen READ GetGridPen WRITE SetGridPen)
    Q_PROPERTY(double WaterVx READ GetWaterVx WRITE SetWaterVx)
    Q_PROPERTY(double WaterVy READ GetWaterVy WRITE SetWaterVy)
    Q_PROPERTY(double SpeedK READ GetSpeedK WRITE SetSpeedK)
    Q_PROPERTY(int RockColor READ GetRockColor WRITE SetRockColor)
    Q_PROPERTY(int CoalColor READ GetCoalColor WRITE SetCoalColor)
    Q_PROPERTY(int BubbleColor READ GetBubbleColor WRITE SetBubbleColor)
    Q_PROPERTY(double WaterK READ GetWaterK WRITE SetWaterK)
    Q_PROPERTY(double OwnK READ GetOwnK WRITE SetOwnK)
    Q_PROPERTY(int BallCount READ GetBallCount WRITE SetBallCount)
    Q_PROPERTY(TSeparator *NextSeparator READ GetNextSeparator WRITE SetNextSeparator)
    Q_PROPERTY(int BackColor READ GetBackColor WRITE SetBackColor)
    Q_PROPERTY(double WaterLevel READ GetWaterLevel WRITE SetWaterLevel)

public:
    static constexpr int kMaxBalls = 500;

    explicit TSeparator(QWidget *parent = nullptr);

    int GetWaterColor() const { return m_waterColor; }
    void SetWaterColor(int value);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool value);
    bool GetShowClosedLoop() const { return m_showClosedLoop; }
    void SetShowClosedLoop(bool value);
    int GetBackWallColor() const { return m_backWallColor; }
    void SetBackWallColor(int value);
    int GetBackWallTop() const { return m_backWallTop; }
    void SetBackWallTop(int value);
    int GetBackWallWidth() const { return m_backWallWidth; }
    void SetBackWallWidth(int value);
    int GetBathHeight() const { return m_bathHeight; }
    void SetBathHeight(int value);
    int GetBathBottomWidth() const { return m_bathBottomWidth; }
    void SetBathBottomWidth(int value);
    int GetGridHeight() const { return m_gridHeight; }
    void SetGridHeight(int value);
    int GetGridCount() const { return m_gridCount; }
    void SetGridCount(int value);
    int GetGridSpace() const { return m_gridSpace; }
    void SetGridSpace(int value);
    ElementPen *GetWallPen() const { return m_wallPen; }
    void SetWallPen(ElementPen *pen);
    int GetBathSubH() const { return m_bathSubH; }
    void SetBathSubH(int value);
    int GetBathWidth() const { return m_bathWidth; }
    void SetBathWidth(int value);
    ElementPen *GetGridPen() const { return m_gridPen; }
    void SetGridPen(ElementPen *pen);
    double GetWaterVx() const { return m_waterVx; }
    void SetWaterVx(double value) { m_waterVx = value; }
    double GetWaterVy() const { return m_waterVy; }
    void SetWaterVy(double value) { m_waterVy = value; }
    double GetSpeedK() const { return m_speedK; }
    void SetSpeedK(double value) { m_speedK = value; }
    int GetRockColor() const { return m_rockColor; }
    void SetRockColor(int value);
    int GetCoalColor() const { return m_coalColor; }
    void SetCoalColor(int value);
    int GetBubbleColor() const { return m_bubbleColor; }
    void SetBubbleColor(int value);
    double GetWaterK() const { return m_waterK; }
    void SetWaterK(double value) { m_waterK = value; }
    double GetOwnK() const { return m_ownK; }
    void SetOwnK(double value) { m_ownK = value; }
    int GetBallCount() const { return int(m_balls.size()); }
    // The count follows the lump list; a written value is ignored.
    void SetBallCount(int) { }
    TSeparator *GetNextSeparator() const { return m_nextSeparator.data(); }
    void SetNextSeparator(TSeparator *next) { m_nextSeparator = next; }
    int GetBackColor() const { return m_backColor; }
    void SetBackColor(int value);
    double GetWaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(double value);

    // Appends a copy of the lump; false for no lump, or when kMaxBalls lumps are in the
    // bath already (lumps that never leave, at a speed of 0, cannot pile up without end).
    // No repaint.
    bool AddBall(const TRockBall *ball);
    // Removes the lump at the index; false for an index off the list.
    bool DeleteBall(int index);
    TRockBall Ball(int index) const { return m_balls.at(std::size_t(index)); }
    // One simulation step for every lump present when it begins, then a repaint
    // request. Always true.
    bool NextStep();
    // Pushes lump `index` and the overlapping lumps of its layer apart.
    void CollisionControl(int index);
    // ((n - 1) a + b) / n when n > 0, else b: relaxation of a towards b.
    static double AverageVal(double a, double b, int n);

    // The nine outline points of the bath at the present size.
    QPolygon BathOutline() const;
    // The grid bars as drawn: from the first pixel to the end point left out.
    QList<QLine> GridBars() const;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    // Writer of the geometry and colour values: store when different, then repaint.
    void SetIntValue(int &stored, int value);
    // Advances one lump; false when it has left the bath.
    bool StepBall(int index);
    void DrawBath(ElementCanvas &canvas, const QPolygon &outline) const;
    void DrawGrid(ElementCanvas &canvas) const;
    void DrawBalls(ElementCanvas &canvas) const;

    ElementPen *m_wallPen;
    ElementPen *m_gridPen;
    int m_waterColor;
    bool m_transparent = false;
    bool m_showClosedLoop = false;
    int m_backWallColor;
    int m_backWallTop = 10;
    int m_backWallWidth = 3;
    int m_bathHeight = 75;
    int m_bathBottomWidth = 80;
    int m_gridHeight = 20;
    int m_gridCount = 10;
    int m_gridSpace = 40;
    int m_bathSubH = 0;
    int m_bathWidth = 80;
    double m_waterVx = 3;
    double m_waterVy = 0;
    double m_speedK = 1;
    int m_rockColor;
    int m_coalColor;
    int m_bubbleColor;
    double m_waterK = 7;
    double m_ownK = 3;
    QPointer<TSeparator> m_nextSeparator;   // cleared when that element goes
    int m_backColor;
    double m_waterLevel = 1;
    std::vector<TRockBall> m_balls;
};
