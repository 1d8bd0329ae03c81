// SPDX-License-Identifier: MIT
#include "plantlimits.h"

#include <cmath>

// The name is trimmed and compared without case against each table entry, then the value is
// written through that entry's member pointer. For example, Set(" urns_max ", 90) sets levelHigh
// to 90. NaN and infinities are refused before any lookup, so the struct is left unchanged.
bool PlantLimits::Set(const QString &name, double value)
{
    if (!std::isfinite(value))
        return false;
    const QString key = name.trimmed();
    for (const Constant &constant : Constants()) {
        if (key.compare(QLatin1String(constant.name), Qt::CaseInsensitive) == 0) {
            // The pointer-to-member ties each setup name to its field, so adding a limit means
            // adding one table row and no branch here.
            this->*constant.field = value;
            return true;
        }
    }
    return false;
}

const QList<PlantLimits::Constant> &PlantLimits::Constants()
{
    // A function-local static is built once on the first call and shared by every caller. Each row
    // ties the setup ConstName, the field it sets and the comment shown to the operator.
    static const QList<Constant> constants = {
        {"PLS_DOPUSK", &PlantLimits::densityTolerance, "Допустимое отклонение плотности суспензии от задания, кг/м3"},
        {"PLSZ_MIN", &PlantLimits::densitySetMin, "Наименьшее допустимое задание плотности суспензии, кг/м3"},
        {"PLSZ_MAX", &PlantLimits::densitySetMax, "Наибольшее допустимое задание плотности суспензии, кг/м3"},
        {"URNS_MAX", &PlantLimits::levelHigh, "Высокий уровень в сборнике НС (сигнализация), %"},
        {"URNS_MIN", &PlantLimits::levelLow, "Низкий уровень в сборнике НС (сигнализация), %"},
        {"URNSZ_MIN", &PlantLimits::levelSetMin, "Наименьшее допустимое задание уровня в сборнике НС, %"},
        {"URNSZ_MAX", &PlantLimits::levelSetMax, "Наибольшее допустимое задание уровня в сборнике НС, %"},
        {"TNK1_NOM", &PlantLimits::nominalFeed, "Номинальная нагрузка на фабрику по рядовому углю, т/ч"},
    };
    return constants;
}
