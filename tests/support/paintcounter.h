// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// Counts the paint events a widget receives, to tell a write that repaints from one
// that does not. Settle() lets pending paints happen first.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget);

    int Count() const { return m_count; }
    // Delivers the paints requested so far and starts counting from zero.
    void Settle();
    // Delivers the paints requested so far and returns how many there were.
    int Flush();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_count = 0;
};
