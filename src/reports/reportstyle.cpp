// SPDX-License-Identifier: MIT
#include "reportstyle.h"

#include "common/colorvalues.h"

#include <QShortcut>
#include <QWidget>

namespace ReportStyle {

// Only the family is given to the constructor; the pixel size keeps the text the same height in
// pixels whatever the screen's dot density, and bold is on unless the caller passes false.
QFont Font(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void SetNavyText(QWidget *widget)
{
    // The widget's own palette is copied and only the three text roles change, so its other
    // colours stay as they were.
    QPalette palette = widget->palette();
    const QColor navy = ToQColor(ColorValues::clNavy);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, navy);
    widget->setPalette(palette);
}

void OnEnter(QWidget *window, const std::function<void()> &action)
{
    // Return on the main keyboard and Enter on the keypad are separate keys, so each gets its own
    // shortcut, owned by the window.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), window);
        // WidgetWithChildrenShortcut makes the shortcut fire while focus is anywhere inside the
        // window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, action);
    }
}

}   // namespace ReportStyle
