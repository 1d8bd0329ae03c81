// SPDX-License-Identifier: MIT
#pragma once

// Reads back a CSV file as a spreadsheet program does: UTF-8 after a byte-order mark,
// ";" between fields, quoted fields with doubled quotes and line breaks inside,
// CR LF between rows.

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace CsvParse {

struct File
{
    bool byteOrderMark = false;
    bool crlf = true;   // every row ended by CR LF
    QList<QStringList> rows;
};

inline File Parse(const QByteArray &bytes)
{
    File file;
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF")) {
        file.byteOrderMark = true;
        body.remove(0, 3);
    }
    const QString text = QString::fromUtf8(body);
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            row.append(field);
            field.clear();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\n') || i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n'))
                file.crlf = false;
            else
                ++i;
            row.append(field);
            field.clear();
            file.rows.append(row);
            row.clear();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        file.rows.append(row);
        file.crlf = false;
    }
    return file;
}

inline File Read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Parse(file.readAll());
}

}   // namespace CsvParse
