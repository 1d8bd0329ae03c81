// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class TFormMnemo;

// The diagram's place in the main window: the whole diagram always in view. In an area
// at least the diagram's design size the diagram is drawn as designed, centred on black.
// In a smaller one it is drawn scaled down to fit, keeping its proportions and centred:
// the view then paints a picture of the diagram, rendered after each of its ticks, and
// hands the mouse on to the element under the pointer (clicks, cursor and hint), so
// the set-value fields work as in the full-size diagram.
class TMnemoView : public QWidget
{
    Q_OBJECT

public:
    explicit TMnemoView(TFormMnemo *mnemo, QWidget *parent = nullptr);

    TFormMnemo *Mnemo() const { return m_mnemo; }
    // The scale the diagram is drawn at (1 at design size or larger) and the rectangle
    // it takes in the view.
    static double ScaleFor(const QSize &area);
    double Scale() const { return ScaleFor(size()); }
    bool IsScaled() const { return Scale() < 1.0; }
    QRect DiagramRect() const;
    // A point or rectangle of the diagram's design and where it falls in the view.
    QPoint FromDesign(const QPointF &point) const;
    QRect FromDesign(const QRect &rect) const;
    QPointF ToDesign(const QPointF &point) const;
    // The scaled picture as last painted (null while the diagram is drawn as designed).
    const QImage &Picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Place();
    void Ticked();
    void RenderPicture();
    // The element of the diagram under a point of the view, and the point in its own
    // coordinates.
    QWidget *TargetAt(const QPointF &viewPoint) const;
    QPointF LocalIn(QWidget *target, const QPointF &viewPoint) const;
    void Forward(QWidget *target, QMouseEvent *event);
    void FollowCursor(const QPointF &viewPoint);

    TFormMnemo *m_mnemo;
    QImage m_picture;
    QPointer<QWidget> m_pressed;
    bool m_renderQueued = false;
    bool m_rendering = false;
};
