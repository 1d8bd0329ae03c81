// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// An element that draws its moving parts over its picture at every paint instead of
// keeping a picture for each of their states: what the kept pictures must show.
template <class Element>
class DirectOverlay : public Element
{
protected:
    QByteArray OverlayKey() const override { return {}; }
};
