// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>

// A string list owned by an element (point lists, colour lists, bubble positions).
// Every change emits Changed(), which the owner binds to its StyleChanged; Assign()
// copies another list's lines.
class ElementStrings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList Lines READ GetLines WRITE SetLines USER true)

public:
    explicit ElementStrings(QObject *parent = nullptr);

    QStringList GetLines() const { return m_lines; }
    void SetLines(const QStringList &lines);

    int Count() const { return int(m_lines.size()); }
    QString Line(int index) const { return m_lines.at(index); }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    void Append(const QString &line);
    void SetLine(int index, const QString &line);
    void RemoveAt(int index);
    void Clear();

    void Assign(const ElementStrings &other);

signals:
    void Changed();

private:
    QStringList m_lines;
};
