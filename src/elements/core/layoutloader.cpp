// SPDX-License-Identifier: MIT
#include "layoutloader.h"

#include "common/colorvalues.h"
#include "common/inifile.h"
#include "elementregistry.h"
#include "panelelement.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSet>
#include <QWidget>

namespace {
// These keys describe the element itself rather than a property: CreateElements reads them, and
// ApplyProperties is told to skip them.
const QString kClassKey = QStringLiteral("Class");
const QString kNameKey = QStringLiteral("Name");
const QString kElementsKey = QStringLiteral("Elements");
const QString kPropertiesKey = QStringLiteral("Properties");

// A known colour name is matched exactly, case included, to its ColorValues constant; any other
// text is parsed as an integer by IniFile::ParseInteger, whose result is returned.
bool ColorByName(const QString &name, int *value)
{
    using namespace ColorValues;
    static const QHash<QString, int> colors = {
        {QStringLiteral("clBlack"), clBlack},
        {QStringLiteral("clMaroon"), clMaroon},
        {QStringLiteral("clGreen"), clGreen},
        {QStringLiteral("clOlive"), clOlive},
        {QStringLiteral("clNavy"), clNavy},
        {QStringLiteral("clPurple"), clPurple},
        {QStringLiteral("clTeal"), clTeal},
        {QStringLiteral("clGray"), clGray},
        {QStringLiteral("clSilver"), clSilver},
        {QStringLiteral("clRed"), clRed},
        {QStringLiteral("clLime"), clLime},
        {QStringLiteral("clYellow"), clYellow},
        {QStringLiteral("clBlue"), clBlue},
        {QStringLiteral("clFuchsia"), clFuchsia},
        {QStringLiteral("clAqua"), clAqua},
        {QStringLiteral("clWhite"), clWhite},
        {QStringLiteral("clCream"), clCream},
        {QStringLiteral("clMoneyGreen"), clMoneyGreen},
        {QStringLiteral("clSkyBlue"), clSkyBlue},
        {QStringLiteral("clMedGray"), clMedGray},
        {QStringLiteral("clBtnFace"), clBtnFace},
        {QStringLiteral("clWindow"), clWindow},
        {QStringLiteral("clWindowText"), clWindowText},
        {QStringLiteral("clBtnText"), clBtnText},
        {QStringLiteral("clHighlight"), clHighlight},
    };
    const auto it = colors.constFind(name);
    if (it != colors.constEnd()) {
        *value = *it;
        return true;
    }
    return IniFile::ParseInteger(name, value);
}

bool IsObjectPointer(const QMetaProperty &property)
{
    // This is true for properties typed as a pointer to a QObject class: owned sub-objects such as
    // Pen, and references such as NextArrow.
    return property.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// An integer property given a number, a colour name or a hex text.
bool IntegerValue(const QJsonValue &value, int *result)
{
    // JSON numbers are doubles, so a number is taken only if the round trip through int gives it
    // back: 90 passes, while 2.5 truncates to 2 and fails.
    if (value.isDouble()) {
        const double number = value.toDouble();
        *result = int(number);
        return double(*result) == number;
    }
    // A string is tried as a colour name and then as integer text; any other JSON type fails.
    return value.isString() && ColorByName(value.toString(), result);
}

QString JsonText(const QJsonValue &value)
{
    // A bare value cannot be serialised, so it is wrapped in a one-element array and the brackets
    // are cut off: ["abc"] gives "abc" with its quotes.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

QObject *FindByName(QWidget *root, const QString &name)
{
    // findChild searches only descendants, at every depth, so the root is tested first and a name
    // is looked up across the whole window.
    if (root->objectName() == name)
        return root;
    return root->findChild<QObject *>(name);
}

// Windowed elements cover the windowless ones that share their parent, whatever the
// order of creation, as on the surface the layouts were drawn for.
void StackPanelsAbove(const QList<QWidget *> &siblings)
{
    // Raising in sibling order lifts every panel over the graphic elements while keeping the
    // panels in file order among themselves.
    for (QWidget *widget : siblings) {
        if (qobject_cast<TPanelElement *>(widget))
            widget->raise();
    }
}
}

bool LayoutLoader::Load(const QString &fileName, QWidget *root)
{
    QFile file(fileName);
    // m_fileName and m_created are reset here because LoadFromText, which would reset them, is
    // never reached, and Fail needs the file name.
    if (!file.open(QIODevice::ReadOnly)) {
        m_fileName = fileName;
        m_created.clear();
        return Fail(QString(), QStringLiteral("cannot be read: %1").arg(file.errorString()));
    }
    return LoadFromText(file.readAll(), fileName, root);
}

bool LayoutLoader::LoadFromText(const QByteArray &text, const QString &fileName, QWidget *root)
{
    m_fileName = fileName;
    m_root = root;
    m_error.clear();
    m_created.clear();
    m_references.clear();

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    // A document that parses but is not an object, such as an array, also ends here.
    if (!document.isObject())
        return Fail(QString(), QStringLiteral("is not a JSON layout (%1 at offset %2)")
                                   .arg(parseError.errorString())
                                   .arg(parseError.offset));
    const QJsonObject top = document.object();
    // Only Properties and Elements may appear at the top, so a misspelt key is an error rather
    // than being ignored.
    for (auto it = top.begin(); it != top.end(); ++it) {
        if (it.key() != kPropertiesKey && it.key() != kElementsKey)
            return Fail(QString(), QStringLiteral("unknown top-level key \"%1\"").arg(it.key()));
    }
    const QString rootContext = QStringLiteral("window \"%1\"").arg(root->objectName());
    // The window's properties go first, then the elements, then the references, so a name may
    // point at an element later in the file. A missing key yields an empty object or array, which
    // applies nothing.
    bool ok = ApplyProperties(root, top.value(kPropertiesKey).toObject(), rootContext, false)
              && CreateElements(top.value(kElementsKey).toArray(), root) && ResolveReferences(root);
    if (!ok) {
        // Children go with their parents; delete the top-most ones only.
        for (QWidget *widget : std::as_const(m_created)) {
            if (widget->parentWidget() == root)
                delete widget;
        }
        // Cleared so that Elements() returns nothing after a failure.
        m_created.clear();
    }
    // References hold raw object pointers, so they are dropped whatever the outcome.
    m_references.clear();
    return ok;
}

bool LayoutLoader::CreateElements(const QJsonArray &elements, QWidget *parent)
{
    QList<QWidget *> siblings;
    for (const QJsonValue &entry : elements) {
        const QJsonObject json = entry.toObject();
        const QString name = json.value(kNameKey).toString();
        const QString className = json.value(kClassKey).toString();
        const QString context = QStringLiteral("element \"%1\" (%2)").arg(name, className);
        if (name.isEmpty())
            return Fail(context, QStringLiteral("has no Name"));
        // The check runs against the whole window, the root's own name included, so every name is
        // unique and a reference finds exactly one element.
        if (FindByName(m_root, name))
            return Fail(context, QStringLiteral("repeats a name already in use"));
        QWidget *widget = ElementRegistry::Create(className, parent);
        if (!widget)
            return Fail(context, QStringLiteral("names an unknown class \"%1\"").arg(className));
        widget->setObjectName(name);
        // The widget is recorded before its properties are applied, so a failure in them or in its
        // children still deletes it.
        m_created.append(widget);
        siblings.append(widget);
        // Children created under an already visible parent stay hidden unless shown.
        widget->show();
        if (!ApplyProperties(widget, json, context, true))
            return false;
        // The build is depth-first: an element's properties are set before its children are
        // created.
        if (!CreateElements(json.value(kElementsKey).toArray(), widget))
            return false;
    }
    StackPanelsAbove(siblings);
    return true;
}

bool LayoutLoader::ApplyProperties(QObject *object, const QJsonObject &json, const QString &context,
                                   bool skipElementKeys)
{
    // Seeding applied with the element keys keeps them from being applied as properties and from
    // being reported as unknown at the end.
    QSet<QString> applied;
    if (skipElementKeys)
        applied << kClassKey << kNameKey << kElementsKey;
    const QMetaObject *meta = object->metaObject();
    // The loop walks the class's properties from the base classes down, so values go in in
    // declaration order rather than JSON key order. A name declared again lower in the hierarchy
    // is applied only once, at its first position.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        const auto it = json.constFind(name);
        if (it == json.constEnd() || applied.contains(name))
            continue;
        applied.insert(name);
        if (!ApplyValue(object, property, *it, context))
            return false;
    }
    // Any key left over matches no property, for example a misspelt "Widht".
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!applied.contains(it.key()))
            return Fail(context, QStringLiteral("has no property \"%1\"").arg(it.key()));
    }
    return true;
}

bool LayoutLoader::ApplyValue(QObject *object, const QMetaProperty &property, const QJsonValue &value,
                              const QString &context)
{
    const QString name = QString::fromLatin1(property.name());
    const QString bad = QStringLiteral("cannot take %1 as its property \"%2\"").arg(JsonText(value), name);
    // A pointer property takes three forms: a string names an element and is resolved later; an
    // object fills the sub-object already held; an array fills that sub-object's user property.
    if (IsObjectPointer(property)) {
        if (value.isString()) {
            // The reference is stored rather than resolved because the named element may not exist
            // yet.
            m_references.append({object, name, value.toString(), context});
            return true;
        }
        // The held sub-object is filled in place, so its setter is never called and the element
        // keeps its own object.
        QObject *owned = property.read(object).value<QObject *>();
        if (!owned)
            return Fail(context, bad);
        if (value.isObject())
            return ApplyProperties(owned, value.toObject(), context + QLatin1Char('.') + name, false);
        const QMetaProperty lines = owned->metaObject()->userProperty();
        if (!value.isArray() || !lines.isValid())
            return Fail(context, bad);
        // Fail always returns false, so the || gives the write's success or records the error.
        return lines.write(owned, value.toVariant().toStringList()) || Fail(context, bad);
    }
    // This check comes after pointer properties, which are filled through the held object even
    // when they are read-only.
    if (!property.isWritable())
        return Fail(context, QStringLiteral("cannot write the read-only property \"%1\"").arg(name));
    QVariant variant;
    if (property.isEnumType() && value.isString()) {
        bool ok = false;
        const QByteArray key = value.toString().toLatin1();
        // Flag properties accept keys joined with '|', as in "A|B", while plain enumerations
        // accept exactly one key.
        const int number = property.isFlagType() ? property.enumerator().keysToValue(key, &ok)
                                                 : property.enumerator().keyToValue(key, &ok);
        if (!ok)
            return Fail(context, bad);
        variant = number;
    } else if (property.metaType().id() == QMetaType::Int) {
        int number = 0;
        if (!IntegerValue(value, &number))
            return Fail(context, bad);
        variant = number;
    } else {
        variant = value.toVariant();
        if (!variant.convert(property.metaType()))
            return Fail(context, bad);
    }
    return property.write(object, variant) || Fail(context, bad);
}

bool LayoutLoader::ResolveReferences(QWidget *root)
{
    for (const Reference &reference : std::as_const(m_references)) {
        const QMetaObject *meta = reference.object->metaObject();
        const QMetaProperty property = meta->property(meta->indexOfProperty(reference.property.toLatin1().constData()));
        // The target is searched from the root, so any element of the window, or the window
        // itself, may be named.
        QObject *target = FindByName(root, reference.target);
        if (!target)
            return Fail(reference.context,
                        QStringLiteral("refers to \"%1\", which is not in the layout").arg(reference.target));
        // The target must inherit the class the property points to: a property typed as a pointer
        // to TPanelElement refuses a graphic element.
        const QMetaObject *wanted = property.metaType().metaObject();
        QVariant variant = QVariant::fromValue(target);
        if ((wanted && !target->metaObject()->inherits(wanted)) || !variant.convert(property.metaType())
            || !property.write(reference.object, variant))
            return Fail(
                reference.context,
                QStringLiteral("cannot take \"%1\" as its property \"%2\"").arg(reference.target, reference.property));
    }
    return true;
}

bool LayoutLoader::Fail(const QString &context, const QString &message)
{
    // Only the last failure is kept, and the message reads like: layout.json: element "Arrow1"
    // (TArrow) has no property "Widht".
    m_error = context.isEmpty() ? QStringLiteral("%1: %2").arg(m_fileName, message)
                                : QStringLiteral("%1: %2 %3").arg(m_fileName, context, message);
    return false;
}
