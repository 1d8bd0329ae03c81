// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QString>

// What a window says about the link to the control server: nothing while it is good
// (or not judged yet), that the data is late, or that the link is lost; with the text
// to show.
struct LinkNotice
{
    enum class Level { None, Late, Lost };

    Level level = Level::None;
    QString text;

    bool operator==(const LinkNotice &) const = default;
};

// The strip across the top of a window that shows live values: hidden while the link
// is good, yellow with dark text while the data is late, red with white bold text while
// the link is lost.
class TLinkBanner : public QLabel
{
    Q_OBJECT

public:
    // A strip `height` pixels high with its text `fontPixels` high.
    TLinkBanner(QWidget *parent, int height, int fontPixels);

    void SetNotice(const LinkNotice &notice);
    const LinkNotice &Notice() const { return m_notice; }

private:
    LinkNotice m_notice;
};
