// SPDX-License-Identifier: MIT
#include "livereading.h"

#include "common/datetimedays.h"
#include "dbconnection.h"
#include "plantstatements.h"
#include "rowtable.h"

#include <cmath>

namespace {
// The first row's moment in the first column; the zero moment without a row or for a
// null, which makes the heartbeat's age huge.
QDateTime FirstMoment(const RowTable &rows, const QString &column)
{
    const int index = column.isEmpty() ? 0 : rows.ColumnIndex(column);
    if (rows.RowCount() == 0 || index < 0 || rows.IsNull(0, index))
        return ZeroDateTime();
    const QDateTime moment = rows.Moment(0, index);
    return moment.isValid() ? moment : ZeroDateTime();
}
}

LiveReading LiveReading::Read(DbConnection &connection)
{
    LiveReading reading;
    // The heartbeat and the newest moment go in one round trip; the row stamped with
    // that moment follows.
    QList<RowTable> first;
    connection.ReadAll({PlantStatements::Heartbeat(), PlantStatements::NewestMoment()}, &first, &reading.error);
    if (first.isEmpty())
        return reading;
    reading.heartbeatRead = true;
    reading.heartbeat = FirstMoment(first[0], ProcessColumns::kMoment);
    if (first.size() < 2)
        return reading;
    RowTable rows;
    if (!connection.Read(PlantStatements::NewestRow(FirstMoment(first[1], QString())), &rows, &reading.error))
        return reading;
    reading.newestRead = true;
    reading.hasRow = rows.RowCount() > 0;
    if (!reading.hasRow)
        return reading;
    for (const ProcessColumn &column : ProcessColumns::All()) {
        const int index = rows.ColumnIndex(column.name);
        const double value = index < 0 || rows.IsNull(0, index) ? 0.0 : rows.Number(0, index);
        reading.values[size_t(column.value)] = std::isfinite(value) ? value : 0.0;
    }
    return reading;
}
