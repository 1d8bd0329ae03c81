// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// A pen owned by an element: colour (0x00BBGGRR or a system colour code), width in
// pixels and style. Every change of a setting emits Changed(), which the owner binds
// to its StyleChanged. Assign() copies another pen's settings; the owner never adopts
// a caller's pen.
class ElementPen : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Color READ GetColor WRITE SetColor)
    Q_PROPERTY(int Width READ GetWidth WRITE SetWidth)
    Q_PROPERTY(Styles Style READ GetStyle WRITE SetStyle)

public:
    // Ordinals as stored in the appearance files.
    enum Styles { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
    Q_ENUM(Styles)

    explicit ElementPen(QObject *parent = nullptr);
    ElementPen(int color, int width, QObject *parent = nullptr);

    int GetColor() const { return m_color; }
    void SetColor(int color);
    int GetWidth() const { return m_width; }
    void SetWidth(int width);
    Styles GetStyle() const { return m_style; }
    void SetStyle(Styles style);

    // Copies colour, width and style; one Changed() when anything differed.
    void Assign(const ElementPen &other);
    bool SameAs(const ElementPen &other) const;

signals:
    void Changed();

private:
    int m_color = 0;
    int m_width = 1;
    Styles m_style = psSolid;
};
