// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/elementstrings.h"
#include "elements/core/panelelement.h"

#include <QList>
#include <QRect>

// A vertical thermometer-style scale: a vertical axis (VPen) through the middle, one
// graduation line across the width (WPen) per line of Lines, a short intermediate mark
// (SPen) half way between neighbouring graduations, and a framed label box (TextPen,
// TextBrush) centred on each graduation, labelled from Lines with the first line at
// the bottom. Transparent leaves the background unfilled.
class TTermoScale : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(ElementStrings *Lines READ GetLines WRITE SetLines)
    Q_PROPERTY(ElementPen *TextPen READ GetTextPen WRITE SetTextPen)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(ElementBrush *TextBrush READ GetTextBrush WRITE SetTextBrush)
    Q_PROPERTY(ElementPen *SPen READ GetSPen WRITE SetSPen)
    Q_PROPERTY(ElementPen *VPen READ GetVPen WRITE SetVPen)
    Q_PROPERTY(double TextWPercent READ GetTextWPercent WRITE SetTextWPercent)
    Q_PROPERTY(double TextHPercent READ GetTextHPercent WRITE SetTextHPercent)
    Q_PROPERTY(ElementPen *WPen READ GetWPen WRITE SetWPen)
    Q_PROPERTY(double SLineXPercent READ GetSLineXPercent WRITE SetSLineXPercent)
    Q_PROPERTY(QString ConfigName READ GetConfigName WRITE SetConfigName)

public:
    explicit TTermoScale(QWidget *parent = nullptr);

    ElementStrings *GetLines() const { return m_lines; }
    void SetLines(ElementStrings *lines);
    ElementPen *GetTextPen() const { return m_textPen; }
    void SetTextPen(ElementPen *pen);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool value);
    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    ElementBrush *GetTextBrush() const { return m_textBrush; }
    void SetTextBrush(ElementBrush *brush);
    ElementPen *GetSPen() const { return m_sPen; }
    void SetSPen(ElementPen *pen);
    ElementPen *GetVPen() const { return m_vPen; }
    void SetVPen(ElementPen *pen);
    double GetTextWPercent() const { return m_textWPercent; }
    void SetTextWPercent(double value);
    double GetTextHPercent() const { return m_textHPercent; }
    void SetTextHPercent(double value);
    ElementPen *GetWPen() const { return m_wPen; }
    void SetWPen(ElementPen *pen);
    double GetSLineXPercent() const { return m_sLineXPercent; }
    void SetSLineXPercent(double value);

    // Rows of the graduation lines, from the top; none with fewer than two lines.
    QList<int> GraduationRows() const;
    // Rows of the intermediate marks, from the top.
    QList<int> MarkRows() const;
    // The label box of graduation i (counted from the top), with exclusive right and
    // bottom edges as drawn.
    QRect LabelBox(int index) const;

    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    // Spacing of the graduations and the top one's row, before truncation.
    double Step() const;
    double TopRow() const;
    void DrawAxis(QPainter &painter) const;
    void DrawGraduations(QPainter &painter) const;
    void DrawLabels(QPainter &painter) const;

    ElementStrings *m_lines;
    ElementPen *m_textPen;
    ElementBrush *m_brush;
    ElementBrush *m_textBrush;
    ElementPen *m_sPen;
    ElementPen *m_vPen;
    ElementPen *m_wPen;
    bool m_transparent = false;
    double m_textWPercent = 40;
    double m_textHPercent = 10;
    double m_sLineXPercent = 60;
};
