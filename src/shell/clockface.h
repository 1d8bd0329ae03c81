// SPDX-License-Identifier: MIT
#pragma once

#include "common/textruncache.h"

#include <QWidget>

// The clock of the tool bar: the time in bold lime figures on black, centred in a box
// 93 pixels wide and as high as the bar. Its size never depends on the text, so the
// change of the time once a second repaints the box and lays out nothing.
class TClockFace : public QWidget
{
    Q_OBJECT

public:
    explicit TClockFace(QWidget *parent = nullptr);

    QString Text() const { return m_text; }
    void SetText(const QString &text);

    QSize sizeHint() const override;

    // How many texts the clock has laid out since it was made: a day of seconds takes
    // the sixty seconds once and one layout of the hours and minutes a minute.
    int LaidOut() const { return m_minuteRuns.LaidOut() + m_secondRuns.LaidOut(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    TextRunCache m_minuteRuns{1};
    TextRunCache m_secondRuns{60};
};
