// SPDX-License-Identifier: MIT
#include "formmainmenu.h"

#include "actionicons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
// Navy is used as the window text colour of the menu screen.
const QColor kNavy(0, 0, 128);

QFont SerifFont(int pixels, bool underline)
{
    // Every font on the menu screen is bold serif; only the pixel size and the underline differ.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setUnderline(underline);
    return font;
}

// A label that runs an action when clicked.
class ClickLabel : public QLabel
{
public:
    ClickLabel(QAction *action, QWidget *parent)
        : QLabel(parent)
        , m_action(action)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The action runs only when the left button is released inside the label, so pressing and
        // dragging out cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_action->trigger();
    }

private:
    // The action is not owned by the label, so it must outlive the menu screen.
    QAction *m_action;
};
}

TFormMainMenu::TFormMainMenu(const QList<Row> &rows, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormMainMenu"));
    setWindowTitle(QStringLiteral("Главное меню"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(236, 233, 216));
    palette.setColor(QPalette::WindowText, kNavy);
    setPalette(palette);
    // The palette's Window colour is painted only because the background is auto-filled.
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("ГЛАВНОЕ МЕНЮ"), this);
    title->setFont(SerifFont(32, true));
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(47);
    layout->addWidget(title);

    auto *centre = new QWidget(this);
    auto *rowsLayout = new QVBoxLayout(centre);
    // Rows get 60-pixel side margins and a 28-pixel bottom margin, and the title above sits flush.
    rowsLayout->setContentsMargins(60, 0, 60, 28);
    rowsLayout->setSpacing(0);
    for (const Row &row : rows)
        rowsLayout->addWidget(MakeRow(row), 1);   // equal stretch: height div 6 each
    layout->addWidget(centre, 1);
}

QWidget *TFormMainMenu::MakeRow(const Row &row)
{
    auto *widget = new QWidget(this);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *picture = new ClickLabel(row.action, widget);
    // The picture is fixed at 64 pixels wide and fetched at 64 by 64 by its icon index.
    picture->setPixmap(ActionIcons::Picture(row.pictureIndex, QSize(64, 64)));
    picture->setFixedWidth(64);
    picture->setToolTip(row.action->statusTip());
    layout->addWidget(picture);
    layout->addSpacing(20);

    auto *caption = new ClickLabel(row.action, widget);
    // The ampersand mnemonic markers are removed from a copy of the action's text; the action
    // keeps its own.
    caption->setText(QString(row.action->text()).remove(QLatin1Char('&')));
    caption->setFont(SerifFont(19, false));
    caption->setToolTip(row.action->statusTip());
    // The ignored horizontal policy stops a long caption from widening the row. The caption takes
    // the row's stretch and is clipped instead.
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(caption, 1);

    // The key label is a plain QLabel, so clicking it does nothing.
    auto *key = new QLabel(row.keyLabel, widget);
    key->setFont(SerifFont(19, false));
    key->setStyleSheet(QStringLiteral("color: blue"));
    key->setFixedWidth(50);
    key->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(key);
    return widget;
}
