// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

// The classes a layout may name, by class name, with the factory that creates one and
// the class's group-colour target (the property that takes the colour of the group
// named by the element's Tag). Classes are registered by explicit calls
// (RegisterBasicElements() and the like), never by static initialisers, which the
// linker drops from static libraries.
class ElementRegistry
{
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;
    using GroupColorTarget = std::function<void(QWidget *element, int color)>;

    static void Register(const QString &className, Factory factory, GroupColorTarget groupColor = {});

    // Registers T under its own class name (the one moc gives it).
    template <class T>
    static void Register(GroupColorTarget groupColor = {})
    {
        Register(
            QString::fromLatin1(T::staticMetaObject.className()),
            [](QWidget *parent) -> QWidget * { return new T(parent); }, std::move(groupColor));
    }

    static bool Contains(const QString &className);
    // A new element of the class, or nullptr for a class nobody registered.
    static QWidget *Create(const QString &className, QWidget *parent);
    // Gives the colour to the element's group-colour target, chosen by its exact class
    // name (a class derived from a listed one is not listed itself). False when the
    // class has no target.
    static bool ApplyGroupColor(QObject *element, int color);
    static QStringList ClassNames();
};
