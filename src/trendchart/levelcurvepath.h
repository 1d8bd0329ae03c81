// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>

#include <vector>

class ElementCanvas;

// Strokes a chart curve given as move-to and coloured line-to steps. Consecutive
// segments of one colour go to the painter as one polyline, which draws a day of
// slots about as fast as a single polyline call; a colour change or a break starts a
// new one. The point buffer is reserved once, so stroking allocates nothing.
class LevelCurvePath
{
public:
    explicit LevelCurvePath(int maxPoints);

    // Starts stroking onto the canvas with its current pen (width and style).
    void Begin(ElementCanvas &canvas);
    // Ends the curve here (a gap); the next point needs a MoveTo.
    void Break();
    // Starts a new piece of the curve at the point.
    void MoveTo(const QPoint &point);
    // A segment from the previous point, in the colour (0x00BBGGRR).
    void LineTo(const QPoint &point, int color);
    bool Started() const { return m_started; }
    QPoint Last() const { return m_last; }
    // Draws what is pending; call once after the last segment.
    void End();

private:
    void Flush();

    ElementCanvas *m_canvas = nullptr;
    std::vector<QPoint> m_points;
    int m_color = 0;
    bool m_started = false;
    QPoint m_last;
};
