// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// Counts the paint events a widget receives, to tell a write that repaints from one
// that does not.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget);

    // Delivers the paints requested so far and returns how many there were since the
    // last call.
    int Flush();
    // Lets pending paints happen without counting them.
    void Settle() { Flush(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_count = 0;
};
