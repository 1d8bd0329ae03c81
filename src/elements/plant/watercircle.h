// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/graphicelement.h"

// Spray nozzle: a disc of radius R1 in WaterColor (the group colour) with three jets
// from R2 to R3 fanning downward, drawn RayWidth wide; R3 reaches half the smaller
// side. Unless Transparent, the square is filled with Color first.
class TWaterCircle : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(double R1 READ GetR1 WRITE SetR1)
    Q_PROPERTY(double R2 READ GetR2 WRITE SetR2)
    Q_PROPERTY(double R3 READ GetR3 WRITE SetR3)
    Q_PROPERTY(int Color READ GetColor WRITE SetColor)
    Q_PROPERTY(int RayWidth READ GetRayWidth WRITE SetRayWidth)
    Q_PROPERTY(int WaterColor READ GetWaterColor WRITE SetWaterColor)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)

public:
    explicit TWaterCircle(QWidget *parent = nullptr);

    double GetR1() const { return m_r1; }
    void SetR1(double r);
    double GetR2() const { return m_r2; }
    void SetR2(double r);
    double GetR3() const { return m_r3; }
    void SetR3(double r);
    int GetColor() const { return m_color; }
    void SetColor(int color);
    int GetRayWidth() const { return m_rayWidth; }
    void SetRayWidth(int width);
    int GetWaterColor() const { return m_waterColor; }
    void SetWaterColor(int color);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

    // In pixels, as drawn: the corners of the disc's bounding rectangle (right and
    // bottom exclusive) and the three jets.
    QPair<QPoint, QPoint> Disc() const;
    QList<QLine> Jets() const;

protected:
    void Draw(QPainter &painter) const override;

private:
    template <class Value>
    void SetValue(Value &stored, Value value);
    double Scale() const;
    QPoint Centre() const;

    double m_r1 = 6;
    double m_r2 = 8;
    double m_r3 = 16;
    int m_color;
    int m_rayWidth = 2;
    int m_waterColor;
    bool m_transparent = true;
};
