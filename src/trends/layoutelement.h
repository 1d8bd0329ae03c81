// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The trend and point windows build their elements from layouts compiled into the
// program; a layout that does not load, or lacks an element the window works with,
// is a fault of the build and ends the program with a message naming it.

void LoadWindowLayout(QWidget *window, const QString &layoutFile);
QObject *RequireElement(const QObject *window, QObject *found, const QString &name);

template <class T>
T *LayoutElement(const QObject *window, const QString &name)
{
    return static_cast<T *>(RequireElement(window, window->findChild<T *>(name), name));
}
