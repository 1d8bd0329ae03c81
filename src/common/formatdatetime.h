// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>

// Formats a moment by a picture: "yyyy" year, "yy" two-digit year, "mm" month (minutes
// when it follows "hh"), "dd" day, "hh" hour 00-23, "nn" minutes, "ss" seconds, "zzz"
// milliseconds; text in quotes and every other character is copied.
QString FormatDateTime(const QString &picture, const QDateTime &moment);
// The same for a moment held as days since 1899-12-30.
QString FormatDateTime(const QString &picture, double days);
