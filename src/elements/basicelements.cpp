// SPDX-License-Identifier: MIT
#include "basicelements.h"

#include "actionlabel.h"
#include "actionpanel.h"
#include "elementfont.h"
#include "elementregistry.h"
#include "label.h"
#include "panel.h"

// Each element class is registered with the registry. Three of them get a colour setter that casts
// the widget back to its own class, and TActionLabel is registered without one.
void RegisterBasicElements()
{
    ElementRegistry::Register<TLabel>([](QWidget *element, int color) {
        // For a label the colour goes to its font.
        static_cast<TLabel *>(element)->GetFont()->SetColor(color);
    });
    ElementRegistry::Register<TPanel>([](QWidget *element, int color) {
        static_cast<TPanel *>(element)->SetColor(color);
    });
    ElementRegistry::Register<TActionPanel>([](QWidget *element, int color) {
        static_cast<TActionPanel *>(element)->SetColor(color);
    });
    ElementRegistry::Register<TActionLabel>();
}
