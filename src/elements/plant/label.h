// SPDX-License-Identifier: MIT
#pragma once

#include "elements/core/elementfont.h"
#include "elements/core/graphicelement.h"

// A plain caption drawn on its parent's area: Caption in Font, aligned left, right or
// centred and to the top, centre or bottom, optionally word-wrapped, on a Color
// background unless Transparent.
class TLabel : public TGraphicElement
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(int Color READ GetColor WRITE SetColor)
    Q_PROPERTY(ElementFont *Font READ GetFont WRITE SetFont)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_PROPERTY(Alignments Alignment READ GetAlignment WRITE SetAlignment)
    Q_PROPERTY(Layouts Layout READ GetLayout WRITE SetLayout)
    Q_PROPERTY(bool WordWrap READ GetWordWrap WRITE SetWordWrap)

public:
    // The values index the flag tables in TextFlags, so the order here and there must match;
    // Q_ENUM lets the property system read and write the names.
    enum Alignments { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(Alignments)
    enum Layouts { tlTop, tlCenter, tlBottom };
    Q_ENUM(Layouts)

    explicit TLabel(QWidget *parent = nullptr);

    QString GetCaption() const { return m_caption; }
    void SetCaption(const QString &caption);
    int GetColor() const { return m_color; }
    void SetColor(int color);
    ElementFont *GetFont() const { return m_font; }
    void SetFont(ElementFont *font);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    Alignments GetAlignment() const { return m_alignment; }
    void SetAlignment(Alignments alignment);
    Layouts GetLayout() const { return m_layout; }
    void SetLayout(Layouts layout);
    bool GetWordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);

protected:
    // Fills the background unless Transparent, then draws Caption in the font's colour within the
    // whole rectangle.
    void Draw(QPainter &painter) const override;

private:
    // The Qt alignment and wrap flags that drawText takes, built from Alignment, Layout and
    // WordWrap.
    int TextFlags() const;

    QString m_caption;
    // A colour value, turned into a QColor by ToQColor only when painting.
    int m_color;
    ElementFont *m_font;
    // A new label is opaque, aligned to the top left and not wrapped.
    bool m_transparent = false;
    Alignments m_alignment = taLeftJustify;
    Layouts m_layout = tlTop;
    bool m_wordWrap = false;
};
