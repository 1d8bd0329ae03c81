// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class ElementBrush;
class ElementFont;
class ElementPen;
class ElementStrings;
class IniFile;

// The only code that writes pens, fonts and string lists into appearance files. Every
// key is the prefix followed by a fixed suffix ("Pen" -> "PenWidth", "PenColor",
// "PenStyle"). Loaders read each key with the object's current value as the default,
// so a missing key leaves that setting as it was.

// "Width", "Color", "Style" (the style's ordinal).
bool SavePen(IniFile &ini, const QString &section, const QString &prefix, const ElementPen &pen);
bool LoadPen(IniFile &ini, const QString &section, const QString &prefix, ElementPen &pen);

// "Size" (points), "Color", "Name".
bool SaveFont(IniFile &ini, const QString &section, const QString &prefix, const ElementFont &font);
bool LoadFont(IniFile &ini, const QString &section, const QString &prefix, ElementFont &font);

// "Count", then "L0", "L1", ... Loading returns false and keeps the list when "Count"
// is absent or negative; a missing line reads as "0".
bool SaveStrings(IniFile &ini, const QString &section, const QString &prefix, const ElementStrings &list);
bool LoadStrings(IniFile &ini, const QString &section, const QString &prefix, ElementStrings &list);
