// SPDX-License-Identifier: MIT
#pragma once

#include "appearance/diagramappearance.h"
#include "elementgroups.h"
#include "lookuptable.h"
#include "rockballfeeder.h"

#include <QWidget>

class LiveState;
class QTimer;
class TLinkBanner;
class TAniTrans;
class TColumnMixer;
class TEBM;
class TFlake;
class TGFlake;
class TOutField;
class TPump;
class TWaterMEO;

// The live diagram of the heavy-media circuit: the pipes, vessels, machines, value
// fields and captions of the layout "FormMnemo.json" on a black 1278 x 926 surface. Its
// tick takes the newest process row that the main window keeps, writes the values into
// the value fields, collectors and actuators, runs the conveyor, the magnetic
// separator and the mixer while the plant works, and gives the element groups the
// running or the standing colour set when the hydrocyclone starts or stops. A click on
// the set density field or the set НС level field asks for a new set point.
// While the link to the control server is late a yellow banner across the top says so;
// while it is lost a red one says so with the time of the last heartbeat, and every
// value field shows a grey dash instead of a number (so they do before the first
// heartbeat has been read, and without a process row).
//
// The tick runs ten times a second (Timer1) while it has something to animate on the
// screen: the machines while the conveyor runs, the regulating tank's ripple while
// the hydrocyclone works, and only while the diagram is in front. Otherwise Timer1
// rests, and each change of the live state runs one tick, so that values, levels and
// colours follow every refresh at once.
class TFormMnemo : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDesignWidth = 1278;
    static constexpr int kDesignHeight = 926;
    static constexpr int kTickInterval = 100;

    // Builds the elements, creates the folder "config" and loads the saved looks; the
    // program folder is the current directory.
    explicit TFormMnemo(const LiveState &live, QWidget *parent = nullptr);

    QString AppearanceFile() const { return m_appearanceFile; }
    QTimer *Timer1() const { return m_tickTimer; }
    bool Running() const { return m_running; }
    TLinkBanner *LinkBanner() const { return m_linkBanner; }
    // The value fields that show process values.
    const QList<TOutField *> &ValueFields() const { return m_valueFields; }
    qint64 StepCounter() const { return m_feeder.Count(); }
    // The element of the layout with that Name, or nullptr.
    template <class T>
    T *Element(const QString &name) const
    {
        return findChild<T *>(name);
    }

    // Gives the groups the colour set of the current running state: OnColors while the
    // hydrocyclone runs, OffColors while it stands. Unless forced, only when the
    // running state changed since the colours were last given.
    void RecolourGroups(bool force);

    // Loads the saved looks of pipes, value fields and captions, binding them to the
    // appearance editors through the edit binding when one is set. Run at
    // construction and after every switch of the appearance edit mode.
    void ApplyAppearance();
    void SetEditBinding(DiagramAppearance::EditBinding binding);

signals:
    void SetPointDensityRequested();
    void SetPointLevelRequested();
    // A tick of Timer1 has shown the values.
    void Ticked();

public slots:
    void Timer1Timer();
    // The live state was refreshed or judged anew: a resting diagram ticks once.
    void LiveStateChanged();
    // Whether the diagram is the view in front; behind another view it does not animate.
    void SetInFront(bool inFront);
    void OutField_PLSZClick();
    void OutField_NSZ_levelClick();

private:
    // The values of one process row that the diagram shows.
    struct Values
    {
        double URKS = 0, URNS = 0, URNSZ = 0, PLS = 0, PLSZ = 0, VODA1 = 0, VODA2 = 0;
        double DSUS = 0, RAB = 0, RN = 0, TNK1 = 0;
        int BKK1 = 0;
    };

    void LoadLayout();
    void BindElements();
    void BindSetPointFields();
    Values ReadValues(bool linkLost) const;
    void ShowValues(const Values &values);
    void ShowLevels(const Values &values);
    void RunMachines(const Values &values);
    void ShowLink();
    void RestOrAnimate(bool animating);
    template <class T>
    T *Bound(const char *name) const;

    const LiveState &m_live;
    QString m_appearanceFile;
    DiagramAppearance::EditBinding m_editBinding;
    QTimer *m_tickTimer;
    bool m_resting = false;   // Timer1 stopped for want of animation, restarted by a change
    bool m_inFront = true;
    ElementGroups m_groups;
    LookupTable m_coalSize;
    RockBallFeeder m_feeder;
    bool m_running = false;
    bool m_appliedRunning = false;

    TOutField *m_outFieldPLS = nullptr;
    TOutField *m_outFieldPLSZ = nullptr;
    TOutField *m_outFieldKSLevel = nullptr;
    TOutField *m_outFieldNSLevel = nullptr;
    TOutField *m_outFieldNSZLevel = nullptr;
    TOutField *m_outFieldVODA1 = nullptr;
    TOutField *m_outFieldVODA2 = nullptr;
    TOutField *m_outFieldDSUS = nullptr;
    TOutField *m_outFieldDSUSFlip = nullptr;
    TOutField *m_outFieldTNK = nullptr;
    TFlake *m_flakeKS = nullptr;
    TFlake *m_flakeNS = nullptr;
    TWaterMEO *m_waterMEOVODA1 = nullptr;
    TWaterMEO *m_waterMEOVODA2 = nullptr;
    TWaterMEO *m_waterMEODSUS = nullptr;
    TAniTrans *m_conveyor = nullptr;
    TEBM *m_separator = nullptr;
    TColumnMixer *m_mixer = nullptr;
    TGFlake *m_gFlakeREG = nullptr;
    TPump *m_pumpKS = nullptr;
    TPump *m_pumpNS = nullptr;
    QList<TOutField *> m_valueFields;
    TLinkBanner *m_linkBanner = nullptr;
};
