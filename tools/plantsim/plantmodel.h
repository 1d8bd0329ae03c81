// SPDX-License-Identifier: MIT
#pragma once

#include "plantevent.h"
#include "plantlimits.h"
#include "plantrandom.h"
#include "plantsample.h"
#include "setpointrequest.h"

#include <QList>

// The dense-medium circuit, advanced one minute at a time.
//
// The suspension density follows its set value through the dilution valve VODA1 (a PI
// regulator on a first-order circuit), the НС level follows its set value through the
// level valve VODA2, the flow divider DSUS and the КС level move with them, and the raw
// coal feed TNK1 follows a level of the shift with a slow wander. The hydrocyclone runs
// through start-up, running empty, running under load and stops a few times a shift, and
// stands for the hand-over at the shift changes (07:00 and 19:00). Random disturbances
// now and then push the density or the level out of band, and the link to the
// controller drops for a minute or two about every other day. Everything worth a line
// in the event log is collected and handed out by TakeEvents().
class PlantModel
{
public:
    enum class Mode { Stopped, Idle, Loaded };

    explicit PlantModel(quint64 seed);

    void SetLimits(const PlantLimits &limits);
    const PlantLimits &Limits() const { return m_limits; }
    // When on, the model also plays the operator, who changes a set value now and then;
    // used for history rows, never while real operators send requests.
    void SetOperatorHistory(bool enabled) { m_operatorHistory = enabled; }

    // Continues from a stored row: set values, positions, levels and the running state.
    void Restore(const PlantSample &sample);
    // Takes over one operator request (logging it, accepted or refused); the next row
    // carries the new set value and the requested one.
    void Apply(const SetPointRequest &request, const QDateTime &moment);
    // Advances one minute and returns the process row stamped with moment.
    PlantSample Step(const QDateTime &moment);

    // Adds a line of the server's own to the event log, in order with the model's lines.
    void Log(const QDateTime &moment, const QString &text);
    // The event log lines produced since the last call, oldest first.
    QList<PlantEvent> TakeEvents();

    // Keeps the hydrocyclone in `mode` from the next minute on, whatever the schedule says.
    void Hold(Mode mode) { m_held = mode; }
    Mode GetMode() const { return m_mode; }
    double DensitySet() const { return m_densitySet; }
    double LevelSet() const { return m_levelSet; }

private:
    void AdvanceSchedule(const QDateTime &moment);
    void StartShift(const QTime &time);
    void InventOperatorRequest(const QDateTime &moment);
    bool AdvanceControllerLink(const QDateTime &moment);
    void MoveDensity();
    void MoveLevels();
    void MoveFeed();
    void CheckAlarms(const QDateTime &moment);
    PlantSample Measure(const QDateTime &moment);

    PlantRandom m_random;
    PlantLimits m_limits;
    bool m_operatorHistory = false;
    QList<PlantEvent> m_events;

    Mode m_mode = Mode::Loaded;
    std::optional<Mode> m_held;
    int m_modeMinutesLeft = 0;
    bool m_startingUp = false;   // running empty after a start, loading comes next
    bool m_handOver = false;     // running empty before the hand-over stop
    bool m_shiftKnown = false;

    double m_densitySet = 1500;
    double m_levelSet = 50;
    std::optional<double> m_requestedDensity;
    std::optional<double> m_requestedLevel;
    int m_minutesSinceDensitySet = 1000;

    double m_density = 1500;   // true values inside the circuit
    double m_level = 50;
    double m_ksLevel = 60;
    double m_measuredDensity = 1500;
    double m_measuredLevel = 50;
    double m_dilutionValve = 55;
    double m_levelValve = 50;
    double m_divider = 40;
    double m_densityIntegral = 0;
    double m_levelIntegral = 0;
    double m_densityDisturbance = 0;
    double m_levelDisturbance = 0;
    double m_dividerWander = 0;
    double m_ksWander = 0;

    double m_shiftFeed = 450;
    double m_feedWander = 0;
    double m_feed = 0;

    bool m_densityAlarm = false;
    bool m_levelHighAlarm = false;
    bool m_levelLowAlarm = false;
    int m_linkLossMinutes = 0;
    PlantSample m_lastSample;
    bool m_hasLastSample = false;
};
