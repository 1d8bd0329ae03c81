// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

class QWidget;

// What a shown top-level window holds on the screen (the platform's copy of its
// backing store) once the paints requested so far are done, and what a full drawing of
// the window and its children gives, made afresh apart from the screen. A window whose
// parts repaint only where they changed must hold the same as a full drawing.
QImage ShownPicture(QWidget &window);
QImage FullDrawing(QWidget &window);
