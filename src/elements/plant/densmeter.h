// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementfont.h"
#include "elements/core/elementpen.h"
#include "elements/core/elementstrings.h"
#include "elements/core/panelelement.h"

#include <QList>
#include <QPair>
#include <QRect>

#include <array>

// A density (or any quantity) meter: the Caption at the top, a horizontal bar of
// CellCount coloured cells that fills from the left up to OutValue on the scale
// OutMin..OutMax, and below it a framed box with OutValue written by OutFormat. The
// cell colours come from StrCellColors, one integer text per cell.
class TDensMeter : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(QString ConfigName READ GetConfigName WRITE SetConfigName)
    Q_PROPERTY(int TermoTop READ GetTermoTop WRITE SetTermoTop)
    Q_PROPERTY(int TermoHeight READ GetTermoHeight WRITE SetTermoHeight)
    Q_PROPERTY(int TermoXSpace READ GetTermoXSpace WRITE SetTermoXSpace)
    Q_PROPERTY(int OutTop READ GetOutTop WRITE SetOutTop)
    Q_PROPERTY(int OutXSpace READ GetOutXSpace WRITE SetOutXSpace)
    Q_PROPERTY(int OutHeight READ GetOutHeight WRITE SetOutHeight)
    Q_PROPERTY(ElementFont *OutFont READ GetOutFont WRITE SetOutFont)
    Q_PROPERTY(QString OutFormat READ GetOutFormat WRITE SetOutFormat)
    Q_PROPERTY(int TermoCellCount READ GetTermoCellCount WRITE SetTermoCellCount)
    Q_PROPERTY(ElementPen *TermoPen READ GetTermoPen WRITE SetTermoPen)
    Q_PROPERTY(double OutMin READ GetOutMin WRITE SetOutMin)
    Q_PROPERTY(double OutMax READ GetOutMax WRITE SetOutMax)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(double OutValue READ GetOutValue WRITE SetOutValue)
    Q_PROPERTY(int TermoBackColor READ GetTermoBackColor WRITE SetTermoBackColor)
    Q_PROPERTY(ElementStrings *StrCellColors READ GetStrCellColors WRITE SetStrCellColors)
    Q_PROPERTY(int CellCount READ GetCellCount WRITE SetCellCount)
    Q_PROPERTY(ElementBrush *OutBrush READ GetOutBrush WRITE SetOutBrush)
    Q_PROPERTY(ElementPen *OutPen READ GetOutPen WRITE SetOutPen)

public:
    // The colour table has room for this many cells.
    static constexpr int kMaxCells = 10;

    explicit TDensMeter(QWidget *parent = nullptr);

    int GetTermoTop() const { return m_termoTop; }
    void SetTermoTop(int value);
    int GetTermoHeight() const { return m_termoHeight; }
    void SetTermoHeight(int value);
    int GetTermoXSpace() const { return m_termoXSpace; }
    void SetTermoXSpace(int value);
    int GetOutTop() const { return m_outTop; }
    void SetOutTop(int value);
    int GetOutXSpace() const { return m_outXSpace; }
    void SetOutXSpace(int value);
    int GetOutHeight() const { return m_outHeight; }
    void SetOutHeight(int value);
    ElementFont *GetOutFont() const { return m_outFont; }
    void SetOutFont(ElementFont *font);
    QString GetOutFormat() const { return m_outFormat; }
    void SetOutFormat(const QString &value);
    int GetTermoCellCount() const { return m_termoCellCount; }
    void SetTermoCellCount(int value);
    ElementPen *GetTermoPen() const { return m_termoPen; }
    void SetTermoPen(ElementPen *pen);
    double GetOutMin() const { return m_outMin; }
    void SetOutMin(double value);
    double GetOutMax() const { return m_outMax; }
    void SetOutMax(double value);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    double GetOutValue() const { return m_outValue; }
    void SetOutValue(double value);
    int GetTermoBackColor() const { return m_termoBackColor; }
    void SetTermoBackColor(int value);
    ElementStrings *GetStrCellColors() const { return m_strCellColors; }
    void SetStrCellColors(ElementStrings *list);
    int GetCellCount() const { return m_cellCount; }
    // Kept within 1..kMaxCells; takes effect at the next repaint.
    void SetCellCount(int value);
    ElementBrush *GetOutBrush() const { return m_outBrush; }
    void SetOutBrush(ElementBrush *brush);
    ElementPen *GetOutPen() const { return m_outPen; }
    void SetOutPen(ElementPen *pen);

    // The colour cell i is painted in.
    int CellColor(int index) const { return m_cellColors.at(std::size_t(index)); }
    // The bar's value position in pixels.
    double ValueX() const;
    // The filled part of each cell, (x1, y1)-(x2, y2) with exclusive right and bottom
    // edges; an empty rectangle for a cell that stays unfilled.
    QList<QRect> CellFills() const;

    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

    // Rebuilds the colour table from StrCellColors, then marks the picture dirty.
    void StyleChanged(QObject *sender) override;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    void RebuildCellColors();
    // Left and right edge of cell i on the bar.
    QPair<int, int> CellEdges(int index) const;
    void DrawBackground(QPainter &painter) const;
    void DrawBar(QPainter &painter) const;
    void DrawValueBox(QPainter &painter) const;

    ElementFont *m_outFont;
    ElementPen *m_termoPen;
    ElementPen *m_pen;
    ElementStrings *m_strCellColors;
    ElementBrush *m_outBrush;
    ElementPen *m_outPen;
    int m_termoTop = 20;
    int m_termoHeight = 10;
    int m_termoXSpace = 10;
    int m_outTop = 35;
    int m_outXSpace = 20;
    int m_outHeight = 40;
    QString m_outFormat = QStringLiteral("##0.0");
    int m_termoCellCount = 4;
    double m_outMin = 0;
    double m_outMax = 200;
    double m_outValue = 0;
    int m_termoBackColor = 0;
    int m_cellCount = 4;
    std::array<int, kMaxCells> m_cellColors{};
};
