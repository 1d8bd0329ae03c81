// SPDX-License-Identifier: MIT
#include "formatdatetime.h"

#include "datetimedays.h"

namespace {

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

bool TokenAt(const QString &picture, qsizetype i, const char *token)
{
    // The match ignores case, so "YYYY" and "Hh" are tokens too; mid stops at the end of the
    // picture, so a short tail never matches.
    return picture.mid(i, qsizetype(strlen(token))).compare(QLatin1String(token), Qt::CaseInsensitive) == 0;
}

}   // namespace

QString FormatDateTime(const QString &picture, const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    bool afterHour = false;   // "mm" right after an hour token means minutes
    qsizetype i = 0;
    while (i < picture.size()) {
        const QChar c = picture[i];
        // Quoted text is copied without its quotes, and a quote that is never closed copies the
        // rest of the picture; e.g. "hh'h'" gives "14h".
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = picture.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? picture.size() : close;
            out += picture.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (TokenAt(picture, i, "yyyy")) {
            out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += 4;
            afterHour = false;
        } else if (TokenAt(picture, i, "yy")) {
            // The year 2026 gives "26".
            out += TwoDigits(date.year() % 100);
            i += 2;
            afterHour = false;
        } else if (TokenAt(picture, i, "mm")) {
            // Literal characters leave afterHour unchanged, so "hh:mm" gives the minutes, while in
            // "dd.mm.yyyy" the "mm" gives the month.
            out += TwoDigits(afterHour ? time.minute() : date.month());
            i += 2;
            afterHour = false;
        } else if (TokenAt(picture, i, "dd")) {
            out += TwoDigits(date.day());
            i += 2;
            afterHour = false;
        } else if (TokenAt(picture, i, "hh")) {
            // The hour always uses the 24-hour clock; no token gives an AM/PM mark.
            out += TwoDigits(time.hour());
            i += 2;
            afterHour = true;
        } else if (TokenAt(picture, i, "nn")) {
            out += TwoDigits(time.minute());
            i += 2;
            afterHour = false;
        } else if (TokenAt(picture, i, "ss")) {
            out += TwoDigits(time.second());
            i += 2;
            afterHour = false;
        } else if (TokenAt(picture, i, "zzz")) {
            out += QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
            i += 3;
            afterHour = false;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString FormatDateTime(const QString &picture, double days)
{
    // The count goes through DaysToDateTime, so a count that is not finite is formatted as
    // 1899-12-30 00:00.
    return FormatDateTime(picture, DaysToDateTime(days));
}
