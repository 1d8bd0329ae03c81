// SPDX-License-Identifier: MIT
#include "basicelements.h"

#include "actionlabel.h"
#include "actionpanel.h"
#include "arrow.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementfont.h"
#include "elements/core/elementpen.h"
#include "elements/core/elementregistry.h"
#include "label.h"
#include "outfield.h"
#include "panel.h"
#include "valve.h"
#include "watermeo.h"

// Each call adds a type to the registry. The optional callback says where a group colour goes: the
// font colour for labels, the pen for value fields, and the element's own Color for panels and
// arrows. Action labels and TWaterMEO take none.
void RegisterBasicElements()
{
    ElementRegistry::Register<TLabel>(
        [](QWidget *element, int color) { static_cast<TLabel *>(element)->GetFont()->SetColor(color); });
    ElementRegistry::Register<TPanel>(
        [](QWidget *element, int color) { static_cast<TPanel *>(element)->SetColor(color); });
    ElementRegistry::Register<TActionPanel>(
        [](QWidget *element, int color) { static_cast<TActionPanel *>(element)->SetColor(color); });
    ElementRegistry::Register<TActionLabel>();
    ElementRegistry::Register<TArrow>(
        [](QWidget *element, int color) { static_cast<TArrow *>(element)->SetColor(color); });
    ElementRegistry::Register<TValve>([](QWidget *element, int color) {
        // The valve's pen and brush do not repaint it by themselves.
        auto *valve = static_cast<TValve *>(element);
        // When both already match, this returns, so an unchanged colour costs no repaint.
        if (valve->GetPen()->GetColor() == color && valve->GetBrush()->GetColor() == color)
            return;
        valve->GetPen()->SetColor(color);
        valve->GetBrush()->SetColor(color);
        valve->update();
    });
    ElementRegistry::Register<TWaterMEO>();
    ElementRegistry::Register<TOutField>(
        [](QWidget *element, int color) { static_cast<TOutField *>(element)->GetPen()->SetColor(color); });
}
