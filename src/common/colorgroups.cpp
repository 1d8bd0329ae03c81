// SPDX-License-Identifier: MIT
#include "colorgroups.h"

namespace ColorGroups {

namespace {
struct GroupName
{
    const char *key;
    const char *caption;
};
// One entry per colour set, indexed in the colour sets' order. Key and Caption expect an index
// from 0 to TColorSets::kCount - 1.
constexpr GroupName kGroups[TColorSets::kCount] = {
    {"Condition", "Кондиция"},       {"NonCondition", "Некондиция"},  {"Water", "Техническая вода"},
    {"HydroCyclone", "Гидроциклон"}, {"ShlamWater", "Шламовая вода"}, {"GC_mix", "Смесь"},
    {"EBM_rotor", "Ротор ЭБМ"},      {"EBM_stator", "Статор ЭБМ"},    {"WaterCyrcle", "Брызгала"}};
}

QString Key(int index)
{
    // Keys are plain ASCII, so a Latin-1 conversion is enough.
    return QLatin1String(kGroups[index].key);
}

QString Caption(int index)
{
    // Captions are Cyrillic and stored as UTF-8 literals, hence the UTF-8 conversion.
    return QString::fromUtf8(kGroups[index].caption);
}

}   // namespace ColorGroups
