// SPDX-License-Identifier: MIT
#include "editrouter.h"

#include "choosefont.h"
#include "common/programstate.h"
#include "elements/plant/arrow.h"
#include "elements/plant/barrel.h"
#include "elements/plant/label.h"
#include "elements/plant/outfield.h"
#include "elements/plant/poligon.h"
#include "elements/plant/pump.h"
#include "formeditgraph.h"
#include "trendchart/levelgraph.h"

#include <QWidget>

namespace {
// The object name of the per-window binding child.
const char *const kBindingName = "EditRouterBinding";
// A chart's handler holds no owner that can be compared, so the binding object is stored in this
// property instead.
const char *const kChartBindingProperty = "editRouterBinding";

template <class T>
bool IsExactly(const QObject *object)
{
    return object->metaObject() == &T::staticMetaObject;
}

// The object that stands for "the router, bound to this window" in the clicks it sets:
// a child of the window, so that it lives exactly as long as the window.
QObject *WindowBinding(QWidget *window)
{
    // Reuses an existing direct child of this name, so repeated passes share one object.
    // BindElement and BindChart unbind by comparing against exactly this object.
    if (auto *binding = window->findChild<QObject *>(QLatin1String(kBindingName), Qt::FindDirectChildrenOnly))
        return binding;
    auto *binding = new QObject(window);
    binding->setObjectName(QLatin1String(kBindingName));
    return binding;
}

// Gives the target's saved look to every element of the window with the same class and
// the same non-zero Tag (the target too), each saving it under its own name.
void SaveForGroup(TElement *target, QWidget *window)
{
    // Tag 0 means no group, so nothing is shared.
    if (target->GetTag() == 0)
        return;
    const QString section = target->GetName();
    for (TElement *element : window->findChildren<TElement *>()) {
        if (element->GetTag() != target->GetTag() || element->metaObject() != target->metaObject())
            continue;
        // Each member loads the target's section and saves it under its own name. The loop stops
        // at the first element that fails, so elements visited before it keep the new look and the
        // rest do not.
        if (!element->LoadConfig(section) || !element->SaveConfig())
            return;
    }
}
}

TEditRouter::TEditRouter(QWidget *dialogParent)
    : m_arrowEdit(new TFormArrowEdit(dialogParent))
    , m_outFieldEdit(new TFormOutFieldEdit(dialogParent))
    , m_pumpEdit(new TFormEditPump(dialogParent))
    , m_poligonEdit(new TFormEditPoligon(dialogParent))
    , m_barrelEdit(new TFormEditBarrel(dialogParent))
{
}

TEditRouter::~TEditRouter()
{
    // If a QPointer has already become null because its editor was destroyed with its parent,
    // deleting it does nothing.
    delete m_arrowEdit;
    delete m_outFieldEdit;
    delete m_pumpEdit;
    delete m_poligonEdit;
    delete m_barrelEdit;
}

DiagramAppearance::EditBinding TEditRouter::Binding()
{
    // The lambda captures this, so the router must outlive every pass that uses the binding.
    return [this](TElement *element, QWidget *window) { BindElement(element, window); };
}

void TEditRouter::BindElement(TElement *element, QWidget *window)
{
    QObject *binding = WindowBinding(window);
    // With the mode on, the click is always set with this window's binding as owner. With it off,
    // the click is cleared only if that same binding owns it.
    if (Program().colorConfigMode) {
        element->SetOnClick([this, window](TElement *sender) { Edit(sender, window); }, binding);
        element->SetCursor(Qt::CrossCursor);
    } else if (element->OnClickBinding() == binding) {
        element->ClearOnClick();
        element->SetCursor(Qt::ArrowCursor);
    }
}

void TEditRouter::BindChart(TLevelGraph *chart, QWidget *window)
{
    QObject *binding = WindowBinding(window);
    if (Program().colorConfigMode) {
        chart->SetOnMouseDown(
            [this, window](TLevelGraph *sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
                // Other buttons are ignored by this handler.
                if (button == Qt::RightButton)
                    TFormEditGraph::Execute(sender, window);
            });
        chart->setProperty(kChartBindingProperty, QVariant::fromValue(binding));
    } else if (chart->property(kChartBindingProperty).value<QObject *>() == binding) {
        chart->SetOnMouseDown({});
        chart->setProperty(kChartBindingProperty, QVariant());
    }
}

void TEditRouter::BindTrendWindow(QWidget *window)
{
    for (TElement *element : window->findChildren<TElement *>()) {
        if (IsExactly<TArrow>(element) || IsExactly<TLabel>(element))
            BindElement(element, window);
        else if (IsExactly<TLevelGraph>(element))
            BindChart(static_cast<TLevelGraph *>(element), window);
    }
}

void TEditRouter::Edit(TElement *element, QWidget *window)
{
    TFormElementEdit *editor = nullptr;
    // Grouping is on by default. A barrel is edited alone, and a caption never reaches the group
    // step because it has no editor.
    bool group = true;
    if (IsExactly<TArrow>(element)) {
        editor = m_arrowEdit;
    } else if (IsExactly<TBarrel>(element)) {
        editor = m_barrelEdit;
        group = false;
    } else if (IsExactly<TLabel>(element)) {
        EditCaption(static_cast<TLabel *>(element), window);
    } else if (IsExactly<TOutField>(element)) {
        editor = m_outFieldEdit;
    } else if (IsExactly<TPump>(element)) {
        editor = m_pumpEdit;
    } else if (IsExactly<TPoligon>(element)) {
        editor = m_poligonEdit;
    }
    // The look is passed to the group only after the editor is accepted.
    if (editor && editor->Execute(element) == QDialog::Accepted && group)
        SaveForGroup(element, window);
}

void TEditRouter::EditCaption(TLabel *label, QWidget *window)
{
    ElementFont font;
    // The chooser works on a copy. The caption's font changes and is saved to its font file only
    // on OK.
    font.Assign(*label->GetFont());
    if (!ChooseElementFont(window, font))
        return;
    label->SetFont(&font);
    DiagramAppearance::SaveLabelFont(*label);
}
