// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// A brush owned by an element: colour and style. Every change emits Changed(), which
// the owner binds to its StyleChanged; Assign() copies another brush's settings.
class ElementBrush : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Color READ GetColor WRITE SetColor)
    Q_PROPERTY(Styles Style READ GetStyle WRITE SetStyle)

public:
    enum Styles { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
    Q_ENUM(Styles)

    explicit ElementBrush(QObject *parent = nullptr);
    ElementBrush(int color, QObject *parent = nullptr);

    int GetColor() const { return m_color; }
    void SetColor(int color);
    Styles GetStyle() const { return m_style; }
    void SetStyle(Styles style);

    void Assign(const ElementBrush &other);
    bool SameAs(const ElementBrush &other) const;

signals:
    void Changed();

private:
    int m_color = 0xFFFFFF;
    Styles m_style = bsSolid;
};
