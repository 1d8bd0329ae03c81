// SPDX-License-Identifier: MIT
#include "exportname.h"

namespace ExportName {
namespace {
QString DayText(const QDate &day)
{
    // The day is written as "dd.MM.yyyy", e.g. 7 November 2026 gives "07.11.2026". Clean keeps the
    // dots.
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString MomentText(const QDateTime &moment)
{
    // Hours and minutes are joined by "." because Clean would drop ":"; 08:30 on 7 November 2026
    // gives "07.11.2026_08.30".
    return moment.toString(QStringLiteral("dd.MM.yyyy_HH.mm"));
}

QString KindText(PeriodKind kind)
{
    switch (kind) {
    case PeriodKind::FirstShift: return QStringLiteral("смена1");
    case PeriodKind::SecondShift: return QStringLiteral("смена2");
    case PeriodKind::WholeDay: break;
    }
    // WholeDay gives "сутки", and so does any value outside the enum, since it also leaves the
    // switch.
    return QStringLiteral("сутки");
}
}

QString OfShift(const QString &word, const QDate &day, PeriodKind kind)
{
    // The whole name goes through Clean, the window's word included, so a word such as "Журнал
    // событий" becomes "Журнал_событий".
    return Clean(word + QLatin1Char('_') + DayText(day) + QLatin1Char('_') + KindText(kind));
}

QString OfDay(const QString &word, const QDate &day)
{
    return Clean(word + QLatin1Char('_') + DayText(day));
}

QString OfRange(const QString &word, const QDateTime &from, const QDateTime &to)
{
    return Clean(word + QLatin1Char('_') + MomentText(from) + QLatin1Char('-') + MomentText(to));
}

QString Clean(const QString &name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        // Spaces are checked first, so a tab or newline (space and control at once) becomes "_"
        // instead of being left out.
        if (c.isSpace())
            clean += QLatin1Char('_');
        else if (!refused.contains(c) && c.category() != QChar::Other_Control)
            clean += c;
    }
    return clean;
}
}   // namespace ExportName
