// SPDX-License-Identifier: MIT
#include "elementregistry.h"

#include <QHash>
#include <QWidget>

namespace {
// One registered class: how to create it and where its group colour goes; an empty groupColor
// means the class takes none.
struct Entry
{
    ElementRegistry::Factory factory;
    ElementRegistry::GroupColorTarget groupColor;
};

QHash<QString, Entry> &Entries()
{
    // This is a function-local static built on the first call, so registering never depends on the
    // order of static initialisation.
    static QHash<QString, Entry> entries;
    return entries;
}
}

void ElementRegistry::Register(const QString &className, Factory factory, GroupColorTarget groupColor)
{
    // insert replaces an earlier entry under the same name, so registering a class twice keeps the
    // last factory and target.
    Entries().insert(className, Entry{std::move(factory), std::move(groupColor)});
}

bool ElementRegistry::Contains(const QString &className)
{
    return Entries().contains(className);
}

QWidget *ElementRegistry::Create(const QString &className, QWidget *parent)
{
    const auto it = Entries().constFind(className);
    return it == Entries().constEnd() ? nullptr : it->factory(parent);
}

bool ElementRegistry::ApplyGroupColor(QObject *element, int color)
{
    auto *widget = qobject_cast<QWidget *>(element);
    if (!widget)
        return false;
    // The key is the moc name of the element's most derived class, which is the name
    // T::staticMetaObject gave when it was registered.
    const auto it = Entries().constFind(QString::fromLatin1(element->metaObject()->className()));
    if (it == Entries().constEnd() || !it->groupColor)
        return false;
    it->groupColor(widget, color);
    return true;
}

QStringList ElementRegistry::ClassNames()
{
    QStringList names = Entries().keys();
    // The names are sorted so that the list does not follow the hash's arbitrary order.
    names.sort();
    return names;
}
