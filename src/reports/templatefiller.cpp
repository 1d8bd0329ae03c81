// SPDX-License-Identifier: MIT
#include "templatefiller.h"

namespace TemplateFiller {

QString Substitute(QString text, const QStringList &keys, const QStringList &values)
{
    if (keys.isEmpty() || keys.size() != values.size())
        return text;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        if (key.isEmpty())
            continue;
        // Each key searches the whole text as changed so far, so a key found inside an earlier
        // value is replaced there: keys {"#A","#B"} with values {"x#B","y"} turn "#A" into "x#B"
        // and then into "xy".
        const qsizetype at = text.indexOf(key);
        if (at >= 0)
            text.replace(at, key.size(), values.at(i));
    }
    return text;
}

QString JoinLines(const QStringList &lines)
{
    QString text;
    // Each line, the last one included, gets CR LF, so SplitLines gives the same lines back:
    // {"a",""} joins to "a\r\n\r\n", which splits to "a" and "".
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start));
        ++i;
        // Only a CR directly followed by LF counts as one break; an LF then a CR are two, so
        // "a\n\rb" gives "a", "" and "b".
        if (c == QLatin1Char('\r') && i < text.size() && text.at(i) == QLatin1Char('\n'))
            ++i;
        start = i;
    }
    // Text after the last break becomes the final line; an empty text gives no lines at all.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QStringList FillLines(const QStringList &lines, const QStringList &keys, const QStringList &values)
{
    return SplitLines(Substitute(JoinLines(lines), keys, values));
}

QString EscapeValue(const QString &value)
{
    QString escaped = value.toHtmlEscaped();
    // toHtmlEscaped turns the ampersand, the angle brackets and the double quote into references
    // but leaves the single quote, which is added here.
    escaped.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return escaped;
}

QStringList EscapeValues(const QStringList &values)
{
    QStringList escaped;
    escaped.reserve(values.size());
    for (const QString &value : values)
        escaped.append(EscapeValue(value));
    return escaped;
}

}   // namespace TemplateFiller
