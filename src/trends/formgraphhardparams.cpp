// SPDX-License-Identifier: MIT
#include "formgraphhardparams.h"

#include "common/colorvalues.h"
#include "formpoint.h"

namespace {
// Each field names a process value that a chart of HardParamsSpec draws: TNK1 on chart 0, PLS and
// PLSZ on chart 1, VODA1 on chart 2. TFormPoint ends the program at construction if SeriesOf finds
// none.
TFormPoint::Spec HardParamsPointSpec()
{
    TFormPoint::Spec spec;
    spec.name = QStringLiteral("FormHardParamsPoint");
    spec.layoutFile = QStringLiteral(":/layouts/FormHardParamsPoint.json");
    spec.clientSize = QSize(373, 163);
    spec.fields = {
        {QStringLiteral("OutFieldVAL00"), ProcessValue::TNK1},
        {QStringLiteral("OutFieldVAL10"), ProcessValue::PLS},
        {QStringLiteral("OutFieldVAL11"), ProcessValue::PLSZ},
        {QStringLiteral("OutFieldVAL20"), ProcessValue::VODA1},
    };
    // Rectangles in the designed client area of 373 by 163. TFormPoint moves its children down
    // while its banner shows.
    spec.butGoLeft = QRect(302, 128, 30, 25);
    spec.butGoRight = QRect(337, 128, 27, 25);
    return spec;
}

TFormGraphBase::Spec HardParamsSpec()
{
    TFormGraphBase::Spec spec;
    spec.name = QStringLiteral("FormGraphHardParams");
    spec.caption = QStringLiteral("Параметры процесса обогащения в тяжелых средах");
    spec.fileWord = QStringLiteral("Графики параметров");
    spec.layoutFile = QStringLiteral(":/layouts/FormGraphHardParams.json");
    // The order is fixed. fullLayout and the zoom buttons refer to charts by this index, and a
    // chart's series follow its column list, so PLSZ is series 1 of chart 1.
    spec.charts = {
        {QStringLiteral("LevelGraphTNK"), {ProcessValue::TNK1}, ControlAlign::alTop},
        {QStringLiteral("LevelGraphPLS"), {ProcessValue::PLS, ProcessValue::PLSZ}, ControlAlign::alClient},
        {QStringLiteral("LevelGraphKlapan"), {ProcessValue::VODA1}, ControlAlign::alBottom},
    };
    // One entry per chart, in list order. Against its share h of the free height, the middle chart
    // gets h - 50 and the bottom chart h + 20.
    spec.fullLayout = {{ControlAlign::alTop, 0}, {ControlAlign::alClient, -50}, {ControlAlign::alBottom, 20}};
    // Button names do not follow chart order: SButGraphZoom2 enlarges chart 0 and SButGraphZoom1
    // enlarges chart 1.
    spec.zoomButtons = {
        {QStringLiteral("SButGraphZoom2"), 0},
        {QStringLiteral("SButGraphZoom1"), 1},
        {QStringLiteral("SButGraphZoom4"), 2},
    };
    spec.seriesPenColor = ColorValues::clRed;
    spec.seriesPenWidth = 1;
    // Called with the trend window as owner, which becomes the point window's parent.
    spec.createPointWindow = [](TFormGraphBase *owner) -> QWidget * {
        return new TFormPoint(owner, HardParamsPointSpec());
    };
    return spec;
}
}

TFormGraphHardParams::TFormGraphHardParams(PlantGateway &gateway, QWidget *parent)
    : TFormGraphBase(gateway, HardParamsSpec(), parent)
{
    resize(909, 549);
}
