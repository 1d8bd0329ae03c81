// SPDX-License-Identifier: MIT
#pragma once

#include "common/programstate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

class TElement;

// The colour groups of a window: the elements whose Tag names a medium or a machine,
// and the colour each group takes from a group colour set (nine colours, indexed as
// below, as in OnColors and OffColors). Elements of other tags keep their own colours.
class ElementGroups
{
public:
    enum Index {
        Condition = 0,      // conditioned suspension, tag 100
        NonCondition = 1,   // non-conditioned suspension, tag 200
        Water = 2,          // process water, tag 300
        HydroCyclone = 3,   // tag 400
        ShlamWater = 4,     // slime water, tag 500
        GC_mix = 5,         // coal and suspension mixture, tag 600
        EBM_rotor = 6,      // magnetic separator, coloured directly
        EBM_stator = 7,
        WaterCyrcle = 8,   // sprays, tag 900
    };
    using ColorSet = std::array<int, TColorSets::kCount>;

    // The set index of the group a tag names, or -1 for a tag that is not recoloured.
    static int IndexOfTag(int tag);

    ElementGroups() = default;
    // Collects the grouped elements of the window, its own and those nested in them,
    // in their order.
    explicit ElementGroups(const QWidget &window);

    int Count() const { return int(m_members.size()); }
    // Gives every grouped element its group's colour from the set, through its class's
    // group-colour target; classes without one keep their colours.
    void Apply(const ColorSet &set) const;

private:
    struct Member
    {
        QPointer<TElement> element;
        int index;
    };
    QList<Member> m_members;
};
