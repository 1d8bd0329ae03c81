// SPDX-License-Identifier: MIT
#include "layoutelement.h"

#include "elements/basicelements.h"
#include "elements/layoutloader.h"
#include "trendchart/chartelements.h"

#include <QWidget>

void LoadWindowLayout(QWidget *window, const QString &layoutFile)
{
    // The classes these layouts name; registering again changes nothing.
    RegisterBasicElements();
    RegisterChartElements();
    LayoutLoader loader;
    if (!loader.Load(layoutFile, window))
        qFatal("%s", qPrintable(loader.ErrorString()));
}

QObject *RequireElement(const QObject *window, QObject *found, const QString &name)
{
    if (!found)
        qFatal("%s: the layout has no %s", window->metaObject()->className(), qPrintable(name));
    return found;
}
