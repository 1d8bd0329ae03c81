// SPDX-License-Identifier: MIT
#include "plantmodel.h"

#include "plantmessages.h"

#include <algorithm>
#include <cmath>

namespace {
// Density the running circuit settles at with the dilution valve closed, and how much
// each per cent of valve opening lowers it; the fines of the coal thicken it a little.
constexpr double kDensityClosedValve = 1720;
// With set 1500 under load, the feed-forward valve is (1720 + 10 - 1500) / 4 = 57.5 %.
constexpr double kDensityPerValvePercent = 4;
constexpr double kLoadedThickening = 10;
// The circuit follows a first-order lag: each minute closes 35 % of the gap to the settled
// density.
constexpr double kDensityResponse = 0.35;   // share of the gap closed per minute
constexpr double kDensityGain = 0.1;        // % of valve per kg/m3 of error
// The reset term adds 0.03 % of valve per kg/m3 of error each minute while the valve is not at an
// end.
constexpr double kDensityReset = 0.03;

// НС level: settles at a base plus the water of the level valve plus the divider's share.
constexpr double kLevelBase = 10;
// With level set 50 and divider at its rest of 40, the level feed-forward is (50 - 10 - 0) / 0.8 =
// 50 %.
constexpr double kLevelPerValvePercent = 0.8;
constexpr double kLevelPerDividerPercent = 0.25;
constexpr double kDividerRest = 40;
constexpr double kLevelResponse = 0.25;
constexpr double kLevelGain = 0.8;
constexpr double kLevelReset = 0.15;

// Disturbances: a lump of magnetite or a slug of water, a surge into the НС collector.
constexpr double kMaxDensityDisturbance = 150;   // kg/m3
// Disturbances are clamped to these bounds; a kick can add to a disturbance that has not yet
// decayed.
constexpr double kMaxLevelDisturbance = 40;      // %

constexpr double kMaxFeed = 700;         // t/h
// An accepted density request sets the counter to 0. Step increments it before CheckAlarms, so the
// density alarm is checked again only from the fifth step on.
constexpr int kAlarmQuietMinutes = 5;    // after a density set change
// For example, with levelHigh 85 a high alarm clears below 82, and with levelLow 15 a low alarm
// clears above 18.
constexpr double kLevelHysteresis = 3;   // %
const char *const kHistoryAccount = "operator@localhost";

// One decimal, halves away from zero: 52.25 gives 52.3.
double Round1(double value)
{
    return std::round(value * 10) / 10;
}

// Drives a PI regulator one step: the feed-forward gives the valve position for the set
// value, the gain and the reset act on the error. The reset stops while the valve is at
// an end, so a long saturation does not wind it up.
double Regulate(double feedForward, double gain, double reset, double error, double *integral)
{
    // Anti-windup: the reset step is kept only when the output including it lies strictly inside
    // 0–100. For example, ff 57.5, gain 0.1, error +30 and integral 0 give 57.5 + 3 + 0.9 = 61.4,
    // so the integral becomes 0.9. At an end the integral stays and the output is clamped.
    const double unlimited = feedForward + gain * error + *integral + reset * error;
    if (unlimited > 0 && unlimited < 100)
        *integral += reset * error;
    return std::clamp(feedForward + gain * error + *integral, 0.0, 100.0);
}

// This is the valve at which the undisturbed circuit settles exactly at the set value; it can fall
// outside 0–100, e.g. set 1750 gives a negative position, which Regulate clamps.
double DensityFeedForward(double setValue, bool loaded)
{
    const double closed = kDensityClosedValve + (loaded ? kLoadedThickening : 0);
    return (closed - setValue) / kDensityPerValvePercent;
}

// This inverts the settled-level formula of MoveLevels, so the divider position shifts the valve
// the level regulator starts from.
double LevelFeedForward(double setValue, double divider)
{
    return (setValue - kLevelBase - kLevelPerDividerPercent * (divider - kDividerRest)) / kLevelPerValvePercent;
}

bool IsShiftChange(const QTime &time)
{
    // True only at 07:00 and 19:00 exactly, so each change acts on a single step.
    return time.minute() == 0 && (time.hour() == 7 || time.hour() == 19);
}
}

PlantModel::PlantModel(quint64 seed)
    : m_random(seed)
{
    // The first schedule change comes after 30 to 150 steps. The valves start where the regulators
    // want them for a loaded circuit, so the first minutes are not a jump.
    m_modeMinutesLeft = m_random.Between(30, 150);
    m_dilutionValve = DensityFeedForward(m_densitySet, true);
    m_levelValve = LevelFeedForward(m_levelSet, m_divider);
}

void PlantModel::SetLimits(const PlantLimits &limits)
{
    m_limits = limits;
}

void PlantModel::Restore(const PlantSample &sample)
{
    // Set values outside these plausible ranges are ignored, and the current ones are kept.
    // Measured values are clamped instead.
    if (sample.plsz >= 1000 && sample.plsz <= 2500)
        m_densitySet = sample.plsz;
    if (sample.urnsz > 0 && sample.urnsz < 100)
        m_levelSet = sample.urnsz;
    m_density = m_measuredDensity = std::clamp(sample.pls, 1000.0, 2500.0);
    m_level = m_measuredLevel = std::clamp(sample.urns, 0.0, 100.0);
    m_ksLevel = std::clamp(sample.urks, 0.0, 100.0);
    m_dilutionValve = std::clamp(sample.voda1, 0.0, 100.0);
    m_levelValve = std::clamp(sample.voda2, 0.0, 100.0);
    m_divider = std::clamp(sample.dsus, 0.0, 100.0);
    m_feed = std::clamp(sample.tnk1, 0.0, kMaxFeed);
    // Mode is rebuilt from rab and rn, as Measure writes them. An idle row is marked as starting
    // up, so when its 2–8 minutes run out the coal feed is switched on rather than a stop being
    // drawn.
    if (sample.rab <= 0) {
        m_mode = Mode::Stopped;
        m_modeMinutesLeft = m_random.Between(5, 30);
    } else if (sample.rn > 0) {
        m_mode = Mode::Loaded;
        m_modeMinutesLeft = m_random.Between(30, 150);
    } else {
        m_mode = Mode::Idle;
        m_modeMinutesLeft = m_random.Between(2, 8);
        m_startingUp = true;
    }
    // Bumpless continuation: the reset terms take the positions the valves stood at.
    m_densityIntegral = m_dilutionValve - DensityFeedForward(m_densitySet, m_mode == Mode::Loaded);
    m_levelIntegral = m_levelValve - LevelFeedForward(m_levelSet, m_divider);
    // A link loss on the very first step then repeats this restored row.
    m_lastSample = sample;
    m_hasLastSample = true;
}

// The requested values are stored even when rejected, so the next sample reports every request
// once. Bounds are inclusive. Only an accepted density request restarts the alarm quiet time.
void PlantModel::Apply(const SetPointRequest &request, const QDateTime &moment)
{
    if (request.plsz) {
        const double value = *request.plsz;
        m_requestedDensity = value;
        if (value >= m_limits.densitySetMin && value <= m_limits.densitySetMax) {
            m_densitySet = value;
            m_minutesSinceDensitySet = 0;
            Log(moment, PlantMessages::DensityRequestAccepted(value, request.userName));
        } else {
            Log(moment, PlantMessages::DensityRequestRejected(value, request.userName, m_limits.densitySetMin,
                                                              m_limits.densitySetMax));
        }
    }
    if (request.urnsz) {
        const double value = *request.urnsz;
        m_requestedLevel = value;
        if (value >= m_limits.levelSetMin && value <= m_limits.levelSetMax) {
            m_levelSet = value;
            Log(moment, PlantMessages::LevelRequestAccepted(value, request.userName));
        } else {
            Log(moment, PlantMessages::LevelRequestRejected(value, request.userName, m_limits.levelSetMin,
                                                            m_limits.levelSetMax));
        }
    }
}

PlantSample PlantModel::Step(const QDateTime &moment)
{
    // The schedule runs first so the mode of this minute drives the dynamics. An invented request
    // is applied before the regulators move, so it acts in the same minute.
    AdvanceSchedule(moment);
    if (m_operatorHistory)
        InventOperatorRequest(moment);
    const bool linkDown = AdvanceControllerLink(moment);
    MoveDensity();
    MoveLevels();
    MoveFeed();
    ++m_minutesSinceDensitySet;

    PlantSample sample = Measure(moment);
    // While the link is down, the held sample becomes the last sample, so every down minute
    // repeats the same row. No alarm is checked in those minutes, so no alarm transition is logged
    // until the link returns.
    if (linkDown && m_hasLastSample) {
        // Without the controller the server repeats the values it had; only its own
        // set values and the requests are current.
        PlantSample held = m_lastSample;
        held.recMoment = sample.recMoment;
        held.plsz = sample.plsz;
        held.urnsz = sample.urnsz;
        held.requestedPlsz = sample.requestedPlsz;
        held.requestedUrnsz = sample.requestedUrnsz;
        // A held row always reports g1t1 as zero.
        held.g1t1 = 0;
        sample = held;
    } else {
        CheckAlarms(moment);
    }
    m_lastSample = sample;
    m_hasLastSample = true;
    return sample;
}

void PlantModel::Log(const QDateTime &moment, const QString &text)
{
    m_events.append({moment, text});
}

QList<PlantEvent> PlantModel::TakeEvents()
{
    QList<PlantEvent> events;
    // The swap hands over the collected events and leaves the model's list empty for the next
    // batch.
    events.swap(m_events);
    return events;
}

void PlantModel::AdvanceSchedule(const QDateTime &moment)
{
    // A held mode overrides the whole schedule each minute: no shift, hand-over, timer or log
    // line.
    if (m_held) {
        m_mode = *m_held;
        return;
    }
    const QTime time = moment.time();
    // The first step draws a shift feed whatever the hour; later ones draw it only at 07:00 and
    // 19:00.
    if (!m_shiftKnown || IsShiftChange(time))
        StartShift(time);
    // A running circuit at a shift change goes idle for 2–5 minutes with the hand-over flag set.
    // When that runs out, the flag forces a stop of 15–35 minutes instead of feeding coal. A
    // stopped circuit keeps its stop.
    if (IsShiftChange(time) && m_mode != Mode::Stopped && !m_handOver) {
        // Hand-over: the coal runs out, then the hydrocyclone stands for a while.
        if (m_mode == Mode::Loaded)
            Log(moment, PlantMessages::FeedOff());
        m_mode = Mode::Idle;
        m_modeMinutesLeft = m_random.Between(2, 5);
        m_handOver = true;
        m_startingUp = false;
        return;
    }
    // The mode changes on the step that brings the counter to zero; a count of 3 set now changes
    // on the third following step.
    if (--m_modeMinutesLeft > 0)
        return;
    switch (m_mode) {
    case Mode::Stopped:
        Log(moment, PlantMessages::StartUp());
        m_mode = Mode::Idle;
        m_modeMinutesLeft = m_random.Between(4, 12);
        m_startingUp = true;
        break;
    case Mode::Idle:
        if (!m_handOver && (m_startingUp || m_random.Chance(0.65))) {
            Log(moment, PlantMessages::FeedOn());
            m_mode = Mode::Loaded;
            // A normal draw with mean 150 and deviation 50, clamped to 40–300 minutes, then
            // truncated.
            m_modeMinutesLeft = int(std::clamp(m_random.Normal(150, 50), 40.0, 300.0));
        } else {
            Log(moment, PlantMessages::Stop());
            m_mode = Mode::Stopped;
            m_modeMinutesLeft = m_handOver ? m_random.Between(15, 35) : m_random.Between(10, 45);
        }
        m_startingUp = false;
        m_handOver = false;
        break;
    case Mode::Loaded:
        Log(moment, PlantMessages::FeedOff());
        m_mode = Mode::Idle;
        m_modeMinutesLeft = m_random.Between(3, 12);
        break;
    }
}

void PlantModel::StartShift(const QTime &time)
{
    // The night shift (19:00 to 07:00) feeds somewhat less than the day shift.
    const bool night = time.hour() >= 19 || time.hour() < 7;
    // With nominalFeed 480, the night mean is 440 t/h; the drawn shift feed is clamped to 250–650.
    const double mean = m_limits.nominalFeed - (night ? 40 : 0);
    m_shiftFeed = std::clamp(m_random.Normal(mean, 35), 250.0, 650.0);
    m_shiftKnown = true;
}

void PlantModel::InventOperatorRequest(const QDateTime &moment)
{
    // On average one request per 600 running minutes. Stopped minutes never invent one.
    if (m_mode == Mode::Stopped || !m_random.Chance(1.0 / 600))
        return;
    SetPointRequest request;
    request.userName = QLatin1String(kHistoryAccount);
    if (m_random.Chance(0.8))
        request.plsz = std::clamp(std::round(m_random.Normal(1500, 25) / 5) * 5, 1440.0, 1560.0);
    else
        request.urnsz = std::clamp(std::round(m_random.Normal(50, 6)), 40.0, 62.0);
    Apply(request, moment);
}

bool PlantModel::AdvanceControllerLink(const QDateTime &moment)
{
    // The counter counts the down minutes. A loss of n minutes returns true on n steps and logs
    // the restore on the next step, which already returns false.
    if (m_linkLossMinutes > 0) {
        if (--m_linkLossMinutes > 0)
            return true;
        Log(moment, PlantMessages::ControllerLinkRestored());
        return false;
    }
    if (!m_random.Chance(1.0 / 2500))
        return false;
    m_linkLossMinutes = m_random.Between(1, 3);
    Log(moment, PlantMessages::ControllerLinkLost());
    return true;
}

void PlantModel::MoveDensity()
{
    const bool running = m_mode != Mode::Stopped;
    const bool loaded = m_mode == Mode::Loaded;
    // The disturbance decays by 5 % a minute. Kicks come only while the circuit runs, about once
    // in 420 minutes.
    m_densityDisturbance *= 0.95;
    if (running && m_random.Chance(1.0 / 420)) {
        m_densityDisturbance =
            std::clamp(m_densityDisturbance + m_random.Normal(0, 70), -kMaxDensityDisturbance, kMaxDensityDisturbance);
    }

    // The regulator acts on the last measurement, then the circuit answers; after a stop
    // the valve thus reopens where the regulator wants it before the density can run off.
    if (running) {
        // The error is measured minus set: a density above the set value opens the dilution valve
        // further, and more valve lowers the settled density.
        m_dilutionValve = Regulate(DensityFeedForward(m_densitySet, loaded), kDensityGain, kDensityReset,
                                   m_measuredDensity - m_densitySet, &m_densityIntegral);
        const double settled = kDensityClosedValve + (loaded ? kLoadedThickening : 0)
                               - kDensityPerValvePercent * m_dilutionValve + m_densityDisturbance;
        m_density += (settled - m_density) * kDensityResponse + m_random.Normal(0, 1.5);
    } else {
        // While stopped, the valve keeps 30 % of its opening each minute and the density only
        // drifts.
        m_dilutionValve *= 0.3;   // the valve closes while the circuit stands
        m_density += m_random.Normal(0, 0.3);
    }
    // The regulator and the alarms both act on this noisy measurement, not on the true density.
    m_measuredDensity = m_density + m_random.Normal(0, 2);

    // The divider sends more suspension to НС (and on to regeneration) when the density
    // runs low, and more still under load.
    if (running) {
        m_dividerWander = 0.98 * m_dividerWander + m_random.Normal(0, 0.8);
        // Example: set 1500, density 1480, loaded, wander 0 gives a target of 35 + 16 + 10 = 61 %.
        // The divider moves 30 % of the gap each minute.
        const double target = 35 + 0.8 * (m_densitySet - m_density) + (loaded ? 10 : 0) + m_dividerWander;
        m_divider = std::clamp(m_divider + (target - m_divider) * 0.3, 0.0, 100.0);
    }
}

void PlantModel::MoveLevels()
{
    const bool running = m_mode != Mode::Stopped;
    const bool loaded = m_mode == Mode::Loaded;
    m_levelDisturbance *= 0.93;
    if (running && m_random.Chance(1.0 / 500)) {
        m_levelDisturbance =
            std::clamp(m_levelDisturbance + m_random.Normal(0, 35), -kMaxLevelDisturbance, kMaxLevelDisturbance);
    }

    if (running) {
        // The error is set minus measured: a level below the set value opens the level water
        // valve.
        m_levelValve = Regulate(LevelFeedForward(m_levelSet, m_divider), kLevelGain, kLevelReset,
                                m_levelSet - m_measuredLevel, &m_levelIntegral);
        const double settled = kLevelBase + kLevelPerValvePercent * m_levelValve
                               + kLevelPerDividerPercent * (m_divider - kDividerRest) + m_levelDisturbance;
        m_level += (settled - m_level) * kLevelResponse + m_random.Normal(0, 0.5);
        m_ksWander = 0.97 * m_ksWander + m_random.Normal(0, 0.7);
        // The KS level falls as the divider sends more to НС, and falls a further 6 % under load.
        const double ksSettled = 68 - 0.35 * (m_divider - 35) - (loaded ? 6 : 0) + m_ksWander;
        m_ksLevel += (ksSettled - m_ksLevel) * 0.15 + m_random.Normal(0, 0.4);
    } else {
        // The suspension of the pipes drains back into the collectors.
        m_level += (std::min(m_levelSet + 8, 80.0) - m_level) * 0.05 + m_random.Normal(0, 0.2);
        m_ksLevel += (80 - m_ksLevel) * 0.05 + m_random.Normal(0, 0.2);
        m_levelValve *= 0.3;
    }
    m_level = std::clamp(m_level, 0.0, 100.0);
    m_ksLevel = std::clamp(m_ksLevel, 0.0, 100.0);
    m_measuredLevel = std::clamp(m_level + m_random.Normal(0, 0.4), 0.0, 100.0);
}

void PlantModel::MoveFeed()
{
    if (m_mode == Mode::Loaded) {
        m_feedWander = 0.97 * m_feedWander + m_random.Normal(0, 6);
        // The target follows the shift feed plus a slow wander, clamped to 150–650, and the feed
        // closes 40 % of the gap a minute.
        const double target = std::clamp(m_shiftFeed + m_feedWander, 150.0, 650.0);
        m_feed += (target - m_feed) * 0.4;
    } else {
        // Example: 480 becomes 96, then 19.2, then 3.84, which is cut to 0. So the third unloaded
        // minute reports no coal.
        m_feed *= 0.2;   // the belt runs empty within a minute or two
        if (m_feed < 10)
            m_feed = 0;
    }
}

void PlantModel::CheckAlarms(const QDateTime &moment)
{
    // The density alarm is judged only while running and after the quiet time. It keeps its state
    // through a stop. It is raised above the tolerance and cleared below three quarters of it,
    // which is 40 and 30 kg/m3 with the defaults.
    if (m_mode != Mode::Stopped && m_minutesSinceDensitySet >= kAlarmQuietMinutes) {
        const double deviation = std::abs(m_measuredDensity - m_densitySet);
        if (!m_densityAlarm && deviation > m_limits.densityTolerance) {
            m_densityAlarm = true;
            Log(moment, PlantMessages::DensityOutOfBand(m_measuredDensity));
        } else if (m_densityAlarm && deviation < 0.75 * m_limits.densityTolerance) {
            m_densityAlarm = false;
            Log(moment, PlantMessages::DensityBackInBand(m_measuredDensity));
        }
    }
    // Level alarms are checked in every mode. Both clear with the same back-in-band text.
    if (!m_levelHighAlarm && m_measuredLevel > m_limits.levelHigh) {
        m_levelHighAlarm = true;
        Log(moment, PlantMessages::LevelHigh(m_measuredLevel));
    } else if (m_levelHighAlarm && m_measuredLevel < m_limits.levelHigh - kLevelHysteresis) {
        m_levelHighAlarm = false;
        Log(moment, PlantMessages::LevelBackInBand(m_measuredLevel));
    }
    if (!m_levelLowAlarm && m_measuredLevel < m_limits.levelLow) {
        m_levelLowAlarm = true;
        Log(moment, PlantMessages::LevelLow(m_measuredLevel));
    } else if (m_levelLowAlarm && m_measuredLevel > m_limits.levelLow + kLevelHysteresis) {
        m_levelLowAlarm = false;
        Log(moment, PlantMessages::LevelBackInBand(m_measuredLevel));
    }
}

PlantSample PlantModel::Measure(const QDateTime &moment)
{
    PlantSample sample;
    sample.recMoment = moment;
    sample.pls = Round1(m_measuredDensity);
    sample.plsz = m_densitySet;
    sample.urns = Round1(m_measuredLevel);
    sample.urnsz = m_levelSet;
    // Only this reading adds its own noise at sampling time; the others were measured while
    // moving.
    sample.urks = Round1(std::clamp(m_ksLevel + m_random.Normal(0, 0.3), 0.0, 100.0));
    sample.voda1 = Round1(m_dilutionValve);
    sample.voda2 = Round1(m_levelValve);
    sample.dsus = Round1(m_divider);
    sample.rab = m_mode == Mode::Stopped ? 0 : 1;
    // The values written here are 1 for loaded, -1 for idle and 0 for stopped, which Restore reads
    // back: rn > 0 means loaded.
    sample.rn = m_mode == Mode::Loaded ? 1 : (m_mode == Mode::Idle ? -1 : 0);
    sample.requestedPlsz = m_requestedDensity;
    sample.requestedUrnsz = m_requestedLevel;
    // Each request appears in exactly one sample.
    m_requestedDensity.reset();
    m_requestedLevel.reset();
    const double feed = m_feed > 0 ? std::clamp(m_feed + m_random.Normal(0, 6), 0.0, kMaxFeed) : 0;
    sample.tnk1 = Round1(feed);
    // For example, 480 t/h gives about 80, with 2 % noise, and never below zero.
    sample.g1t1 = Round1(std::max(0.0, feed / 6 * (1 + m_random.Normal(0, 0.02))));
    // This stays 1 while the belt still carries coal after the feed is switched off.
    sample.bkk1 = m_mode == Mode::Loaded || m_feed > 0 ? 1 : 0;
    return sample;
}
