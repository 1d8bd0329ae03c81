// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class ElementBrush;
class ElementPen;

// The look of the simple shapes (pump, polygon) in the appearance file: the pen under
// the prefix "Pen" and the brush colour under "BrushColor", in the element's section.
// Saving flushes the file and is false when it could not be written; loading reads the
// pen first, then the brush colour, each with the current value as the default.
bool SavePenBrushConfig(const QString &fileName, const QString &section, const ElementPen &pen,
                        const ElementBrush &brush);
bool LoadPenBrushConfig(const QString &fileName, const QString &section, ElementPen &pen, ElementBrush &brush);
