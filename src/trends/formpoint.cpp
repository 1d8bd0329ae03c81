// SPDX-License-Identifier: MIT
#include "formpoint.h"

#include "common/colorvalues.h"
#include "common/formatdatetime.h"
#include "common/linkbanner.h"
#include "elements/plant/outfield.h"
#include "formgraphbase.h"
#include "layoutelement.h"
#include "plantdata/livestate.h"
#include "trendchart/levelgraph.h"
#include "trendtime.h"

#include <QTimer>
#include <QToolButton>

namespace {
// Refresh period in milliseconds, so the fields are re-read ten times a second while the window
// shows.
constexpr int kTimerInterval = 100;

// The button is a direct child of the window, so ShowLink moves it along with the designed
// elements when the banner appears or goes.
QToolButton *StepButton(QWidget *window, const QString &name, Qt::ArrowType arrow, const QString &hint,
                        const QRect &place)
{
    auto *button = new QToolButton(window);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setToolTip(hint);
    button->setGeometry(place);
    return button;
}
}

// Each field's value is resolved once here to a chart and series pair through SeriesOf. A value
// that no chart of the owner draws ends the program at construction, not at the first tick.
TFormPoint::TFormPoint(TFormGraphBase *owner, const Spec &spec)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_owner(owner)
    , m_clientSize(spec.clientSize)
{
    setObjectName(spec.name);
    setWindowTitle(QStringLiteral("Текущая точка графика"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, ToQColor(ColorValues::clNavy));
    setPalette(navy);
    // The designed client size. ShowLink adds kBannerHeight to it while the banner shows.
    setFixedSize(spec.clientSize);

    // Must come before the field lookups, which find the layout's elements by name.
    LoadWindowLayout(this, spec.layoutFile);
    for (const Field &field : spec.fields) {
        int chart = 0;
        int series = 0;
        if (!owner->SeriesOf(field.value, &chart, &series))
            qFatal("%s shows %s, which no chart of its window draws", qPrintable(spec.name),
                   qPrintable(ProcessColumns::Name(field.value)));
        m_fields.append({LayoutElement<TOutField>(this, field.name), chart, series});
    }
    m_outFieldDateTime = LayoutElement<TOutField>(this, QStringLiteral("OutFieldDateTime"));
    connect(
        StepButton(this, QStringLiteral("ButGoLeft"), Qt::LeftArrow, QStringLiteral("На минуту назад"), spec.butGoLeft),
        &QToolButton::clicked, this, &TFormPoint::ButGoLeftClick);
    connect(StepButton(this, QStringLiteral("ButGoRight"), Qt::RightArrow, QStringLiteral("На минуту вперед"),
                       spec.butGoRight),
            &QToolButton::clicked, this, &TFormPoint::ButGoRightClick);

    m_linkBanner = new TLinkBanner(this, kBannerHeight, 12);
    m_linkBanner->setGeometry(0, 0, spec.clientSize.width(), kBannerHeight);

    // Only showEvent starts the timer and only hideEvent stops it.
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setObjectName(QStringLiteral("Timer1"));
    m_refreshTimer->setInterval(kTimerInterval);
    connect(m_refreshTimer, &QTimer::timeout, this, &TFormPoint::Timer1Timer);
}

void TFormPoint::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_refreshTimer->start();
}

// A hidden point window has nothing to follow.
void TFormPoint::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_refreshTimer->stop();
}

void TFormPoint::Timer1Timer()
{
    // Nothing is read until the main window has named its active view. Hiding when the owner is no
    // longer that view also stops the timer through hideEvent.
    if (!isVisible() || !m_owner->ActiveViewKnown())
        return;
    if (!m_owner->IsActiveView()) {
        hide();
        return;
    }
    ShowLink();
    // Every field is read at the first chart's cursor time, including fields whose series lie on
    // other charts.
    const QList<TLevelGraph *> &charts = m_owner->Charts();
    const double t = charts.first()->GetCursorTime();
    for (const Shown &shown : std::as_const(m_fields)) {
        const TLevelGraph *chart = charts.at(shown.chart);
        shown.field->SetOutValue(chart->GetPoint(shown.series, t));
        // The field takes its curve's pen, so its frame matches the curve's colour and width.
        shown.field->SetPen(chart->GetGraphPen(shown.series));
    }
    const QString moment = FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), t);
    m_outFieldDateTime->SetCaption(moment);
    m_outFieldDateTime->SetOutFormat(moment);
}

void TFormPoint::ButGoLeftClick()
{
    StepCursors(-1);
}

void TFormPoint::ButGoRightClick()
{
    StepCursors(1);
}

// The charts take the new cursor directly (no OnChange); the fields follow at the
// next tick.
void TFormPoint::StepCursors(int direction)
{
    const QList<TLevelGraph *> &charts = m_owner->Charts();
    const TLevelGraph *lead = charts.first();
    // The step is done in whole milliseconds. Example: with a one-minute data step, direction 1
    // gives the cursor plus 60 000 ms. Only the bound in the direction of travel is checked, and
    // landing exactly on the start or stop is allowed.
    const qint64 t = DaysToMs(lead->GetCursorTime()) + direction * DaysToMs(lead->GetDataStep());
    if ((direction < 0 && t < DaysToMs(lead->GetStartTime())) || (direction > 0 && t > DaysToMs(lead->GetStopTime())))
        return;
    for (TLevelGraph *chart : charts)
        chart->SetCursorTime(MsToDays(t));
}

// In the order of the Spec's fields.
QList<TOutField *> TFormPoint::ValueFields() const
{
    QList<TOutField *> fields;
    for (const Shown &shown : m_fields)
        fields.append(shown.field);
    return fields;
}

// The banner takes a strip above the designed window, which moves down by its height
// while it shows.
void TFormPoint::ShowLink()
{
    const LiveState *live = m_owner->Live();
    const LinkNotice notice = live ? live->Notice() : LinkNotice();
    const bool shown = notice.level != LinkNotice::Level::None;
    // Children are moved only when the wanted banner state differs from the banner's present
    // visibility. Example: a notice appearing moves every other child down 40 pixels and makes the
    // window 40 pixels taller.
    if (shown != !m_linkBanner->isHidden()) {
        const int shift = shown ? kBannerHeight : -kBannerHeight;
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child != m_linkBanner)
                child->move(child->pos() + QPoint(0, shift));
        }
        setFixedSize(m_clientSize + QSize(0, shown ? kBannerHeight : 0));
    }
    m_linkBanner->SetNotice(notice);
    // Fields are marked not live only when a live state exists and reports the link lost. A
    // late-data notice alone leaves them live.
    const bool lost = live && live->LinkState() == LiveState::Link::Lost;
    for (const Shown &field : std::as_const(m_fields))
        field.field->SetLive(!lost);
}
