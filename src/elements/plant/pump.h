// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/graphicelement.h"

class ElementCanvas;

// Centrifugal pump symbol: a round casing, an upright discharge stub and a suction
// pipe whose rounded end enters the casing centre. Brush fills casing, stub and pipe
// (the group colour), Pen outlines them; VertFlip mirrors the symbol left to right.
class TPump : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(bool VertFlip READ GetVertFlip WRITE SetVertFlip)
    Q_PROPERTY(QString ConfigName READ GetConfigName WRITE SetConfigName)

public:
    explicit TPump(QWidget *parent = nullptr);

    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    bool GetVertFlip() const { return m_vertFlip; }
    void SetVertFlip(bool vertFlip);

    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;
    void StyleChanged(QObject *sender) override;

protected:
    void Draw(QPainter &painter) const override;

private:
    void DrawStubOnRight(ElementCanvas &canvas) const;
    void DrawStubOnLeft(ElementCanvas &canvas) const;

    ElementPen *m_pen;
    ElementBrush *m_brush;
    bool m_vertFlip = false;
};
