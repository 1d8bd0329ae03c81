// SPDX-License-Identifier: MIT
#include "formgraphsusplevel.h"

#include "common/colorvalues.h"
#include "formsusplevelpoint.h"

namespace {
TFormGraphBase::Spec SuspLevelSpec()
{
    TFormGraphBase::Spec spec;
    spec.name = QStringLiteral("FormGraphSuspLevel");
    spec.caption = QStringLiteral("Графики изменения уровней в сборниках суспензии");
    spec.layoutFile = QStringLiteral(":/layouts/FormGraphSuspLevel.json");
    spec.charts = {
        {QStringLiteral("LevelGraphSuspLevel"),
         {ProcessValue::URKS, ProcessValue::URNS, ProcessValue::URNSZ},
         ControlAlign::alTop},
        {QStringLiteral("LevelGraphKlapan"), {ProcessValue::VODA2}, ControlAlign::alClient},
    };
    spec.fullLayout = {{ControlAlign::alTop, 0}, {ControlAlign::alClient, -50}};
    spec.zoomButtons = {
        {QStringLiteral("SButGraphZoom1"), 0},
        {QStringLiteral("SButGraphZoom4"), 1},
    };
    spec.seriesPenColor = ColorValues::clRed;
    spec.seriesPenWidth = 1;
    spec.createPointWindow = [](TFormGraphBase *owner) -> QWidget * { return new TFormSuspLevelPoint(owner); };
    return spec;
}
}

TFormGraphSuspLevel::TFormGraphSuspLevel(PlantGateway &gateway, QWidget *parent)
    : TFormGraphBase(gateway, SuspLevelSpec(), parent)
{
    resize(879, 480);
}
