// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Filling of the HTML report templates: placeholder keys replaced by values, first
// occurrence only, over the template's lines joined into one text. Pure text routines,
// free of files and windows.
namespace TemplateFiller {

// For each key in list order, the first occurrence of the key in the text as changed by
// the earlier keys (exact, case-sensitive) gives way to the value of the same position.
// A value that contains a later key is thus searched again by that later key. Nothing
// changes unless both lists have the same, non-zero length; an empty key is skipped.
QString Substitute(QString text, const QStringList &keys, const QStringList &values);

// The lines joined into one text, each followed by CR LF.
QString JoinLines(const QStringList &lines);
// A text cut into lines at CR LF, LF or a lone CR; a final line break adds no empty line.
QStringList SplitLines(const QString &text);

// The template's lines with the keys replaced: joined, substituted, split again (a value
// with line breaks becomes several lines).
QStringList FillLines(const QStringList &lines, const QStringList &keys, const QStringList &values);

// A value made safe for element text and for a quoted attribute value alike: "&", "<",
// ">", '"' and "'" become character references, which the HTML reader turns back into
// the same characters in both places.
QString EscapeValue(const QString &value);
QStringList EscapeValues(const QStringList &values);

}   // namespace TemplateFiller
