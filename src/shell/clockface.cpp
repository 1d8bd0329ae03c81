// SPDX-License-Identifier: MIT
#include "clockface.h"

#include "common/colorvalues.h"

#include <QFontMetricsF>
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
    if (m_text.isEmpty())
        return;
    // The hours and minutes change once a minute, the seconds every second: each part is
    // laid out once and the two are drawn side by side, centred as one text.
    const qsizetype secondsAt = qMax<qsizetype>(0, m_text.size() - 2);
    const TextRunCache::Run &minutes = m_minuteRuns.Find(m_text.left(secondsAt), font());
    const TextRunCache::Run &seconds = m_secondRuns.Find(m_text.mid(secondsAt), font());
    const QFontMetricsF metrics(font());
    const qreal left = (width() - minutes.Advance() - seconds.Advance()) / 2;
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter.setPen(ToQColor(ColorValues::clLime));
    minutes.Draw(painter, QPointF(left, baseline));
    seconds.Draw(painter, QPointF(left + minutes.Advance(), baseline));
}
