// SPDX-License-Identifier: MIT
#include "element.h"

#include <QMouseEvent>

TElement::TElement(QWidget *parent)
    : QWidget(parent)
{
}

void TElement::SetLeft(int left)
{
    // The other coordinate is kept, so Left and Top can be set one at a time as separate
    // properties.
    move(left, y());
}

void TElement::SetTop(int top)
{
    move(x(), top);
}

void TElement::SetWidth(int width)
{
    resize(width, height());
}

void TElement::SetHeight(int height)
{
    resize(width(), height);
}

void TElement::SetCursor(Qt::CursorShape shape)
{
    // An arrow is treated as the default. Unsetting makes the widget inherit its parent's cursor
    // instead of pinning an arrow on it.
    if (shape == Qt::ArrowCursor)
        unsetCursor();
    else
        setCursor(shape);
}

void TElement::SetHint(const QString &hint)
{
    // The hint serves as both tooltip and status tip; GetHint reads it back from the tooltip.
    setToolTip(hint);
    setStatusTip(hint);
}

void TElement::SetOnClick(ClickHandler handler, const QObject *binding)
{
    m_onClick = std::move(handler);
    // A binding is stored only together with a handler, so passing an empty handler also drops the
    // binding.
    m_onClickBinding = m_onClick ? binding : nullptr;
}

void TElement::ClearOnClick()
{
    m_onClick = nullptr;
    m_onClickBinding = nullptr;
}

void TElement::SetConfigName(const QString &configName)
{
    if (m_configName != configName)
        m_configName = configName;
}

bool TElement::SaveConfig()
{
    return true;
}

bool TElement::LoadConfig(const QString &)
{
    return true;
}

void TElement::StyleChanged(QObject *)
{
    update();
}

const QString &TElement::DefaultConfigName()
{
    static const QString name = QStringLiteral("./Colors.INI");
    return name;
}

QString TElement::ConfigSection(const QString &section) const
{
    return section.isEmpty() ? objectName() : section;
}

void TElement::mousePressEvent(QMouseEvent *event)
{
    // Every press overwrites the flag, so a non-left press during a left press cancels the pending
    // click.
    m_pressed = event->button() == Qt::LeftButton;
    if (m_pressed)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void TElement::mouseReleaseEvent(QMouseEvent *event)
{
    // The press and the release must both be left-button, and the release must land inside the
    // element's own rectangle. Dragging out before releasing cancels the click.
    const bool clicked = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (!clicked) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The signal goes out first, then the installed handler runs with this element as sender.
    emit Click();
    if (m_onClick)
        m_onClick(this);
}
