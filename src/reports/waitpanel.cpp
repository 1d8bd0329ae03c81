// SPDX-License-Identifier: MIT
#include "waitpanel.h"

#include "reportstyle.h"

TWaitPanel::TWaitPanel(int pixelSize, QWidget *parent)
    : QLabel(QStringLiteral("Дождитесь загрузки данных"), parent)
{
    setObjectName(QStringLiteral("WaitPanel"));
    setFont(ReportStyle::Font(ReportStyle::kSerif, pixelSize));
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    setCursor(Qt::WaitCursor);
    // The size is set once, from the text's own hint plus 30 pixels on each side and 20 above and
    // below.
    resize(sizeHint() + QSize(60, 40));
    hide();
}

void TWaitPanel::ShowOver(const QWidget *area, bool show)
{
    if (!show) {
        hide();
        return;
    }
    // The area's top-left corner is mapped into the parent's coordinates, because move() places
    // the panel within its parent; the centres are then lined up.
    const QRect target(area->mapTo(parentWidget(), QPoint(0, 0)), area->size());
    move(target.center() - rect().center());
    QLabel::show();
    raise();
}
