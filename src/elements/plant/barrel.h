// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

class ElementCanvas;

// A tank with an open top on the panel's Color: the contents rise from the bottom to
// WaterLevel (on the MinLevel..MaxLevel scale of the height) as 100 bands shading from
// DownColor at the bottom towards UpColor; the walls (left, bottom, right) in Pen.
// Brush is kept with the look ("BackColor") but not drawn.
class TBarrel : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(int UpColor READ GetUpColor WRITE SetUpColor)
    Q_PROPERTY(int DownColor READ GetDownColor WRITE SetDownColor)
    Q_PROPERTY(double MaxLevel READ GetMaxLevel WRITE SetMaxLevel)
    Q_PROPERTY(double MinLevel READ GetMinLevel WRITE SetMinLevel)
    Q_PROPERTY(double WaterLevel READ GetWaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(QString ConfigName READ GetConfigName WRITE SetConfigName)

public:
    static constexpr int kBandCount = 100;

    explicit TBarrel(QWidget *parent = nullptr);

    int GetUpColor() const { return m_upColor; }
    void SetUpColor(int color);
    int GetDownColor() const { return m_downColor; }
    void SetDownColor(int color);
    double GetMaxLevel() const { return m_maxLevel; }
    void SetMaxLevel(double level);
    double GetMinLevel() const { return m_minLevel; }
    void SetMinLevel(double level);
    double GetWaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(double level);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);

    // The number of whole bands below the level at the present height (0 when the
    // scale is empty or reversed).
    int FilledBands() const;

    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    template <class Value>
    void SetValue(Value &stored, const Value &value);
    void DrawContents(ElementCanvas &canvas) const;
    void DrawWalls(ElementCanvas &canvas) const;

    int m_upColor;
    int m_downColor;
    double m_maxLevel = 10;
    double m_minLevel = 0;
    double m_waterLevel = 3.5;
    ElementPen *m_pen;
    ElementBrush *m_brush;
};
