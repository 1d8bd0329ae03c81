// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// "Дождитесь загрузки данных" on a raised panel, shown centred over a part of a report
// window while its data are being read.
class TWaitPanel : public QLabel
{
    Q_OBJECT

public:
    TWaitPanel(int pixelSize, QWidget *parent);

    // Shows the panel centred over `area` (a widget of the same window), or hides it.
    void ShowOver(const QWidget *area, bool show);
};
