// SPDX-License-Identifier: MIT
#include "elementstrings.h"

ElementStrings::ElementStrings(QObject *parent)
    : QObject(parent)
{
}

void ElementStrings::SetLines(const QStringList &lines)
{
    // An equal list emits nothing, whereas Append and RemoveAt emit on every call.
    if (m_lines == lines)
        return;
    m_lines = lines;
    emit Changed();
}

void ElementStrings::Append(const QString &line)
{
    m_lines.append(line);
    emit Changed();
}

void ElementStrings::SetLine(int index, const QString &line)
{
    // index must lie in 0..Count()-1; RemoveAt needs the same.
    if (m_lines.at(index) == line)
        return;
    m_lines[index] = line;
    emit Changed();
}

void ElementStrings::RemoveAt(int index)
{
    m_lines.removeAt(index);
    emit Changed();
}

void ElementStrings::Clear()
{
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    emit Changed();
}

void ElementStrings::Assign(const ElementStrings &other)
{
    // Copying through SetLines emits Changed only when the lines differ.
    if (&other != this)
        SetLines(other.m_lines);
}
