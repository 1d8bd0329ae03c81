// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/panelelement.h"

// A plain panel: its area filled with Color, an outer bevel, and Caption centred in
// Font.
class TPanel : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(Bevels BevelOuter READ GetBevelOuter WRITE SetBevelOuter)

public:
    enum Bevels { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(Bevels)

    explicit TPanel(QWidget *parent = nullptr);

    Bevels GetBevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(Bevels bevel);

protected:
    void DrawPicture(QPainter &painter) const override;

private:
    void DrawBevel(QPainter &painter) const;

    Bevels m_bevelOuter = bvRaised;
};
