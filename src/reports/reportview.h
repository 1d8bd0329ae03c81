// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBrowser>

// The HTML view of the report print window: a read-only browser of the filled report
// whose pictures are scaled smoothly to the sizes the template gives them, so that the
// thin lines and small captions of a chart picture stay readable on the screen.
class TReportView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit TReportView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
