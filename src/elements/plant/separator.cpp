// SPDX-License-Identifier: MIT
#include "separator.h"

#include "common/colorvalues.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/pixelmath.h"
#include "elements/core/storechanged.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Share of the vertical speed a lump keeps, reversed, when it lands on the back wall.
constexpr double kBackWallRebound = 0.8333333333333334;

// The pen and brush colour of a lump of the given kind.
struct LumpColors
{
    int brush;
    int pen;
};

// The number of steps over which a speed relaxes, WaterK or OwnK truncated toward
// zero; a factor beyond the int range (or not a number) is held at its end (or 0).
int RelaxSteps(double factor)
{
    // Examples: 3.9 gives 3, -2.5 gives -2, and 1e12 gives the int maximum.
    if (std::isnan(factor))
        return 0;
    return int(std::clamp(std::trunc(factor), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}
}

TSeparator::TSeparator(QWidget *parent)
    : TPanelElement(parent)
    , m_wallPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_gridPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_waterColor(ColorValues::clBlue)
    , m_backWallColor(ColorValues::clYellow)
    , m_rockColor(ColorValues::clSilver)
    , m_coalColor(ColorValues::clBlack)
    , m_bubbleColor(ColorValues::clWhite)
    , m_backColor(ColorValues::clSilver)
{
    SetColor(ColorValues::clBlack);
    resize(200, 100);
}

void TSeparator::SetIntValue(int &stored, int value)
{
    // Only a changed value calls UpdateChanges.
    if (StoreChanged(stored, value))
        UpdateChanges();
}

void TSeparator::SetWaterColor(int value)
{
    SetIntValue(m_waterColor, value);
}
void TSeparator::SetBackWallColor(int value)
{
    SetIntValue(m_backWallColor, value);
}
void TSeparator::SetBackWallTop(int value)
{
    SetIntValue(m_backWallTop, value);
}
void TSeparator::SetBackWallWidth(int value)
{
    SetIntValue(m_backWallWidth, value);
}
void TSeparator::SetBathHeight(int value)
{
    SetIntValue(m_bathHeight, value);
}
void TSeparator::SetBathBottomWidth(int value)
{
    SetIntValue(m_bathBottomWidth, value);
}
void TSeparator::SetGridHeight(int value)
{
    SetIntValue(m_gridHeight, value);
}
void TSeparator::SetGridCount(int value)
{
    SetIntValue(m_gridCount, value);
}
void TSeparator::SetGridSpace(int value)
{
    SetIntValue(m_gridSpace, value);
}
void TSeparator::SetBathSubH(int value)
{
    SetIntValue(m_bathSubH, value);
}
void TSeparator::SetBathWidth(int value)
{
    SetIntValue(m_bathWidth, value);
}
void TSeparator::SetRockColor(int value)
{
    SetIntValue(m_rockColor, value);
}
void TSeparator::SetCoalColor(int value)
{
    SetIntValue(m_coalColor, value);
}
void TSeparator::SetBubbleColor(int value)
{
    SetIntValue(m_bubbleColor, value);
}
void TSeparator::SetBackColor(int value)
{
    SetIntValue(m_backColor, value);
}

void TSeparator::SetShowClosedLoop(bool value)
{
    if (StoreChanged(m_showClosedLoop, value))
        UpdateChanges();
}

void TSeparator::SetTransparent(bool value)
{
    // Only the surface transparency is switched here; DrawPicture also skips the background fill
    // while m_transparent is set.
    if (StoreChanged(m_transparent, value))
        SetSurfaceTransparent(value);
}

void TSeparator::SetWallPen(ElementPen *pen)
{
    if (pen && pen != m_wallPen)
        m_wallPen->Assign(*pen);
}

void TSeparator::SetGridPen(ElementPen *pen)
{
    if (pen && pen != m_gridPen)
        m_gridPen->Assign(*pen);
}

void TSeparator::SetWaterLevel(double value)
{
    if (StoreChanged(m_waterLevel, value))
        UpdateChanges();
}

bool TSeparator::AddBall(const TRockBall *ball)
{
    // A null lump, or a list already at kMaxBalls, is refused; otherwise the lump is copied in,
    // and the caller keeps its own.
    if (!ball || m_balls.size() >= std::size_t(kMaxBalls))
        return false;
    m_balls.push_back(*ball);
    return true;
}

bool TSeparator::DeleteBall(int index)
{
    if (index < 0 || index >= int(m_balls.size()))
        return false;
    m_balls.erase(m_balls.begin() + index);
    return true;
}

double TSeparator::AverageVal(double a, double b, int n)
{
    // Running average over n steps: a = 2, b = 6, n = 4 gives (3 × 2 + 6) / 4 = 3; an n of 1 or
    // less yields b at once.
    return n > 0 ? ((n - 1) * a + b) / n : b;
}

bool TSeparator::NextStep()
{
    // Each lump present now is advanced once; lumps that leave are removed in place,
    // so the index only moves on past a lump that stays.
    const int count = int(m_balls.size());
    int index = 0;
    // The count is fixed before the loop, so a lump appended during the step is not advanced until
    // the next one.
    for (int done = 0; done < count; ++done) {
        if (StepBall(index))
            ++index;
        else
            DeleteBall(index);
    }
    UpdateChanges();
    return true;
}

bool TSeparator::StepBall(int index)
{
    const int nWater = RelaxSteps(m_waterK);
    const int nOwn = RelaxSteps(m_ownK);
    {
        TRockBall &b = m_balls[std::size_t(index)];
        // Beyond the bath width and past the grid row, only the vertical speed relaxes toward the
        // lump's own; elsewhere both speeds relax toward the water current. Both then relax toward
        // the own drift, so the first branch does this twice for VY.
        if (b.X > m_bathWidth && b.Y > m_gridHeight) {
            b.VY = AverageVal(b.VY, b.OwnVY, nOwn);
        } else {
            b.VX = AverageVal(b.VX, m_waterVx, nWater);
            b.VY = AverageVal(b.VY, m_waterVy, nWater);
        }
        b.VX = AverageVal(b.VX, b.OwnVX, nOwn);
        b.VY = AverageVal(b.VY, b.OwnVY, nOwn);
    }
    CollisionControl(index);
    TRockBall &b = m_balls[std::size_t(index)];
    b.X += m_speedK * b.VX;
    b.Y += m_speedK * b.VY;
    if (b.X < b.R) {
        b.X = b.R;
        // At the left wall the lump is held at its radius, and a leftward speed reverses with two
        // thirds kept: VX = -3 becomes 2.
        if (b.VX < 0)
            b.VX = -b.VX * 2 / 3;
    }
    const double wallLeft = 100.0 - m_backWallWidth;
    // A lump inside the bath whose edge passes the grid row while moving toward it bounces. Coal
    // keeps half its speed (VY 3 becomes -1.5); other kinds keep about 77 % (3 becomes ≈ -2.31).
    if (b.X < m_bathWidth && b.Y + b.R > m_gridHeight && b.VY > 0) {
        b.VY = b.Kind <= TRockBall::Coal ? -b.VY / 2 : -b.VY / 1.3;
        b.Y = m_gridHeight - b.R;
    } else if (b.Y + b.R > m_backWallTop && b.X + b.R >= wallLeft) {
        // If the centre is not yet past the wall top, the lump lands on the top and rebounds; if
        // it also overhangs the wall's left edge, VX reverses too. Otherwise it struck the wall's
        // face and is pushed back to the left of it.
        if (b.Y <= m_backWallTop) {
            b.VY = -b.VY * kBackWallRebound;
            b.Y = m_backWallTop - b.R;
            if (b.X - b.R < wallLeft)
                b.VX = -b.VX;
        } else {
            b.VX = -b.VX;
            b.X = wallLeft - b.R;
        }
    }
    if (b.Y - b.R < 0) {
        // Bubbles leave across the Y = 0 edge; other kinds rest on it with no vertical speed.
        if (b.Kind == TRockBall::Bubble)
            return false;
        b.Y = b.R;
        b.VY = 0;
    }
    if (b.X > 100) {
        // The lump passes to the next separator shifted by 100, so X = 101.5 enters at 1.5. If
        // that separator is full, or none is set, the lump is dropped.
        if (m_nextSeparator) {
            TRockBall handed = b;
            handed.X -= 100;
            m_nextSeparator->AddBall(&handed);
        }
        return false;
    }
    return b.Y <= 100;
}

void TSeparator::CollisionControl(int index)
{
    TRockBall &a = m_balls[std::size_t(index)];
    if (a.R <= 0)
        return;   // a lump without size pushes nothing
    for (int j = 0; j < int(m_balls.size()); ++j) {
        TRockBall &b = m_balls[std::size_t(j)];
        if (j == index || b.Layer != a.Layer)
            continue;
        const double dr = a.R + b.R;
        // Distances are taken in pixels from the percent positions and compared with the summed
        // radii; both the box test and the distance f must pass.
        const double dx = std::fabs(b.X - a.X) * width() * 0.01;
        const double dy = std::fabs(b.Y - a.Y) * height() * 0.01;
        const double f = std::sqrt(dx * dx + dy * dy);
        if (dx > dr || dy > dr || f > dr)
            continue;
        // The cube of the radius ratio weighs the lumps. Equal radii give m = 1, so a takes half
        // the speed difference; if b has twice a's radius, m = 8 and a takes four times the
        // difference.
        const double m = std::pow(b.R / a.R, 3);
        a.VX += (b.VX - a.VX) * m * 0.5;
        a.VY += (b.VY - a.VY) * m * 0.5;
        // The overlap is split in half: dr = 10 and f = 8 give k = 0.125, and coinciding centres
        // use 0.5. Both lumps move apart by dx·k and dy·k, and b's speed gains the same push.
        const double k = f > 0 ? (dr - f) / f * 0.5 : 0.5;
        const double sx = b.X >= a.X ? 1 : -1;
        const double sy = b.Y >= a.Y ? 1 : -1;
        a.X -= sx * dx * k;
        b.X += sx * dx * k;
        b.VX += sx * dx * k;
        a.Y -= sy * dy * k;
        b.Y += sy * dy * k;
        b.VY += sy * dy * k;
    }
}

QPolygon TSeparator::BathOutline() const
{
    const int w = width();
    const int h = height();
    const int p = m_wallPen->GetWidth() / 2;
    // Example at width 200: bathWidth 50 gives bw = 100, and bathBottomWidth 60 gives d = (100 -
    // 60) / 2 = 20.
    const int bw = TruncPixel(double(m_bathWidth) * w * 0.01);
    const int d = (bw - TruncPixel(double(m_bathBottomWidth) * bw * 0.01)) / 2;
    const auto row = [h](double percent) { return TruncPixel(percent * h * 0.01); };
    const double subRow = double(m_bathHeight) - m_bathSubH;
    // Nine points: 0 and 8 are the top corners, which DrawBath lowers to the water surface; 5 is
    // the grid row that GridBars reads. DrawBath strokes only the first eight as walls.
    return QPolygon({{p, p},
                     {p, row(subRow)},
                     {d, row(m_bathHeight)},
                     {bw - d, row(m_bathHeight)},
                     {bw, row(subRow)},
                     {bw, row(m_gridHeight)},
                     {bw, h - p},
                     {w - p, h - p},
                     {w - p, p}});
}

QList<QLine> TSeparator::GridBars() const
{
    QList<QLine> bars;
    // A count of zero or less gives no bars; the count divides bw below.
    if (m_gridCount <= 0)
        return bars;
    const int bw = TruncPixel(double(m_bathWidth) * width() * 0.01);
    const int step = bw / m_gridCount;
    // Example: bw = 100 and 4 bars give step 25; gridSpace 20 gives bar = 20, and with pen width
    // 1, bar i runs from 25i + 1 to 25i + 20.
    const double bar = (100.0 - m_gridSpace) * step * 0.01;
    const int g = m_gridPen->GetWidth();
    const int y = BathOutline()[5].y();
    if (bar <= 0)
        return bars;
    for (int i = 0; i < m_gridCount; ++i) {
        const double x = double(i) * bw / m_gridCount + g;
        bars.append(QLine(TruncPixel(x), y, TruncPixel(x + bar - g), y));
    }
    return bars;
}

void TSeparator::DrawPicture(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    if (!m_transparent) {
        canvas.SetBrush(GetColor());
        canvas.FillRect(0, 0, width(), height());
    }
    // Layers in order: background, bath and water, grid, back wall, and finally the lumps over
    // everything.
    DrawBath(canvas, BathOutline());
    DrawGrid(canvas);
    // Outline and fill share the back-wall colour, so the wall shows no edge line.
    canvas.SetPen(m_backWallColor, 1);
    canvas.SetBrush(m_backWallColor);
    canvas.Rectangle(TruncPixel((1 - m_backWallWidth * 0.01) * width()),
                     TruncPixel(double(m_backWallTop) * height() * 0.01), width(), height());
    DrawBalls(canvas);
}

void TSeparator::DrawBath(ElementCanvas &canvas, const QPolygon &outline) const
{
    canvas.SetPen(m_backColor, 1);
    canvas.SetBrush(m_backColor);
    canvas.Polygon(outline);
    QPolygon medium = outline;
    const int surface = TruncPixel(height() * m_waterLevel * 0.01);
    medium[0].setY(surface);
    medium[8].setY(surface);
    canvas.SetPen(m_waterColor, 1);
    canvas.SetBrush(m_waterColor);
    canvas.Polygon(medium);
    canvas.SetPen(*m_wallPen);
    canvas.Polyline(outline.mid(0, 8));
    const int p = m_wallPen->GetWidth() / 2;
    // The top line spans the whole width; the right wall is drawn only with ShowClosedLoop.
    canvas.Line(QPoint(0, p), QPoint(width(), p));
    if (m_showClosedLoop)
        canvas.Line(QPoint(width() - p, p), QPoint(width() - p, height() - p));
}

void TSeparator::DrawGrid(ElementCanvas &canvas) const
{
    canvas.SetPen(*m_gridPen);
    for (const QLine &bar : GridBars())
        canvas.Line(bar.p1(), bar.p2());
}

void TSeparator::DrawBalls(ElementCanvas &canvas) const
{
    const auto colorsOf = [this](std::int32_t kind) -> LumpColors {
        switch (kind) {
        case TRockBall::Coal: return {m_coalColor, m_coalColor};
        case TRockBall::Rock: return {m_rockColor, m_rockColor};
        // Bubbles are outlined in aqua; an unknown kind is drawn red with an aqua outline.
        case TRockBall::Bubble: return {m_bubbleColor, ColorValues::clAqua};
        default: return {ColorValues::clRed, ColorValues::clAqua};
        }
    };
    for (const TRockBall &ball : m_balls) {
        const LumpColors colors = colorsOf(ball.Kind);
        canvas.SetPen(colors.pen, 1);
        canvas.SetBrush(colors.brush);
        // The centre is placed by percent of the size, but R is added in pixels.
        const double cx = width() * ball.X * 0.01;
        const double cy = height() * ball.Y * 0.01;
        canvas.Ellipse(TruncPixel(cx - ball.R), TruncPixel(cy - ball.R), TruncPixel(cx + ball.R),
                       TruncPixel(cy + ball.R));
    }
}
