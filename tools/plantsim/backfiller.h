// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>

#include <optional>

class PlantModel;
class PlantWriter;

// Writes the history of the plant: one process row a minute with its event log, a day
// per transaction in multi-row inserts, so that a month takes seconds. Minutes that
// already have rows are skipped, so a second run only fills the gap up to now.
class Backfiller
{
public:
    Backfiller(PlantWriter *writer, PlantModel *model);

    // The rows of the `days` days whose last minute is `end`, after `newestStored`.
    // Returns false on a database failure (the days written before it stay written).
    bool Run(int days, const QDateTime &end, const std::optional<QDateTime> &newestStored, qint64 *written);

    // The first minute to write, or an invalid moment when nothing is missing.
    static QDateTime FirstMinute(int days, const QDateTime &end, const std::optional<QDateTime> &newestStored);

private:
    PlantWriter *m_writer;
    PlantModel *m_model;
};
