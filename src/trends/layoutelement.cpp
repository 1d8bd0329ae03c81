// SPDX-License-Identifier: MIT
#include "layoutelement.h"

#include "elements/core/layoutloader.h"
#include "trendchart/elementclasses.h"

#include <QFont>
#include <QWidget>

void LoadWindowLayout(QWidget *window, const QString &layoutFile)
{
    RegisterAllElementClasses();
    // The captions were laid out for MS Sans Serif; Arial (or Liberation Sans, made to
    // its measure) has its proportions, where the platform's fallback for the missing
    // face is much wider and cuts the captions.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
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
