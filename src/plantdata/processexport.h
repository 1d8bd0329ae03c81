// SPDX-License-Identifier: MIT
#pragma once

#include "csvwriter.h"
#include "plantgateway.h"
#include "processcolumns.h"

#include <QDateTime>
#include <QList>

#include <atomic>
#include <functional>
#include <memory>

// The CSV export of the process rows between two moments (both inclusive): the moment
// and the chosen process values, one row a minute, fetched and written a week at a time
// on the gateway's export thread, so the window goes on and memory stays small however
// long the period. The file takes the place of an earlier one only when complete.
class ProcessExport
{
public:
    // Shared with the export thread: the rows written so far, and a request to stop
    // (the file is then not written).
    struct Progress
    {
        std::atomic<qint64> rows = 0;
        std::atomic<bool> cancel = false;
    };
    using DoneHandler = std::function<void(const StreamOutcome &outcome)>;

    // The moment column "Дата, время", then each value titled as `title` gives it.
    static QList<CsvColumn> Columns(const QList<ProcessValue> &values,
                                    const std::function<QString(const ProcessColumn &)> &title);
    // "PLS (Текущая плотность суспензии, кг/м3)": the field name and what it measures.
    static QString NamedTitle(const ProcessColumn &column);
    // "Текущая плотность суспензии, кг/м3".
    static QString CaptionTitle(const ProcessColumn &column);

    // Opens the file and starts the export; false, with the reason in `error`, when the
    // file cannot be opened (nothing started then). `done` runs on the receiver's
    // thread; its outcome's error says why a started export failed.
    static bool Start(PlantGateway &gateway, const QString &fileName, const QDateTime &from, const QDateTime &to,
                      const QList<CsvColumn> &columns, const std::shared_ptr<Progress> &progress, QObject *receiver,
                      DoneHandler done, QString *error);
};
