// SPDX-License-Identifier: MIT
#pragma once

#include "plantdata/processcolumns.h"

#include <QList>

#include <functional>

class RowTable;

// A series of a trend window fed by a column of the process rows.
struct SeriesFeed
{
    int chart;
    int series;
    ProcessValue column;
};

// Receives one sample: the value of a feed's column at a moment (days since 1899-12-30).
using SampleSink = std::function<void(const SeriesFeed &feed, double moment, double value)>;

struct MergeResult
{
    bool ok = false;   // false when the rows lack a column of the feeds
    int rows = 0;
    double lastMerged = 0;   // the moment of the last sample handed on
};

// Hands the values of process rows, oldest first, to the charts' series. Each row's
// values are laid down every ten seconds from the previous row's last sample time up
// to just before its own time, so consecutive one-minute rows join into a continuous
// curve and the slot where a value changes holds both values; after a silence of more
// than five minutes, and for the first row of the batch, a row is merged at its own
// time only, which leaves a gap. A null value reads as 0.
MergeResult MergeTrendRows(const RowTable &rows, const QList<SeriesFeed> &feeds, const SampleSink &sink);
