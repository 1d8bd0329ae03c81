// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <functional>

// The round link indicator of the tool bar: a 15x15 circle centred in its area,
// filled with the link state's colour. Its hint is written when the operator points at
// it, so that it tells the heartbeat's age at that moment and costs nothing meanwhile.
class TLinkIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int FillColor READ GetFillColor WRITE SetFillColor)

public:
    explicit TLinkIndicator(QWidget *parent = nullptr);

    int GetFillColor() const { return m_fillColor; }
    void SetFillColor(int color);

    void SetHint(std::function<QString()> hint) { m_hint = std::move(hint); }
    QString Hint() const { return m_hint ? m_hint() : QString(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_fillColor;
    std::function<QString()> m_hint;
};
