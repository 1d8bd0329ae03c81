// SPDX-License-Identifier: MIT
#include "formmnemo.h"

#include "common/colorvalues.h"
#include "common/linkbanner.h"
#include "common/normalrandom.h"
#include "common/programstate.h"
#include "elements/core/layoutloader.h"
#include "elements/plant/anitrans.h"
#include "elements/plant/columnmixer.h"
#include "elements/plant/ebm.h"
#include "elements/plant/flake.h"
#include "elements/plant/gflake.h"
#include "elements/plant/outfield.h"
#include "elements/plant/pump.h"
#include "elements/plant/watermeo.h"
#include "plantdata/livestate.h"
#include "trendchart/elementclasses.h"

#include <QDir>
#include <QTimer>

namespace {
const QString kLayout = QStringLiteral(":/layouts/FormMnemo.json");

// Suspension level in the mixer while the plant runs, and the regulating tank's level
// with its ripple.
constexpr double kMixerLevel = 80;
constexpr double kTankLevel = 70;
constexpr double kTankRipple = 1.2;

// One step down of an animation phase, wrapping from below 0 to the top.
double StepDown(double value, double top)
{
    // Example with top 100: 2 steps to 1, 1 to 0, and 0 to 100, because 0 - 1 is below 0; so 0 is
    // shown for one step before the wrap.
    return value - 1 < 0 ? top : value - 1;
}
}

TFormMnemo::TFormMnemo(const LiveState &live, QWidget *parent)
    : QWidget(parent)
    , m_live(live)
    , m_appearanceFile(QDir::current().absoluteFilePath(QStringLiteral("config/FormMnemo.INI")))
    , m_tickTimer(new QTimer(this))
    // Coal heap size on the conveyor for the feed in t/h.
    , m_coalSize({{0, 0}, {2, 6}, {100, 15}, {101, 15}}, true)
{
    setObjectName(QStringLiteral("FormMnemo"));
    QPalette black = palette();
    black.setColor(QPalette::Window, ToQColor(ColorValues::clBlack));
    setPalette(black);
    setAutoFillBackground(true);
    resize(kDesignWidth, kDesignHeight);
    // Relative to the current directory, as the appearance file's path is; the folder must exist
    // before that file can be written in it.
    QDir().mkpath(QStringLiteral("config"));

    // The order matters: the elements must exist before they are bound by name, the groups are
    // collected from the loaded children, and the looks come last because they rebind the
    // set-point fields that BindElements found.
    LoadLayout();
    BindElements();
    m_groups = ElementGroups(*this);
    ApplyAppearance();
    // Across the title row, above every element.
    m_linkBanner = new TLinkBanner(this, 40, 21);
    m_linkBanner->setGeometry(0, 0, kDesignWidth, 40);
    // Shown at once, so the value fields show the dash before the first tick.
    ShowLink();

    m_tickTimer->setObjectName(QStringLiteral("Timer1"));
    m_tickTimer->setInterval(kTickInterval);
    connect(m_tickTimer, &QTimer::timeout, this, &TFormMnemo::Timer1Timer);
    // The timer starts running; RestOrAnimate stops it on the first tick that has nothing to
    // animate.
    m_tickTimer->start();
}

void TFormMnemo::LoadLayout()
{
    RegisterAllElementClasses();
    LayoutLoader loader;
    // Without its layout the diagram cannot run, so a failed load ends the program with the
    // loader's message.
    if (!loader.Load(kLayout, this))
        qFatal("%s", qPrintable(loader.ErrorString()));
}

template <class T>
T *TFormMnemo::Bound(const char *name) const
{
    // findChild also returns null for a child of another type. Each bound element is required,
    // which lets later code use the members without checking them.
    T *element = Element<T>(QString::fromLatin1(name));
    if (!element)
        qFatal("The diagram layout has no %s named %s", T::staticMetaObject.className(), name);
    return element;
}

void TFormMnemo::BindElements()
{
    m_outFieldPLS = Bound<TOutField>("OutField_PLS");
    m_outFieldPLSZ = Bound<TOutField>("OutField_PLSZ");
    m_outFieldKSLevel = Bound<TOutField>("OutField_KS_level");
    m_outFieldNSLevel = Bound<TOutField>("OutField_NS_level");
    m_outFieldNSZLevel = Bound<TOutField>("OutField_NSZ_level");
    m_outFieldVODA1 = Bound<TOutField>("OutField_VODA1");
    m_outFieldVODA2 = Bound<TOutField>("OutField_VODA2");
    m_outFieldDSUS = Bound<TOutField>("OutField_DSUS");
    m_outFieldDSUSFlip = Bound<TOutField>("OutField_DSUS_FLIP");
    m_outFieldTNK = Bound<TOutField>("OutField_TNK");
    m_flakeKS = Bound<TFlake>("Flake_KS");
    m_flakeNS = Bound<TFlake>("Flake_NS");
    m_waterMEOVODA1 = Bound<TWaterMEO>("WaterMEO_VODA1");
    m_waterMEOVODA2 = Bound<TWaterMEO>("WaterMEO_VODA2");
    m_waterMEODSUS = Bound<TWaterMEO>("WaterMEO_DSUS");
    m_conveyor = Bound<TAniTrans>("AniTrans1");
    m_separator = Bound<TEBM>("EBM1");
    m_mixer = Bound<TColumnMixer>("ColumnMixer1");
    m_gFlakeREG = Bound<TGFlake>("GFlake_REG");
    m_pumpKS = Bound<TPump>("PumpKS");
    m_pumpNS = Bound<TPump>("PumpNS");
    // The fields that ShowLink switches between a number and the dash; flakes and other elements
    // are not in this list.
    m_valueFields = {m_outFieldPLS,    m_outFieldPLSZ,   m_outFieldKSLevel, m_outFieldNSLevel,  m_outFieldNSZLevel,
                     m_outFieldVODA1,  m_outFieldVODA2,  m_outFieldDSUS,    m_outFieldDSUSFlip, m_outFieldTNK};
}

void TFormMnemo::BindSetPointFields()
{
    // Only the two set-point fields are clickable, and the hand cursor marks them.
    m_outFieldPLSZ->SetOnClick([this](TElement *) { OutField_PLSZClick(); }, this);
    m_outFieldPLSZ->SetCursor(Qt::PointingHandCursor);
    m_outFieldNSZLevel->SetOnClick([this](TElement *) { OutField_NSZ_levelClick(); }, this);
    m_outFieldNSZLevel->SetCursor(Qt::PointingHandCursor);
}

void TFormMnemo::SetEditBinding(DiagramAppearance::EditBinding binding)
{
    m_editBinding = std::move(binding);
}

void TFormMnemo::ApplyAppearance()
{
    DiagramAppearance::ApplyAppearance(this, m_appearanceFile, m_editBinding);
    // Out of the edit mode the set-point fields are buttons again, whatever the edit
    // binding did to their clicks while the mode was on.
    if (!Program().colorConfigMode)
        BindSetPointFields();
}

void TFormMnemo::OutField_PLSZClick()
{
    emit SetPointDensityRequested();
}

void TFormMnemo::OutField_NSZ_levelClick()
{
    emit SetPointLevelRequested();
}

void TFormMnemo::Timer1Timer()
{
    // Judged once and passed on, so the values read and the running state agree on the link.
    const bool linkLost = m_live.LinkState() == LiveState::Link::Lost;
    const Values values = ReadValues(linkLost);
    // With the link lost, ReadValues gives zeros, so RAB is 0; the explicit check keeps the state
    // standing in any case.
    m_running = values.RAB > 0 && !linkLost;
    // While m_feeder.Count() is below 1, the colours are given on every tick; once it is 1 or
    // more, only a change of the running state recolours.
    RecolourGroups(m_feeder.Count() < 1);
    ShowValues(values);
    ShowLevels(values);
    ShowLink();
    const bool machinesRun = m_live.IsLastDataOpen() && values.BKK1 > 0;
    if (machinesRun)
        RunMachines(values);
    // A banner counts the age of the last heartbeat: it keeps ticking while it shows.
    RestOrAnimate(machinesRun || values.RAB > 0 || m_linkBanner->Notice().level != LinkNotice::Level::None);
    // TMnemoView renders its scaled picture on this signal, so it comes after every value has been
    // written.
    emit Ticked();
}

// The banner, and the value fields marked as no measurement while no live value is
// read: the link lost or not judged yet, or no process row.
void TFormMnemo::ShowLink()
{
    m_linkBanner->SetNotice(m_live.Notice());
    const LiveState::Link link = m_live.LinkState();
    // Late still counts as live: its values stay shown under the yellow banner.
    const bool live = m_live.HasLastRow() && (link == LiveState::Link::Good || link == LiveState::Link::Late);
    for (TOutField *field : std::as_const(m_valueFields))
        field->SetLive(live);
}

void TFormMnemo::LiveStateChanged()
{
    // A running timer ticks by itself; an extra tick here would step the animations twice.
    if (m_resting)
        Timer1Timer();
}

void TFormMnemo::SetInFront(bool inFront)
{
    m_inFront = inFront;
    // Coming to the front, a resting diagram ticks once, and that tick's RestOrAnimate restarts
    // the timer if there is something to animate.
    if (m_inFront)
        LiveStateChanged();
}

// Timer1 rests while the tick has nothing to animate on the screen and runs again once
// it has; a timer stopped from outside (the tests tick by hand) stays stopped.
void TFormMnemo::RestOrAnimate(bool animating)
{
    // m_resting is set only when this code stops an active timer. A timer stopped elsewhere leaves
    // it false, so neither this branch nor LiveStateChanged restarts it.
    if (animating && m_inFront) {
        if (m_resting)
            m_tickTimer->start();
        m_resting = false;
    } else if (m_tickTimer->isActive()) {
        m_tickTimer->stop();
        m_resting = true;
    }
}

TFormMnemo::Values TFormMnemo::ReadValues(bool linkLost) const
{
    Values values;
    if (!m_live.IsLastDataOpen() || linkLost)
        return values;   // stale or no data: zeros
    values.URKS = m_live.Value(ProcessValue::URKS);
    values.URNS = m_live.Value(ProcessValue::URNS);
    values.URNSZ = m_live.Value(ProcessValue::URNSZ);
    values.PLS = m_live.Value(ProcessValue::PLS);
    values.PLSZ = m_live.Value(ProcessValue::PLSZ);
    values.VODA1 = m_live.Value(ProcessValue::VODA1);
    values.VODA2 = m_live.Value(ProcessValue::VODA2);
    values.DSUS = m_live.Value(ProcessValue::DSUS);
    values.RAB = m_live.Value(ProcessValue::RAB);
    values.RN = m_live.Value(ProcessValue::RN);
    values.TNK1 = m_live.Value(ProcessValue::TNK1);
    // Truncated to an int, so a reading of 0.7 counts as 0 and the machines stand.
    values.BKK1 = int(m_live.Value(ProcessValue::BKK1));
    return values;
}

void TFormMnemo::ShowValues(const Values &values)
{
    m_outFieldTNK->SetOutValue(values.TNK1);
    m_outFieldKSLevel->SetOutValue(values.URKS);
    m_flakeKS->SetWaterLevel(values.URKS);
    m_outFieldNSLevel->SetOutValue(values.URNS);
    m_flakeNS->SetWaterLevel(values.URNS);
    m_outFieldNSZLevel->SetOutValue(values.URNSZ);
    m_outFieldPLS->SetOutValue(values.PLS);
    m_outFieldPLSZ->SetOutValue(values.PLSZ);
    m_outFieldVODA1->SetOutValue(values.VODA1);
    // The position is the complement of the value: VODA1 of 30 sets position 70.
    m_waterMEOVODA1->SetPosition(100 - values.VODA1);
    m_outFieldVODA2->SetOutValue(values.VODA2);
    m_waterMEOVODA2->SetPosition(100 - values.VODA2);
    m_waterMEODSUS->SetPosition(100 - values.DSUS);
    m_outFieldDSUS->SetOutValue(values.DSUS);
    // The flipped field shows the complement, so DSUS 35 reads 65.
    m_outFieldDSUSFlip->SetOutValue(100 - values.DSUS);
}

void TFormMnemo::ShowLevels(const Values &values)
{
    const bool working = values.RAB > 0;
    m_mixer->SetWaterLevel(working ? kMixerLevel : 0);
    // A new random level around kTankLevel is drawn on each tick, which is why a working
    // hydrocyclone alone keeps Timer1 animating.
    m_gFlakeREG->SetWaterLevel(working ? RandG(kTankLevel, kTankRipple) : 0);
}

void TFormMnemo::RunMachines(const Values &values)
{
    // The conveyor position counts down from 100 to 0 and wraps, and the blade angle does the same
    // from 359.
    m_conveyor->SetPosition(StepDown(m_conveyor->GetPosition(), 100));
    m_conveyor->SetShowCoal(values.RN > 0);
    // Example: TNK1 of 51 lies between the points (2, 6) and (100, 15), so the heap is 6 + 49 * 9
    // / 98 = 10.5. Above 101 the flat end gives 15, and a negative feed extrapolates below 0 and
    // reads 0.
    m_conveyor->SetRk(m_coalSize.Value(values.TNK1));
    m_separator->SetBladeAngle(int(StepDown(m_separator->GetBladeAngle(), 359)));
    m_mixer->NextStep();
    // The mixer repaints where its lumps moved; the vessel stays as it was drawn.
    if (values.RN > 0)
        m_feeder.LoadedTick(*m_mixer);
}

void TFormMnemo::RecolourGroups(bool force)
{
    if (!force && m_running == m_appliedRunning)
        return;
    m_appliedRunning = m_running;
    const ElementGroups::ColorSet &set = m_running ? Program().colors.OnColors : Program().colors.OffColors;
    // The groups come first, then the bound parts that the tag groups do not reach: vessel water,
    // the separator's rotor and stator, and the pump bodies.
    m_groups.Apply(set);
    const int condition = set[ElementGroups::Condition];
    const int nonCondition = set[ElementGroups::NonCondition];
    m_gFlakeREG->GetWaterBrush()->SetColor(condition);
    m_mixer->GetWaterBrush()->SetColor(condition);
    m_separator->GetRotorBrush()->SetColor(set[ElementGroups::EBM_rotor]);
    m_separator->GetStatorBrush()->SetColor(set[ElementGroups::EBM_stator]);
    m_waterMEODSUS->GetWaterBrush()->SetColor(condition);
    // This one element takes two colours: its water is conditioned and its body non-conditioned.
    m_waterMEODSUS->GetBrush()->SetColor(nonCondition);
    m_pumpKS->GetBrush()->SetColor(condition);
    m_pumpNS->GetBrush()->SetColor(nonCondition);
}
