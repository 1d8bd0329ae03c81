// SPDX-License-Identifier: MIT
#include "diagramappearance.h"

#include "common/inifile.h"
#include "elements/core/elementini.h"
#include "elements/plant/arrow.h"
#include "elements/plant/label.h"
#include "elements/plant/outfield.h"

#include <QWidget>

namespace {
const QString kFontPrefix = QStringLiteral("Font");

// Compares meta-objects, so a subclass does not match. A class derived from TLabel, for example,
// is skipped.
template <class T>
bool IsExactly(const QObject *object)
{
    return object->metaObject() == &T::staticMetaObject;
}

void LoadOwnLook(TElement *element, QWidget *window, const QString &appearanceFile,
                 const DiagramAppearance::EditBinding &editBinding)
{
    // The file is set and the element bound before LoadConfig runs, so the look is read from the
    // window's appearance file.
    element->SetConfigName(appearanceFile);
    if (editBinding)
        editBinding(element, window);
    element->LoadConfig(QString());
}
}

void DiagramAppearance::ApplyAppearance(QWidget *window, const QString &appearanceFile, const EditBinding &editBinding)
{
    // findChildren searches recursively, so elements nested in panels are included.
    const QList<TElement *> elements = window->findChildren<TElement *>();
    for (TElement *element : elements) {
        if (IsExactly<TArrow>(element) || IsExactly<TOutField>(element)) {
            LoadOwnLook(element, window, appearanceFile, editBinding);
        } else if (IsExactly<TLabel>(element)) {
            if (editBinding)
                editBinding(element, window);
            // Captions do not use the appearance file; their font comes from their container's own
            // file.
            LoadLabelFont(*static_cast<TLabel *>(element));
        }
    }
}

QString DiagramAppearance::LabelFontFile(const TLabel &label)
{
    const QWidget *container = label.parentWidget();
    if (!container)
        return QString();
    // A caption placed on a control named "Panel1" gives "config/Panel1.INI". Without a parent the
    // result is empty, and both callers then return false.
    return QStringLiteral("config/") + container->objectName() + QStringLiteral(".INI");
}

bool DiagramAppearance::SaveLabelFont(const TLabel &label)
{
    const QString fileName = LabelFontFile(label);
    if (fileName.isEmpty())
        return false;
    IniFile ini(fileName);
    SaveFont(ini, label.GetName(), kFontPrefix, *label.GetFont());
    // The result reports whether the file was written.
    return ini.UpdateFile();
}

bool DiagramAppearance::LoadLabelFont(TLabel &label)
{
    const QString fileName = LabelFontFile(label);
    if (fileName.isEmpty())
        return false;
    IniFile ini(fileName);
    return LoadFont(ini, label.GetName(), kFontPrefix, *label.GetFont());
}
