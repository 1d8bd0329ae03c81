// SPDX-License-Identifier: MIT
#include "backfiller.h"

#include "plantmodel.h"
#include "plantwriter.h"
#include "simclock.h"

namespace {
constexpr int kMinutesPerDay = 1440;
}

Backfiller::Backfiller(PlantWriter *writer, PlantModel *model)
    : m_writer(writer)
    , m_model(model)
{
}

// The window is the `days` * 1440 minutes ending at `end`, inclusive. For example, days = 1 and
// end 12:00 gives first = end minus 1439 minutes, which is 12:01 on the previous day. A stored row
// inside the window moves the start to the minute after its floored time, so 11:30:20 gives 11:31.
// A stored row at or past `end` makes first > end, which returns an invalid moment.
QDateTime Backfiller::FirstMinute(int days, const QDateTime &end, const std::optional<QDateTime> &newestStored)
{
    if (days <= 0)
        return QDateTime();
    QDateTime first = end.addSecs(-60 * (qint64(days) * kMinutesPerDay - 1));
    if (newestStored && *newestStored >= first)
        first = SimClock::FloorToMinute(*newestStored).addSecs(60);
    return first <= end ? first : QDateTime();
}

bool Backfiller::Run(int days, const QDateTime &end, const std::optional<QDateTime> &newestStored, qint64 *written)
{
    *written = 0;
    QDateTime moment = FirstMinute(days, end, newestStored);
    if (!moment.isValid())
        return true;
    // Switched on only for the run, so that Step also invents operator requests. It is switched
    // off again even when a batch fails.
    m_model->SetOperatorHistory(true);
    bool ok = true;
    while (ok && moment <= end) {
        QList<PlantSample> samples;
        samples.reserve(kMinutesPerDay);
        // Each batch is at most 1440 consecutive minutes counted from the first minute, not a
        // calendar day. The last batch stops at `end`.
        for (int i = 0; i < kMinutesPerDay && moment <= end; ++i) {
            samples.append(m_model->Step(moment));
            moment = moment.addSecs(60);
        }
        // A failed day is rolled back whole, its log lines with it.
        const QList<PlantEvent> events = m_model->TakeEvents();
        // Taking the model's events after each batch puts exactly that batch's log lines into the
        // same transaction as its rows. A false result ends the loop, and batches committed
        // earlier stay counted in `written`.
        ok =
            m_writer->Begin() && m_writer->WriteSamples(samples) && m_writer->WriteEvents(events) && m_writer->Commit();
        if (ok)
            *written += samples.size();
        else
            m_writer->Rollback();
    }
    m_model->SetOperatorHistory(false);
    return ok;
}
