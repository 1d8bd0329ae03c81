// SPDX-License-Identifier: MIT
#include "formgraphdsus.h"

#include "common/colorvalues.h"
#include "common/formatdatetime.h"
#include "elements/plant/outfield.h"
#include "elements/plant/panel.h"
#include "layoutelement.h"
#include "trendchart/levelgraph.h"

#include <QEvent>

namespace {
// Width in pixels that PanelBottomResize keeps for the centre read-out panel; the left and right
// panels share whatever width of the strip is left.
constexpr int kReadOutWidth = 630;

// One chart drawing one series, so the export holds the moment and the DSUS column. fullLayout,
// zoomButtons and createPointWindow stay empty. By the Spec's rules this means the designed layout
// is kept, no zoom button is made, and there is no point window and no context menu.
TFormGraphBase::Spec DsusSpec()
{
    TFormGraphBase::Spec spec;
    spec.name = QStringLiteral("FormGraphDSUS");
    spec.caption = QStringLiteral("График работы делителя потока суспензии");
    spec.fileWord = QStringLiteral("Делитель потока");
    spec.layoutFile = QStringLiteral(":/layouts/FormGraphDSUS.json");
    spec.charts = {{QStringLiteral("LevelGraphDSUS"), {ProcessValue::DSUS}, ControlAlign::alClient}};
    spec.seriesPenColor = ColorValues::clBlue;
    spec.seriesPenWidth = 2;
    return spec;
}
}

// The base class is constructed before these initialisers run, so the lookups come after it.
// LayoutElement ends the program when the layout lacks a named element.
TFormGraphDSUS::TFormGraphDSUS(PlantGateway &gateway, QWidget *parent)
    : TFormGraphBase(gateway, DsusSpec(), parent)
    , m_panelBottom(LayoutElement<TPanel>(this, QStringLiteral("PanelBottom")))
    , m_panelBottomAlign(new ControlAlign(m_panelBottom))
    , m_outFieldCurTime(LayoutElement<TOutField>(this, QStringLiteral("OutFieldCurTime")))
    , m_outFieldCursorVal(LayoutElement<TOutField>(this, QStringLiteral("OutFieldCursorVal")))
{
    // The strip is docked to the bottom through the chart's own align, so it moves with the chart.
    // Inside the strip, the centre panel (alClient) takes what the left and right panels leave.
    ChartAlign(0)->SetAlign(m_panelBottom, ControlAlign::alBottom);
    m_panelBottomAlign->SetAlign(LayoutElement<TPanel>(this, QStringLiteral("PanelBottomLeft")), ControlAlign::alLeft);
    m_panelBottomAlign->SetAlign(LayoutElement<TPanel>(this, QStringLiteral("PanelBottomRight")),
                                 ControlAlign::alRight);
    m_panelBottomAlign->SetAlign(LayoutElement<TPanel>(this, QStringLiteral("PanelBottomCenter")),
                                 ControlAlign::alClient);
    // The filter lets the window recompute the side panels each time the strip is resized.
    m_panelBottom->installEventFilter(this);
    // The read-out follows cursor moves (OnChange) and is also refreshed after every merged batch
    // of rows, since new rows can change the value under a cursor that has not moved.
    connect(Chart(0), &TLevelGraph::OnChange, this, &TFormGraphDSUS::LevelGraphDSUSChange);
    connect(this, &TFormGraphBase::RowsLoaded, this, &TFormGraphDSUS::LevelGraphDSUSChange);
    resize(882, 480);
}

void TFormGraphDSUS::LevelGraphDSUSChange()
{
    const TLevelGraph *chart = Chart(0);
    const double t = chart->GetCursorTime();
    // Series 0 is DSUS, the chart's only series. t is the chart's cursor time in the day-based
    // unit the chart uses.
    m_outFieldCursorVal->SetOutValue(chart->GetPoint(0, t));
    m_outFieldCurTime->SetCaption(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), t));
    m_outFieldCurTime->UpdateChanges();
}

// The read-out keeps its 630 pixels in the middle of the strip.
void TFormGraphDSUS::PanelBottomResize()
{
    // Example: an 882-pixel strip gives (882 - 630) / 2 = 126 for each side panel. With 883 pixels
    // the integer division still gives 126, and the centre panel docked alClient takes the odd
    // pixel.
    const int side = (m_panelBottom->width() - kReadOutWidth) / 2;
    for (const QString &name : {QStringLiteral("PanelBottomLeft"), QStringLiteral("PanelBottomRight")}) {
        auto *panel = LayoutElement<TPanel>(this, name);
        panel->resize(side, panel->height());
    }
    // Re-docks the three panels after the side widths changed, so the centre fills the space
    // between them.
    m_panelBottomAlign->Realign();
}

bool TFormGraphDSUS::eventFilter(QObject *watched, QEvent *event)
{
    // Only the strip's resize events are acted on. Every event still goes on to the base filter,
    // so none is swallowed here.
    if (watched == m_panelBottom && event->type() == QEvent::Resize)
        PanelBottomResize();
    return TFormGraphBase::eventFilter(watched, event);
}
