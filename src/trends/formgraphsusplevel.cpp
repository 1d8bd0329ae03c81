// SPDX-License-Identifier: MIT
#include "formgraphsusplevel.h"

#include "common/colorvalues.h"
#include "formpoint.h"

namespace {
// URKS, URNS and URNSZ are series 0 to 2 of chart 0, and VODA2 is series 0 of chart 1, so SeriesOf
// resolves each field. A value no chart draws would end the program in TFormPoint.
TFormPoint::Spec SuspLevelPointSpec()
{
    TFormPoint::Spec spec;
    spec.name = QStringLiteral("FormSuspLevelPoint");
    spec.layoutFile = QStringLiteral(":/layouts/FormSuspLevelPoint.json");
    spec.clientSize = QSize(306, 163);
    spec.fields = {
        {QStringLiteral("OutFieldVAL10"), ProcessValue::URKS},
        {QStringLiteral("OutFieldVAL11"), ProcessValue::URNS},
        {QStringLiteral("OutFieldVAL12"), ProcessValue::URNSZ},
        {QStringLiteral("OutFieldVAL20"), ProcessValue::VODA2},
    };
    // Placed for the 306-pixel-wide client area. The right button ends at 297, nine pixels short
    // of the edge.
    spec.butGoLeft = QRect(235, 130, 30, 25);
    spec.butGoRight = QRect(270, 130, 27, 25);
    return spec;
}

TFormGraphBase::Spec SuspLevelSpec()
{
    TFormGraphBase::Spec spec;
    spec.name = QStringLiteral("FormGraphSuspLevel");
    spec.caption = QStringLiteral("Графики изменения уровней в сборниках суспензии");
    spec.fileWord = QStringLiteral("Графики уровней");
    spec.layoutFile = QStringLiteral(":/layouts/FormGraphSuspLevel.json");
    // Chart 0 carries three series. Its series 0 takes seriesPenColor and seriesPenWidth unless a
    // legend arrow sets otherwise.
    spec.charts = {
        {QStringLiteral("LevelGraphSuspLevel"),
         {ProcessValue::URKS, ProcessValue::URNS, ProcessValue::URNSZ},
         ControlAlign::alTop},
        {QStringLiteral("LevelGraphKlapan"), {ProcessValue::VODA2}, ControlAlign::alClient},
    };
    // Two entries, one per chart in list order. The valve chart is 50 pixels lower than its share
    // of the free height.
    spec.fullLayout = {{ControlAlign::alTop, 0}, {ControlAlign::alClient, -50}};
    // One button per chart: SButGraphZoom1 for chart 0 and SButGraphZoom4 for chart 1.
    spec.zoomButtons = {
        {QStringLiteral("SButGraphZoom1"), 0},
        {QStringLiteral("SButGraphZoom4"), 1},
    };
    spec.seriesPenColor = ColorValues::clRed;
    spec.seriesPenWidth = 1;
    // Run by the base when the point window is first needed, with this trend window as owner.
    spec.createPointWindow = [](TFormGraphBase *owner) -> QWidget * {
        return new TFormPoint(owner, SuspLevelPointSpec());
    };
    return spec;
}
}

TFormGraphSuspLevel::TFormGraphSuspLevel(PlantGateway &gateway, QWidget *parent)
    : TFormGraphBase(gateway, SuspLevelSpec(), parent)
{
    resize(879, 480);
}
