// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

class QJsonArray;
class QJsonObject;
class QJsonValue;
class QMetaProperty;
class QObject;
class QWidget;

// Builds a window's elements from a JSON layout:
//
//   { "Properties": { ...properties of the window itself... },
//     "Elements": [ { "Class": "TArrow", "Name": "Arrow1", "Left": 10, "Angle": 90,
//                     "Elements": [ ...children placed inside this element... ] } ] }
//
// Elements are created by class name through ElementRegistry, nested in their parents,
// and their properties applied in the order the class declares them (so a format is
// set before the value it formats), whatever the order of the JSON keys. An object
// value fills an owned object ("Pen": {"Color": 255, "Width": 2}); an array fills a
// string list; a string naming another element fills a reference such as NextArrow,
// resolved after every element exists. Colours may be written as numbers, "0x" hex or
// colour names ("clRed"), enumerations and flags by their names. A layout naming an
// unknown class, property or element is an error naming the file and the element; on
// an error nothing of the layout is left in the window.
class LayoutLoader
{
public:
    // Loads a layout file (also ":/layouts/..." resources) into root.
    bool Load(const QString &fileName, QWidget *root);
    // Loads a layout given as text; fileName only names it in error messages.
    bool LoadFromText(const QByteArray &text, const QString &fileName, QWidget *root);

    QString ErrorString() const { return m_error; }
    // The elements created by the last successful load, in file order.
    QList<QWidget *> Elements() const { return m_created; }

private:
    struct Reference
    {
        QObject *object;
        QString property;
        QString target;
        QString context;
    };

    bool ApplyProperties(QObject *object, const QJsonObject &json, const QString &context, bool skipElementKeys);
    bool ApplyValue(QObject *object, const QMetaProperty &property, const QJsonValue &value, const QString &context);
    bool CreateElements(const QJsonArray &elements, QWidget *parent);
    bool ResolveReferences(QWidget *root);
    bool Fail(const QString &context, const QString &message);

    QString m_fileName;
    QWidget *m_root = nullptr;
    QString m_error;
    QList<QWidget *> m_created;
    QList<Reference> m_references;
};
