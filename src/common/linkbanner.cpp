// SPDX-License-Identifier: MIT
#include "linkbanner.h"

TLinkBanner::TLinkBanner(QWidget *parent, int height, int fontPixels)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("LinkBanner"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAutoFillBackground(true);
    setFixedHeight(height);
    QFont bold(QStringLiteral("Liberation Sans"));
    bold.setPixelSize(fontPixels);
    bold.setBold(true);
    setFont(bold);
    hide();
}

void TLinkBanner::SetNotice(const LinkNotice &notice)
{
    if (m_notice == notice)
        return;
    const bool levelChanged = m_notice.level != notice.level;
    m_notice = notice;
    setText(notice.text);
    if (!levelChanged)
        return;
    QPalette colours = palette();
    const bool lost = notice.level == LinkNotice::Level::Lost;
    colours.setColor(QPalette::Window, lost ? QColor(0xC0, 0, 0) : QColor(0xFF, 0xE0, 0x30));
    colours.setColor(QPalette::WindowText, lost ? Qt::white : Qt::black);
    setPalette(colours);
    setVisible(notice.level != LinkNotice::Level::None);
    if (!isHidden())
        raise();
}
