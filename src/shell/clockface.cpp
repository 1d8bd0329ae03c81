// SPDX-License-Identifier: MIT
#include "clockface.h"

#include "common/colorvalues.h"

#include <QPainter>

namespace {
constexpr int kWidth = 93;
}

TClockFace::TClockFace(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LabelClock"));
    setFixedWidth(kWidth);
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPixelSize(19);
    face.setBold(true);
    setFont(face);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TClockFace::SetText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    update();
}

QSize TClockFace::sizeHint() const
{
    return QSize(kWidth, fontMetrics().height());
}

void TClockFace::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(ToQColor(ColorValues::clLime));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
