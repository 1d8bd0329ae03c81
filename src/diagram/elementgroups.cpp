// SPDX-License-Identifier: MIT
#include "elementgroups.h"

#include "elements/core/element.h"
#include "elements/core/elementregistry.h"

int ElementGroups::IndexOfTag(int tag)
{
    // Only these seven tags name a group; indices 6 and 7 have no tag and are reached through
    // other code.
    switch (tag) {
    case 100: return Condition;
    case 200: return NonCondition;
    case 300: return Water;
    case 400: return HydroCyclone;
    case 500: return ShlamWater;
    case 600: return GC_mix;
    case 900: return WaterCyrcle;
    default: return -1;
    }
}

ElementGroups::ElementGroups(const QWidget &window)
{
    const QList<TElement *> elements = window.findChildren<TElement *>();
    for (TElement *element : elements) {
        const int index = IndexOfTag(element->GetTag());
        // Elements of any other tag are left out here, so Apply never touches them.
        if (index >= 0)
            m_members.append(Member{element, index});
    }
}

void ElementGroups::Apply(const ColorSet &set) const
{
    for (const Member &member : m_members) {
        // The QPointer turns null once its element is destroyed, so members whose element is gone
        // are skipped.
        if (member.element)
            ElementRegistry::ApplyGroupColor(member.element, set[size_t(member.index)]);
    }
}
