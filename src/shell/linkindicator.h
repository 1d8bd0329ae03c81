// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The round link indicator of the tool bar: a 15x15 circle centred in its area,
// filled with the link state's colour.
class TLinkIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int FillColor READ GetFillColor WRITE SetFillColor)

public:
    explicit TLinkIndicator(QWidget *parent = nullptr);

    int GetFillColor() const { return m_fillColor; }
    void SetFillColor(int color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_fillColor;
};
