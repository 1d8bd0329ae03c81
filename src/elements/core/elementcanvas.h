// SPDX-License-Identifier: MIT
#pragma once

#include "elementbrush.h"
#include "elementpen.h"

#include <QFont>
#include <QPoint>
#include <QPolygon>
#include <QSize>
#include <QString>

class QPainter;

// The drawing primitives the elements are written against, on a QPainter, with the
// conventions their geometry relies on: integer coordinates name pixels; a rectangle
// or ellipse (x1, y1)-(x2, y2) has exclusive right and bottom edges and is outlined
// with the current pen and filled with the current brush; a polygon closes itself;
// LineTo draws from the current position and leaves out the end point, which becomes
// the current position; an arc runs counter-clockwise from the ray through its start
// point to the ray through its end point; FillRect uses the brush only; text is drawn
// with a transparent background, its top-left corner at the given point. Pens wider
// than one pixel have round ends and joins. Drawing is not antialiased.
class ElementCanvas
{
public:
    explicit ElementCanvas(QPainter &painter);
    ElementCanvas(const ElementCanvas &) = delete;
    ElementCanvas &operator=(const ElementCanvas &) = delete;

    QPainter &Painter() { return m_painter; }

    // The canvas keeps its own pen, brush and font; these copy settings into them.
    void SetPen(const ElementPen &pen);
    void SetPen(int color, int width, ElementPen::Styles style = ElementPen::psSolid);
    void SetPenColor(int color);
    void SetPenWidth(int width);
    int PenColor() const { return m_penColor; }
    int PenWidth() const { return m_penWidth; }
    void SetBrush(const ElementBrush &brush);
    void SetBrush(int color, ElementBrush::Styles style = ElementBrush::bsSolid);
    void SetBrushColor(int color);
    int BrushColor() const { return m_brushColor; }
    void SetFont(const QFont &font, int color);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Line(const QPoint &from, const QPoint &to);
    QPoint PenPos() const { return m_penPos; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polygon(const QPolygon &points);
    void Polyline(const QPolygon &points);
    void FillRect(int x1, int y1, int x2, int y2);
    // A one-pixel frame in the brush colour.
    void FrameRect(int x1, int y1, int x2, int y2);
    void Arc(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd);

    void TextOut(int x, int y, const QString &text);
    QSize TextExtent(const QString &text) const;

private:
    void ApplyPen();
    void ApplyBrush();

    QPainter &m_painter;
    int m_penColor = 0;
    int m_penWidth = 1;
    ElementPen::Styles m_penStyle = ElementPen::psSolid;
    int m_brushColor = 0xFFFFFF;
    ElementBrush::Styles m_brushStyle = ElementBrush::bsSolid;
    int m_fontColor = 0;
    QPoint m_penPos;
};
