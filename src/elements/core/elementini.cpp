// SPDX-License-Identifier: MIT
#include "elementini.h"

#include "common/inifile.h"
#include "elementfont.h"
#include "elementpen.h"
#include "elementstrings.h"

namespace {
// A damaged file must not make a list of millions of lines; no element list comes near.
constexpr int kMaxStringLines = 65536;

ElementPen::Styles PenStyleFromOrdinal(int ordinal, ElementPen::Styles fallback)
{
    // An ordinal outside the enum keeps the pen's current style instead of being cast to a value
    // the enum lacks.
    if (ordinal < ElementPen::psSolid || ordinal > ElementPen::psInsideFrame)
        return fallback;
    return static_cast<ElementPen::Styles>(ordinal);
}
}

bool SavePen(IniFile &ini, const QString &section, const QString &prefix, const ElementPen &pen)
{
    // The key is the prefix followed by a suffix: prefix "Pen" writes PenWidth, PenColor and
    // PenStyle.
    ini.WriteInteger(section, prefix + QLatin1String("Width"), pen.GetWidth());
    ini.WriteInteger(section, prefix + QLatin1String("Color"), pen.GetColor());
    // The style is stored as its enum ordinal, so saved files depend on the order of
    // ElementPen::Styles.
    ini.WriteInteger(section, prefix + QLatin1String("Style"), int(pen.GetStyle()));
    return true;
}

bool LoadPen(IniFile &ini, const QString &section, const QString &prefix, ElementPen &pen)
{
    const int width = ini.ReadInteger(section, prefix + QLatin1String("Width"), pen.GetWidth());
    const int color = ini.ReadInteger(section, prefix + QLatin1String("Color"), pen.GetColor());
    const int style = ini.ReadInteger(section, prefix + QLatin1String("Style"), int(pen.GetStyle()));
    // Each setter emits Changed only when its value differs, so a load that matches the current
    // pen triggers no restyle.
    pen.SetWidth(width);
    pen.SetColor(color);
    pen.SetStyle(PenStyleFromOrdinal(style, pen.GetStyle()));
    return true;
}

bool SaveFont(IniFile &ini, const QString &section, const QString &prefix, const ElementFont &font)
{
    // Only size, colour and name are written; the font style is neither saved nor loaded and keeps
    // its current value.
    ini.WriteInteger(section, prefix + QLatin1String("Size"), font.GetSize());
    ini.WriteInteger(section, prefix + QLatin1String("Color"), font.GetColor());
    ini.WriteString(section, prefix + QLatin1String("Name"), font.GetName());
    return true;
}

bool LoadFont(IniFile &ini, const QString &section, const QString &prefix, ElementFont &font)
{
    const int size = ini.ReadInteger(section, prefix + QLatin1String("Size"), font.GetSize());
    const int color = ini.ReadInteger(section, prefix + QLatin1String("Color"), font.GetColor());
    const QString name = ini.ReadString(section, prefix + QLatin1String("Name"), font.GetName());
    font.SetSize(size);
    font.SetColor(color);
    font.SetName(name);
    return true;
}

bool SaveStrings(IniFile &ini, const QString &section, const QString &prefix, const ElementStrings &list)
{
    ini.WriteInteger(section, prefix + QLatin1String("Count"), list.Count());
    for (int i = 0; i < list.Count(); ++i)
        ini.WriteString(section, prefix + QLatin1Char('L') + QString::number(i), list.Line(i));
    return true;
}

bool LoadStrings(IniFile &ini, const QString &section, const QString &prefix, ElementStrings &list)
{
    // The default of -1 tells a missing Count apart from a saved empty list. Count 0 loads and
    // empties the list.
    const int count = ini.ReadInteger(section, prefix + QLatin1String("Count"), -1);
    if (count < 0)
        return false;
    // A Count of 100000 reads only the first 65536 lines.
    const int lineCount = qMin(count, kMaxStringLines);
    QStringList lines;
    lines.reserve(lineCount);
    for (int i = 0; i < lineCount; ++i)
        lines.append(ini.ReadString(section, prefix + QLatin1Char('L') + QString::number(i), QStringLiteral("0")));
    // The list is replaced in a single call once all lines are read.
    list.SetLines(lines);
    return true;
}
