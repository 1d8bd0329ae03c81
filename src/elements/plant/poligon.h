// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/elementstrings.h"
#include "elements/core/graphicelement.h"
#include "elements/core/pointlist.h"

// A filled polygon through the points of PointList ("x; y" in percent of the width and
// height, 3 to 100 of them), outlined with Pen and filled with Brush (the group
// colour); XFlip mirrors the points left to right. The general shape of the diagram.
class TPoligon : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementStrings *PointList READ GetPointList WRITE SetPointList)
    Q_PROPERTY(QString ConfigName READ GetConfigName WRITE SetConfigName)
    Q_PROPERTY(bool XFlip READ GetXFlip WRITE SetXFlip)

public:
    explicit TPoligon(QWidget *parent = nullptr);

    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementStrings *GetPointList() const { return m_pointList; }
    void SetPointList(ElementStrings *pointList);
    bool GetXFlip() const { return m_xFlip; }
    void SetXFlip(bool xFlip);

    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;
    // Parses the point list again, then repaints at once.
    void StyleChanged(QObject *sender) override;
    void RefrshPointList();
    // The parsed points in pixels; fewer than three draw nothing.
    QPolygon Outline() const;

protected:
    void Draw(QPainter &painter) const override;

private:
    ElementPen *m_pen;
    ElementBrush *m_brush;
    ElementStrings *m_pointList;
    bool m_xFlip = false;
    PointList m_points;
};
