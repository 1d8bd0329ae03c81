// SPDX-License-Identifier: MIT
#include "trendrowmerge.h"

#include "plantdata/rowtable.h"
#include "trendtime.h"

#include <vector>

namespace {
constexpr qint64 kFillStepMs = 10 * 1000;   // samples laid down between two rows
constexpr qint64 kGapMs = 5 * 60 * 1000;    // a longer silence breaks the curve
}

MergeResult MergeTrendRows(const RowTable &rows, const QList<SeriesFeed> &feeds, const SampleSink &sink)
{
    MergeResult result;
    // If any feed column or the moment column is missing, the function returns with ok false
    // before any sample is handed on. The check runs once per feed.
    const int momentColumn = rows.ColumnIndex(ProcessColumns::kMoment);
    std::vector<int> columns;
    for (const SeriesFeed &feed : feeds) {
        columns.push_back(rows.ColumnIndex(ProcessColumns::Name(feed.column)));
        if (columns.back() < 0 || momentColumn < 0)
            return result;
    }
    result.ok = true;
    std::vector<double> values(feeds.size());
    qint64 previous = 0;
    for (int row = 0; row < rows.RowCount(); ++row) {
        const qint64 moment = DaysToMs(rows.Days(row, momentColumn));
        qint64 sample = moment;
        // Example: with the last sample at 10:00:00, a row at 10:01:00 gives samples at 10:00:00,
        // 10:00:10 and so on up to 10:00:50, all with this row's values. A following row at
        // 10:07:00 is more than five minutes on and gets one sample at its own time.
        if (row > 0 && moment - previous <= kGapMs)
            sample = previous;
        for (size_t f = 0; f < columns.size(); ++f)
            values[f] = rows.Number(row, columns[f]);
        // The do-while gives every row at least one sample, also when its moment equals or
        // precedes the previous sample.
        do {
            result.lastMerged = MsToDays(sample);
            for (qsizetype f = 0; f < feeds.size(); ++f)
                sink(feeds.at(f), result.lastMerged, values[size_t(f)]);
            previous = sample;
            sample += kFillStepMs;
        } while (sample < moment);
        ++result.rows;
    }
    return result;
}
