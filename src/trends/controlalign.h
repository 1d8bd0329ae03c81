// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

// Docks child widgets to the edges of their container the way the windows were
// designed: top- and bottom-docked children take the full width along those edges in
// the order they were docked, left- and right-docked ones the remaining height, and
// the client-docked child fills what is left. Hidden children and children without a
// dock keep their place. The container's resizes re-dock its children by themselves;
// a caller that changes docks, heights or visibility calls Realign(). A child keeps the
// size it was given (by the layout or a caller) even after a container too small for it
// made it shrink for a while.
class ControlAlign : public QObject
{
    Q_OBJECT

public:
    enum Align { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(Align)

    explicit ControlAlign(QWidget *container);

    void SetAlign(QWidget *child, Align align);
    Align GetAlign(const QWidget *child) const;
    void Realign();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Docked
    {
        QPointer<QWidget> child;
        Align align;
        QSize designed;   // the size the child asked for; a cramped container does not shrink it
        QSize placed;     // the size the docking gave it last
    };

    QWidget *m_container;
    QList<Docked> m_docked;
    bool m_aligning = false;
};
