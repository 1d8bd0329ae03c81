// SPDX-License-Identifier: MIT
#include "controlalign.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {
// The extent a docked child keeps: its own, but never more than the room left.
int Extent(int own, int room)
{
    // A negative designed size counts as 0, and so does negative room. Example: own 30 with room
    // 20 gives 20.
    return std::clamp(own, 0, std::max(0, room));
}
}

ControlAlign::ControlAlign(QWidget *container)
    : QObject(container)
    , m_container(container)
{
    // The container owns this object and sends its resize events here, so a resize triggers
    // Realign.
    container->installEventFilter(this);
}

void ControlAlign::SetAlign(QWidget *child, Align align)
{
    // Docking a child a second time only changes its align; the designed size kept from its first
    // docking stays.
    for (Docked &docked : m_docked) {
        if (docked.child == child) {
            docked.align = align;
            return;
        }
    }
    // The child's current size at its first docking becomes its designed size.
    m_docked.append({child, align, child->size(), QSize()});
}

ControlAlign::Align ControlAlign::GetAlign(const QWidget *child) const
{
    for (const Docked &docked : m_docked) {
        if (docked.child == child)
            return docked.align;
    }
    return alNone;
}

void ControlAlign::Realign()
{
    // A Realign reached while a pass is running returns at once.
    if (m_aligning)
        return;
    m_aligning = true;
    QRect area = m_container->rect();
    // A size given from outside since the last docking is the child's new designed size.
    for (Docked &docked : m_docked) {
        // A size equal to the one this code last gave means nobody resized the child, so a shrink
        // forced by a cramped container does not overwrite the designed size. The child gets that
        // size back once room returns.
        if (docked.child && docked.child->size() != docked.placed)
            docked.designed = docked.child->size();
    }
    // Edges first (top and bottom before left and right), the client child last.
    for (const Align pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (Docked &docked : m_docked) {
            QWidget *child = docked.child;
            if (!child || docked.align != pass || child->isHidden())
                continue;
            QRect place = area;
            switch (pass) {
            case alTop:
                place.setHeight(Extent(docked.designed.height(), area.height()));
                // Each edge child takes its strip from the remaining area, so later children dock
                // inside earlier ones.
                area.setTop(place.bottom() + 1);
                break;
            case alBottom:
                // Example: area bottom 499 and designed height 40 give a place from 460, and the
                // area now ends at 459.
                place.setTop(area.bottom() + 1 - Extent(docked.designed.height(), area.height()));
                area.setBottom(place.top() - 1);
                break;
            case alLeft:
                place.setWidth(Extent(docked.designed.width(), area.width()));
                area.setLeft(place.right() + 1);
                break;
            case alRight:
                place.setLeft(area.right() + 1 - Extent(docked.designed.width(), area.width()));
                area.setRight(place.left() - 1);
                break;
            // A client child takes the whole remaining area. Children docked alNone never match a
            // pass and are left where they are.
            default: break;
            }
            docked.placed = place.size();
            child->setGeometry(place);
        }
    }
    m_aligning = false;
}

bool ControlAlign::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        Realign();
    // Events are always passed on; none is filtered out.
    return QObject::eventFilter(watched, event);
}
