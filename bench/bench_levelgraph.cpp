// SPDX-License-Identifier: MIT
// The trend chart with a shift day of one-minute samples in three series (1439 slots
// each): the full repaint of a dirty chart at 1000 x 500 (grids, labels, legends,
// cursor, right scale, automatic value axis and the three curves), and the merging of
// the day's samples into the emptied table. Both are printed beside the floor, one
// QPainter::drawPolyline call per series over the same points on a pixmap of the same
// size, and as a ratio to it. Targets: repaint < 5 ms, merging < 1 ms.
#include "common/colorvalues.h"
#include "common/datetimedays.h"
#include "common/normalrandom.h"
#include "trendchart/levelgraph.h"
#include "verdict.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {
constexpr int kSeries = 3;
constexpr int kSlots = 1439;
constexpr int kRounds = 200;
const double kStart = DateTimeToDays(QDateTime(QDate(2024, 3, 5), QTime(7, 0)));

struct Sample
{
    int series;
    double time;
    double value;
    bool alarm;
};

// Density-like walks around 1800 kg/m3, one sample a minute and one series after the
// other, with a rare alarm.
std::vector<Sample> MakeDay()
{
    SeedRandom(20240305);
    std::vector<Sample> samples;
    samples.reserve(kSeries * (kSlots + 1));
    for (int series = 0; series < kSeries; ++series) {
        double value = 1650 + 150 * series;
        for (int minute = 0; minute <= kSlots; ++minute) {
            value += RandG(0, 4);
            samples.push_back({series, kStart + minute * kOneMinute + 10.0 / 86400, value, RandomInt(200) == 0});
        }
    }
    return samples;
}

void Configure(TLevelGraph &chart)
{
    chart.resize(1000, 500);
    chart.SetGraphCount(kSeries);
    chart.SetStartTime(kStart);
    chart.SetStopTime(kStart + 86399.0 / 86400);
    chart.SetXLabelStep(2.0 / 24);
    chart.SetYLabelStep(1);
    chart.SetAutoYMin(true);
    chart.SetAutoYMax(true);
    chart.SetAutoYScale(true);
    chart.SetMinXLabel(true);
    chart.SetMaxXLabel(true);
    chart.SetShowCursor(true);
    chart.SetCursorTime(kStart + 0.5);
    chart.SetShowRightScale(true);
    chart.SetRightScaleStep(10);
    chart.SetShowLegend(true);
    chart.GetLegendStrings()->SetLines({QStringLiteral("ρ КС"), QStringLiteral("ρ НС"), QStringLiteral("ρ исх.")});
    const std::array<int, kSeries> colors{ColorValues::clBlue, ColorValues::clGreen, ColorValues::clMaroon};
    for (int series = 0; series < kSeries; ++series)
        chart.GetGraphPen(series)->SetColor(colors[series]);
    chart.CalcRegion();
}

void Merge(TLevelGraph &chart, const std::vector<Sample> &samples)
{
    chart.ResetData();
    for (const Sample &sample : samples)
        chart.AddPoint(sample.series, sample.time, sample.value, sample.alarm);
}

// The chart's own curve points, as the floor draws them.
std::array<QPolygon, kSeries> CurvePoints(const TLevelGraph &chart)
{
    std::array<QPolygon, kSeries> curves;
    for (int series = 0; series < kSeries; ++series) {
        for (int slot = 0; slot < kSlots; ++slot) {
            curves[series] << QPoint(int(chart.IndexToScreenX(slot)),
                                     int(chart.YToScreen(chart.Slot(series, slot).Lo)));
        }
    }
    return curves;
}

template <class Work>
double MedianMs(Work work)
{
    std::vector<double> times;
    times.reserve(kRounds);
    QElapsedTimer timer;
    for (int round = 0; round < kRounds; ++round) {
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::nth_element(times.begin(), times.begin() + kRounds / 2, times.end());
    return times[kRounds / 2];
}

void Report(const char *name, double ms, double floorMs, double targetMs)
{
    std::printf("%-44s %8.3f ms  floor %7.3f ms  ratio %6.1f  target < %.0f ms %s\n", name, ms, floorMs,
                floorMs > 0 ? ms / floorMs : 0.0, targetMs, Verdict(ms < targetMs));
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const std::vector<Sample> samples = MakeDay();
    TLevelGraph chart;
    Configure(chart);
    Merge(chart, samples);

    QImage screen(chart.size(), QImage::Format_RGB32);
    chart.render(&screen);   // fits the axis once, as the first paint does
    const std::array<QPolygon, kSeries> curves = CurvePoints(chart);

    QPixmap floorPixmap(chart.size());
    floorPixmap.fill(Qt::white);
    const double floorMs = MedianMs([&] {
        QPainter painter(&floorPixmap);
        for (const QPolygon &curve : curves)
            painter.drawPolyline(curve);
    });
    const double repaintMs = MedianMs([&] {
        chart.UpdateChanges();
        chart.render(&screen);
    });
    const double mergeMs = MedianMs([&] { Merge(chart, samples); });

    std::printf("levelgraph: %d series x %d slots, %d x %d, median of %d rounds\n", kSeries, kSlots, chart.width(),
                chart.height(), kRounds);
    Report("levelgraph repaint of a dirty day", repaintMs, floorMs, 5);
    Report("levelgraph merging a day of samples", mergeMs, floorMs, 1);
    return 0;
}
