// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementpen.h"
#include "elements/core/graphicelement.h"

#include <QPolygon>
#include <QRect>

class ElementCanvas;

// A tank with a funnel bottom and an outlet pipe on BackColor, filled with liquid
// (WaterColor) to WaterLevel; the funnel and the pipe show the liquid colour too.
// Heights are in units of BoxH (the element's height), widths in units of MainW (its
// width). BorderColor is kept with the look but not drawn. Transparent draws over the
// parent without the background.
class TWaterBox : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(int BorderColor READ GetBorderColor WRITE SetBorderColor)
    Q_PROPERTY(int WaterColor READ GetWaterColor WRITE SetWaterColor)
    Q_PROPERTY(int BackColor READ GetBackColor WRITE SetBackColor)
    Q_PROPERTY(double MainW READ GetMainW WRITE SetMainW)
    Q_PROPERTY(double MainH READ GetMainH WRITE SetMainH)
    Q_PROPERTY(double BoxH READ GetBoxH WRITE SetBoxH)
    Q_PROPERTY(double BottomH READ GetBottomH WRITE SetBottomH)
    Q_PROPERTY(double BottomW READ GetBottomW WRITE SetBottomW)
    Q_PROPERTY(double WaterLevel READ GetWaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(int StepsCount READ GetStepsCount WRITE SetStepsCount)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_PROPERTY(QString ConfigName READ GetConfigName WRITE SetConfigName)

public:
    explicit TWaterBox(QWidget *parent = nullptr);

    int GetBorderColor() const { return m_borderColor; }
    void SetBorderColor(int value);
    int GetWaterColor() const { return m_waterColor; }
    void SetWaterColor(int value);
    int GetBackColor() const { return m_backColor; }
    void SetBackColor(int value);
    double GetMainW() const { return m_mainW; }
    void SetMainW(double value);
    double GetMainH() const { return m_mainH; }
    void SetMainH(double value);
    double GetBoxH() const { return m_boxH; }
    void SetBoxH(double value);
    double GetBottomH() const { return m_bottomH; }
    void SetBottomH(double value);
    double GetBottomW() const { return m_bottomW; }
    void SetBottomW(double value);
    double GetWaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(double value);
    int GetStepsCount() const { return m_stepsCount; }
    void SetStepsCount(int value);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool value);

    // The pixel geometry at the present size: whether the box is full, the row of its
    // bottom, the liquid in the box, the funnel and the outlet pipe.
    struct Shape
    {
        bool full = false;
        int boxBottom = 0;
        QRect liquid;
        QPolygon funnel;
        QRect pipe;
    };
    Shape Geometry() const;

    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

protected:
    void Draw(QPainter &painter) const override;

private:
    template <class Value>
    void SetValue(Value &stored, const Value &value);
    void DrawBox(ElementCanvas &canvas, const Shape &shape) const;

    ElementPen *m_pen;
    int m_borderColor;
    int m_waterColor;
    int m_backColor;
    double m_mainW = 3;
    double m_mainH = 5;
    double m_boxH = 6;
    double m_bottomH = 0.5;
    double m_bottomW = 1;
    double m_waterLevel = 3;
    int m_stepsCount = 0;
    bool m_transparent = false;
};
