// SPDX-License-Identifier: MIT
#include "processcolumns.h"

namespace ProcessColumns {
namespace {
// kReal is the grid picture of the measured values and set points, kFlag the picture of the signal
// columns and the belt-scale count.
const QString kReal = QStringLiteral("### ##0.0");
const QString kFlag = QStringLiteral("#0.#");
const QString kDensity = QStringLiteral("кг/м3");
const QString kPercent = QStringLiteral("%");
}

// Built once on the first call and returned by reference, so the references that Of hands out stay
// valid for the whole run.
const QList<ProcessColumn> &All()
{
    using V = ProcessValue;
    // The entries must follow the order of the ProcessValue enumerators, one for each of the 15,
    // because Of indexes this list by an enumerator's integer value; an entry out of place makes
    // Of return the wrong column. Only the two operator set points have a grid title. _PLSZ and
    // _URNSZ are the columns the set-point inserts write.
    static const QList<ProcessColumn> columns = {
        {V::PLS, QStringLiteral("PLS"), QStringLiteral("Текущая плотность суспензии"), kDensity, {}, 80, kReal},
        {V::PLSZ, QStringLiteral("PLSZ"), QStringLiteral("Заданная плотность суспензии"), kDensity, {}, 80, kReal},
        {V::URNS, QStringLiteral("URNS"), QStringLiteral("Уровень НС"), kPercent, {}, 65, kReal},
        {V::URNSZ, QStringLiteral("URNSZ"), QStringLiteral("Заданный уровень НС"), kPercent, {}, 65, kReal},
        {V::URKS, QStringLiteral("URKS"), QStringLiteral("Уровень КС"), kPercent, {}, 65, kReal},
        {V::VODA1, QStringLiteral("VODA1"), QStringLiteral("Положение клапана разбавления"), kPercent, {}, 65, kReal},
        {V::VODA2,
         QStringLiteral("VODA2"),
         QStringLiteral("Положение клапана регулятора уровня"),
         kPercent,
         {},
         65,
         kReal},
        {V::DSUS, QStringLiteral("DSUS"), QStringLiteral("Положение делителя потока"), kPercent, {}, 65, kReal},
        {V::TNK1,
         QStringLiteral("TNK1"),
         QStringLiteral("Нагрузка на фабрику по рядовому углю"),
         QStringLiteral("т/ч"),
         {},
         80,
         kReal},
        {V::BKK1, QStringLiteral("BKK1"), QStringLiteral("Сигнал работы машин"), {}, {}, 55, kFlag},
        {V::RAB, QStringLiteral("RAB"), QStringLiteral("Гидроциклон в работе"), {}, {}, 55, kFlag},
        {V::RN, QStringLiteral("RN"), QStringLiteral("Нагрузка гидроциклона"), {}, {}, 55, kFlag},
        {V::G_1T1,
         QStringLiteral("G_1T1"),
         QStringLiteral("Поступило рядового угля за минуту"),
         QStringLiteral("0,1 т"),
         {},
         70,
         kFlag},
        {V::SetPLSZ, QStringLiteral("_PLSZ"), QStringLiteral("Задание плотности суспензии"), kDensity,
         QStringLiteral("Задания|PLSZ"), 80, kReal},
        {V::SetURNSZ, QStringLiteral("_URNSZ"), QStringLiteral("Задание уровня в сборнике НС"), kPercent,
         QStringLiteral("Задания|URNSZ"), 80, kReal},
    };
    return columns;
}

const ProcessColumn &Of(ProcessValue value)
{
    // For example, ProcessValue::URKS is 4, so this returns the fifth entry, named URKS.
    return All().at(int(value));
}
}   // namespace ProcessColumns
