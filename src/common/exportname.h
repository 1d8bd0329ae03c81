// SPDX-License-Identifier: MIT
#pragma once

#include "shiftcalendar.h"

#include <QString>

// The file names the exports and the PDF saves propose: what the window shows, then
// the period, with "_" between words and no character a file system refuses, e.g.
// "Журнал_07.11.2026_смена1" (no suffix).
namespace ExportName {
// A window's word and one shift, or the whole shift day, of a day:
// "<word>_dd.mm.yyyy_смена1", "..._смена2", "..._сутки".
QString OfShift(const QString &word, const QDate &day, PeriodKind kind);
// A window's word and one day: "<word>_dd.mm.yyyy".
QString OfDay(const QString &word, const QDate &day);
// A window's word and a range of moments: "<word>_dd.mm.yyyy_hh.mm-dd.mm.yyyy_hh.mm".
QString OfRange(const QString &word, const QDateTime &from, const QDateTime &to);
// Spaces become "_", and the characters that no file name may hold ("/\:*?"<>|" and
// control characters) are left out.
QString Clean(const QString &name);
}   // namespace ExportName
