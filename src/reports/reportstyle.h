// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

#include <functional>

class QWidget;

// Looks and keys shared by the report windows.
namespace ReportStyle {
inline const QString kSerif = QStringLiteral("Times New Roman");
inline const QString kMono = QStringLiteral("Courier New");

QFont Font(const QString &family, int pixelSize, bool bold = true);
// Navy text on the widget and its children.
void SetNavyText(QWidget *widget);
// Runs `action` on Return or Enter pressed anywhere inside `window`.
void OnEnter(QWidget *window, const std::function<void()> &action);
}   // namespace ReportStyle
