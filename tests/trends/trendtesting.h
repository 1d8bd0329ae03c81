// SPDX-License-Identifier: MIT
#pragma once

// Helpers shared by the trend window tests.

#include "common/datetimedays.h"
#include "trendchart/levelgraph.h"
#include "trends/formgraphbase.h"
#include "trends/formgraphdsus.h"
#include "trends/formgraphhardparams.h"
#include "trends/formgraphsusplevel.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace TrendTesting {

// The program folder of a test: an empty temporary folder made current, so that the
// windows' config/ files and the chart pen file land there.
class ProgramFolder
{
public:
    ProgramFolder() { QDir::setCurrent(m_dir.path()); }
    ~ProgramFolder() { QDir::setCurrent(QDir::tempPath()); }
    QString FilePath(const QString &relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
};

// The three trend windows.
enum Kind { HardParams, SuspLevel, Dsus };

inline std::unique_ptr<TFormGraphBase> MakeWindow(Kind kind, PlantGateway &gateway)
{
    switch (kind) {
    case HardParams: return std::make_unique<TFormGraphHardParams>(gateway);
    case SuspLevel: return std::make_unique<TFormGraphSuspLevel>(gateway);
    case Dsus: return std::make_unique<TFormGraphDSUS>(gateway);
    }
    return {};
}

inline double Days(const QString &moment)
{
    return DateTimeToDays(QDateTime::fromString(moment, QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

inline TLevelGraph *Chart(const QWidget &window, const QString &name)
{
    auto *chart = window.findChild<TLevelGraph *>(name);
    if (!chart)
        qFatal("no chart %s", qPrintable(name));
    return chart;
}

// The slots first..last of one series, blank-separated: "-" for an empty slot, the value
// for a single one, "lo-hi" for a range.
inline QString SlotText(const TLevelGraph &chart, int series, int first, int last)
{
    QStringList texts;
    for (int slot = first; slot <= last; ++slot) {
        const TLevelPoint &point = chart.Slot(series, slot);
        if (!point.Present)
            texts << QStringLiteral("-");
        else if (point.HasRange)
            texts << QStringLiteral("%1-%2").arg(point.Lo).arg(point.Hi);
        else
            texts << QString::number(point.Lo);
    }
    return texts.join(QLatin1Char(' '));
}

// Waits until the window's load under way, if any, has ended.
inline bool LoadEnded(const TFormGraphBase &window)
{
    return QTest::qWaitFor([&window] { return !window.IsLoading(); }, 15000);
}

// Gives every chart of the window the interval of one shift day from 07:00, the cursor
// in its middle, as a reload would.
inline void SetDayInterval(const TFormGraphBase &window, const QString &day)
{
    const double start = Days(day + QStringLiteral(" 07:00:00"));
    for (TLevelGraph *chart : window.Charts()) {
        chart->SetXLabelStep(1.0 / 12);
        chart->SetNewIntervalAccepted(false);
        chart->SetNewStartTime(start);
        chart->SetNewStopTime(start + 1 - 1.0 / 86400);
        chart->SetNewCursorTime(start + 0.5);
        chart->SetNewIntervalAccepted(true);
        chart->CalcRegion();
    }
}

}   // namespace TrendTesting
