// SPDX-License-Identifier: MIT
#include "levelcurvepath.h"

#include "elements/core/elementcanvas.h"

#include <QPainter>

LevelCurvePath::LevelCurvePath(int maxPoints)
{
    m_points.reserve(size_t(maxPoints));
}

void LevelCurvePath::Begin(ElementCanvas &canvas)
{
    m_canvas = &canvas;
    m_color = canvas.PenColor();
    m_started = false;
    m_points.clear();
}

void LevelCurvePath::Break()
{
    Flush();
    m_started = false;
}

void LevelCurvePath::MoveTo(const QPoint &point)
{
    Flush();
    m_started = true;
    m_last = point;
    m_points.push_back(point);
}

void LevelCurvePath::LineTo(const QPoint &point, int color)
{
    // On a colour change the pending run is drawn in the old colour, and the new run starts again
    // at the last point, so the two runs meet without a gap.
    if (color != m_color) {
        Flush();
        m_canvas->SetPenColor(color);
        m_color = color;
        m_points.push_back(m_last);
    }
    // A full buffer is drawn and restarted at the last point, so the curve stays joined and the
    // vector never grows past the capacity reserved in the constructor.
    if (m_points.size() == m_points.capacity()) {
        Flush();
        m_points.push_back(m_last);
    }
    m_points.push_back(point);
    m_last = point;
}

void LevelCurvePath::End()
{
    Flush();
    m_canvas = nullptr;
}

void LevelCurvePath::Flush()
{
    if (m_points.size() >= 2)
        m_canvas->Painter().drawPolyline(m_points.data(), int(m_points.size()));
    m_points.clear();
}
