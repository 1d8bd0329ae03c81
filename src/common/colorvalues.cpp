// SPDX-License-Identifier: MIT
#include "colorvalues.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
// Maps the low byte of a system colour code to a palette role. For example, 5 gives Base and 13
// gives Highlight; codes without a case fall back to Button.
QPalette::ColorRole SystemRole(int index)
{
    switch (index) {
    case 5: return QPalette::Base;     // window background
    case 6: return QPalette::Shadow;   // window frame
    case 7:
    case 8:
    case 9: return QPalette::Text;
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 16: return QPalette::Mid;
    case 17: return QPalette::PlaceholderText;
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Button;   // button face and the rest
    }
}
}

QColor ToQColor(int colorValue)
{
    // With the system flag set, only the low byte selects the role; the other bits are ignored.
    if (colorValue & ColorValues::kSystemColorFlag) {
        // Without a QGuiApplication instance, for example under a plain core application, a
        // default QPalette is used instead of the application's.
        const QPalette palette =
            qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::palette() : QPalette();
        return palette.color(QPalette::Active, SystemRole(colorValue & 0xFF));
    }
    // The value is read as 0x00BBGGRR. For example, 0x0000FF80 gives red 0x80, green 0xFF and blue
    // 0.
    return QColor(colorValue & 0xFF, (colorValue >> 8) & 0xFF, (colorValue >> 16) & 0xFF);
}

int FromQColor(const QColor &color)
{
    // The inverse of the plain case, with alpha dropped and the system flag never set. A palette
    // colour therefore comes back as its RGB.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
