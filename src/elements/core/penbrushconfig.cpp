// SPDX-License-Identifier: MIT
#include "penbrushconfig.h"

#include "common/inifile.h"
#include "elementbrush.h"
#include "elementini.h"
#include "elementpen.h"

namespace {
const QString kPenPrefix = QStringLiteral("Pen");
const QString kBrushColorKey = QStringLiteral("BrushColor");
}

// Writes the pen under the Pen prefix and the brush colour as an integer, then flushes the file;
// the result is whether the flush succeeded.
bool SavePenBrushConfig(const QString &fileName, const QString &section, const ElementPen &pen,
                        const ElementBrush &brush)
{
    IniFile ini(fileName);
    SavePen(ini, section, kPenPrefix, pen);
    ini.WriteInteger(section, kBrushColorKey, brush.GetColor());
    return ini.UpdateFile();
}

// Always returns true: a missing key leaves that part of the pen or the brush colour as it was,
// since each read defaults to the current value.
bool LoadPenBrushConfig(const QString &fileName, const QString &section, ElementPen &pen, ElementBrush &brush)
{
    IniFile ini(fileName);
    LoadPen(ini, section, kPenPrefix, pen);
    brush.SetColor(ini.ReadInteger(section, kBrushColorKey, brush.GetColor()));
    return true;
}
