// SPDX-License-Identifier: MIT
#include "programstate.h"

namespace {
// Кондиция, Некондиция, Техническая вода, Гидроциклон, Шламовая вода, Смесь,
// Ротор ЭБМ, Статор ЭБМ, Брызгала.
constexpr std::array<int, TColorSets::kCount> kDefaultGroupColors = {255,   65280, 16776960, 65535,   16711680,
                                                                     32896, 65535, 16711680, 16776960};
}

TColorSets::TColorSets()
    : OnColors(kDefaultGroupColors)
    , OffColors(kDefaultGroupColors)
{
}

ProgramState &Program()
{
    static ProgramState state;
    return state;
}
