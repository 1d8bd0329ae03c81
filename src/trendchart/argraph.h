// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

#include <QList>

#include <vector>

class ElementCanvas;

// A simple array chart: up to 64 curves, each an array of GraphSize values indexed by
// position, on a plot (GrColor) with a fine grid (NetPen, every NetDX positions and
// NetDY value units, when ViewNet), a coarse grid (every LabelDX and LabelDY, when
// LabelNet), tick marks and two axes ending in filled arrowheads (AxisColor). The
// margins AddX, AddY and AddScale place the plot on the panel Color. A value at or
// below YMin breaks its curve. No text, no interaction: a caller hands over whole
// arrays with SetGraphData.
class TArGraph : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(int GraphSize READ GetGraphSize WRITE SetGraphSize)
    Q_PROPERTY(int AddX READ GetAddX WRITE SetAddX)
    Q_PROPERTY(int NetDX READ GetNetDX WRITE SetNetDX)
    Q_PROPERTY(double YMin READ GetYMin WRITE SetYMin)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_PROPERTY(double YMax READ GetYMax WRITE SetYMax)
    Q_PROPERTY(int GraphCount READ GetGraphCount WRITE SetGraphCount)
    Q_PROPERTY(int CurrentGraph READ GetCurrentGraph WRITE SetCurrentGraph)
    Q_PROPERTY(int GrColor READ GetGrColor WRITE SetGrColor)
    Q_PROPERTY(int AddY READ GetAddY WRITE SetAddY)
    Q_PROPERTY(int AxisWidth READ GetAxisWidth WRITE SetAxisWidth)
    Q_PROPERTY(int LabelH READ GetLabelH WRITE SetLabelH)
    Q_PROPERTY(int AddScale READ GetAddScale WRITE SetAddScale)
    Q_PROPERTY(int EdgeLen READ GetEdgeLen WRITE SetEdgeLen)
    Q_PROPERTY(double LabelDY READ GetLabelDY WRITE SetLabelDY)
    Q_PROPERTY(int LabelDX READ GetLabelDX WRITE SetLabelDX)
    Q_PROPERTY(int AxisColor READ GetAxisColor WRITE SetAxisColor)
    Q_PROPERTY(bool ViewNet READ GetViewNet WRITE SetViewNet)
    Q_PROPERTY(double NetDY READ GetNetDY WRITE SetNetDY)
    Q_PROPERTY(ElementPen *NetPen READ GetNetPen WRITE SetNetPen)
    Q_PROPERTY(int CursorX READ GetCursorX WRITE SetCursorX)
    Q_PROPERTY(double CursorY READ GetCursorY WRITE SetCursorY)
    Q_PROPERTY(ElementPen *CurrentGraphPen READ GetCurrentGraphPen WRITE SetCurrentGraphPen)
    Q_PROPERTY(bool LabelNet READ GetLabelNet WRITE SetLabelNet)

public:
    static constexpr int kMinGraphSize = 3;
    static constexpr int kMaxGraphSize = 4096;
    static constexpr int kMaxGraphCount = 64;

    explicit TArGraph(QWidget *parent = nullptr);

    int GetGraphSize() const { return m_graphSize; }
    // Accepted within kMinGraphSize..kMaxGraphSize; a new size clears every series.
    void SetGraphSize(int value);
    int GetAddX() const { return m_addX; }
    void SetAddX(int value);
    int GetNetDX() const { return m_netDX; }
    void SetNetDX(int value);
    double GetYMin() const { return m_yMin; }
    void SetYMin(double value);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool value);
    double GetYMax() const { return m_yMax; }
    void SetYMax(double value);
    int GetGraphCount() const { return m_graphCount; }
    // Accepted within 1..kMaxGraphCount; a new count clears every series.
    void SetGraphCount(int value);
    int GetCurrentGraph() const { return m_currentGraph; }
    void SetCurrentGraph(int value);
    int GetGrColor() const { return m_grColor; }
    void SetGrColor(int value);
    int GetAddY() const { return m_addY; }
    void SetAddY(int value);
    int GetAxisWidth() const { return m_axisWidth; }
    void SetAxisWidth(int value);
    int GetLabelH() const { return m_labelH; }
    void SetLabelH(int value);
    int GetAddScale() const { return m_addScale; }
    void SetAddScale(int value);
    int GetEdgeLen() const { return m_edgeLen; }
    void SetEdgeLen(int value);
    double GetLabelDY() const { return m_labelDY; }
    void SetLabelDY(double value);
    int GetLabelDX() const { return m_labelDX; }
    void SetLabelDX(int value);
    int GetAxisColor() const { return m_axisColor; }
    void SetAxisColor(int value);
    bool GetViewNet() const { return m_viewNet; }
    void SetViewNet(bool value);
    double GetNetDY() const { return m_netDY; }
    void SetNetDY(double value);
    ElementPen *GetNetPen() const { return m_netPen; }
    void SetNetPen(ElementPen *pen);
    int GetCursorX() const { return m_cursorX; }
    void SetCursorX(int value);
    double GetCursorY() const;
    void SetCursorY(double value);
    ElementPen *GetCurrentGraphPen() const { return m_pens[std::size_t(m_currentGraph)]; }
    void SetCurrentGraphPen(ElementPen *pen);
    bool GetLabelNet() const { return m_labelNet; }
    void SetLabelNet(bool value);
    // The pen colour of a series; none for a series off the chart.
    int GetGrColors(int series) const;
    void SetGrColors(int series, int color);

    // Copies up to GraphSize values into the series and repaints; false, copying
    // nothing, for a series off the chart.
    bool SetGraphData(const QList<double> &values, int series);
    double Value(int series, int position) const;
    // Default pens for the present series count, every value 0, cursor at the start.
    void ResetGraphics();

    int XtoScreen(double position) const;
    // Values below YMin land on the bottom edge, values above YMax on the top edge.
    int YtoScreen(double value) const;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    struct Plot
    {
        int left;
        int top;
        int right;
        int bottom;
        double xScale;
        double yScale;
    };
    Plot PlotArea() const;
    template <class T>
    void SetValue(T &stored, const T &value);
    // Positions 0, step, 2 step, ... below GraphSize.
    QList<int> PositionSteps(int step) const;
    // Values YMin, YMin + step, ... below YMax; none for a step that is not positive
    // or so small that the lines would outnumber the plot's pixel rows.
    QList<double> ValueSteps(double step) const;
    void DrawGrid(ElementCanvas &canvas, int positionStep, double valueStep) const;
    void DrawCurves(ElementCanvas &canvas) const;
    void DrawAxes(ElementCanvas &canvas) const;
    void DrawTicks(ElementCanvas &canvas) const;

    ElementPen *m_netPen;
    std::vector<ElementPen *> m_pens;            // one per series, owned
    std::vector<std::vector<double>> m_values;   // GraphSize values per series
    int m_graphSize = 720;
    int m_addX = 30;
    int m_netDX = 10;
    double m_yMin = 1700;
    bool m_transparent = false;
    double m_yMax = 2200;
    int m_graphCount = 2;
    int m_currentGraph = 0;
    int m_grColor;
    int m_addY = 20;
    int m_axisWidth = 2;
    int m_labelH = 5;
    int m_addScale = 15;
    int m_edgeLen = 10;
    double m_labelDY = 100;
    int m_labelDX = 60;
    int m_axisColor;
    bool m_viewNet = true;
    double m_netDY = 20;
    int m_cursorX = 0;
    bool m_labelNet = false;
};
