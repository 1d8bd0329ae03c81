// SPDX-License-Identifier: MIT
// What the live diagram's tick costs, ten ticks a second, as a share of its 100 ms
// period: the values written into the value fields, collectors and actuators, the
// machines animated, the groups recoloured, and the repaint of whatever changed. Four
// cases, each over rows read through the live state from a database of its own:
//   - plant standing, values unchanged: no value is drawn anew, only the valves and
//     sprays that the colouring, given again at every tick until coal first comes,
//     repaints (target < 1 %),
//   - plant standing, a new row at every tick with the collectors' levels and the
//     suspension's density moving by tenths, as the simulator's held plant writes them:
//     only what moves by a shown digit or a pixel is drawn anew (target < 1 %),
//   - plant running, values unchanged: the conveyor, separator, mixer lumps and the
//     regulating tank's ripple are drawn every tick (reported against 1 %),
//   - every value changing at every tick (target < 10 %).
// Each case runs its ticks twice: back to back, where the processor's caches keep the
// drawing code and data between ticks (the cost of the work itself), then 100 ms apart
// as the program runs them, where whatever ran in between has pushed them out (larger,
// and nearer what the whole program spends on its diagram). Beside the time, each case
// prints the area the tick repainted (the union of the regions of the paint events of
// the window and its elements, in window pixels), with the number of elements painted.
// Uses the server named by HM_TEST_DB_HOST / HM_TEST_DB_PORT (bench/run starts one).
#include "benchserver.h"
#include "common/normalrandom.h"
#include "diagram/formmnemo.h"
#include "plantdata/dbconnection.h"
#include "plantdata/livestate.h"
#include "verdict.h"

#include <QApplication>
#include <QDir>
#include <QPaintEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
using BenchServer::Exec;
const char *const kDatabase = "hm_bench_mnemo";
constexpr int kTicks = 600;
constexpr int kSpacedTicks = 300;
constexpr double kPeriodSeconds = 0.1;
const QDateTime kStart(QDate(2024, 3, 1), QTime(10, 0, 0));

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Sums up, tick by tick, the part of the window that paint events covered.
class RepaintMeter : public QObject
{
public:
    explicit RepaintMeter(QWidget &window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~RepaintMeter() override { qApp->removeEventFilter(this); }

    void EndTick()
    {
        for (const QRect &rect : m_tick)
            m_pixels += qint64(rect.width()) * rect.height();
        m_paints += m_tickPaints;
        Discard();
    }
    void Discard()
    {
        m_tick = QRegion();
        m_tickPaints = 0;
    }
    qint64 Pixels() const { return m_pixels; }
    qint64 Paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && (widget == &m_window || m_window.isAncestorOf(widget))) {
            const QRegion region = static_cast<QPaintEvent *>(event)->region();
            m_tick += region.translated(widget->mapTo(&m_window, QPoint()));
            ++m_tickPaints;
        }
        return false;
    }

private:
    QWidget &m_window;
    QRegion m_tick;
    qint64 m_pixels = 0;
    qint64 m_paints = 0;
    int m_tickPaints = 0;
};

struct Plant
{
    enum class Values {
        Unchanged,   // one row, written before the first tick
        Drifting,    // a row a tick, levels and density moving by tenths as a held plant's do
        Changing,    // a row a tick, every value changing
    };
    bool running;
    Values values;
};

// Reads the live state as the once-a-second refresh does.
bool Refresh(DbConnection &connection, LiveState &live, const QDateTime &now)
{
    const LiveReading reading = LiveReading::Read(connection);
    if (!reading.Ok())
        std::fprintf(stderr, "bench: %s\n", qPrintable(reading.error));
    live.Apply(reading, 0);
    live.Judge(now, 0);
    return reading.Ok();
}

// The values of tick i: constant, drifting (a plant standing as the simulator holds it:
// the two collectors' levels and the suspension's density move a little every row,
// the rest stays), or every value changing at every tick.
QList<double> RowValues(int i, const Plant &plant)
{
    const double on = plant.running ? 1 : 0;
    const double load = plant.running ? 250 : 0;
    if (plant.values == Plant::Values::Drifting) {
        const auto tenths = [](double v) { return std::round(v * 10) / 10; };
        return {tenths(74 + 0.6 * std::sin(i * 0.7)), tenths(52 + 0.8 * std::sin(i * 0.5 + 1)), 46,
                tenths(1472 + 4 * std::sin(i * 0.9)), 1480, 0, 0, 45.9, on, on, load, on};
    }
    const int step = plant.values == Plant::Values::Changing ? i : 0;
    return {double(40 + step % 40), double(30 + step % 50), double(45 + step % 20), double(1400 + step % 90),
            double(1450 + step % 30), double(10 + step % 70), double(20 + step % 60), double(5 + step % 90), on, on,
            plant.running ? load + step % 100 : 0, on};
}

// Writes the process row of tick i and the heartbeat, and refreshes the live state.
bool WriteRow(QSqlQuery &query, DbConnection &connection, LiveState &live, int i, const Plant &plant)
{
    const QDateTime moment = kStart.addSecs(i);
    const QString when = moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QStringList values;
    for (const double value : RowValues(i, plant))
        values.append(QString::number(value));
    const bool ok =
        Exec(query, QStringLiteral("insert into pu_data (RecMoment, URKS, URNS, URNSZ, PLS, PLSZ, "
                                   "VODA1, VODA2, DSUS, RAB, RN, TNK1, BKK1) values ('%1', %2)")
                        .arg(when, values.join(QStringLiteral(", "))))
        && Exec(query, QStringLiteral("replace into last_state (Id, RecMoment) values (1, '%1')").arg(when));
    return ok && Refresh(connection, live, moment);
}

// Runs the ticks, back to back or a period apart, and returns the processor seconds per
// tick spent in the tick and in the repaint it caused; the database writes and reads
// between the ticks are not counted.
double Measure(QSqlQuery &query, DbConnection &connection, LiveState &live, TFormMnemo &form, const Plant &plant,
               RepaintMeter &meter, int ticks, bool spaced)
{
    double spent = 0;
    for (int i = 0; i < ticks; ++i) {
        if ((plant.values != Plant::Values::Unchanged || i == 0) && !WriteRow(query, connection, live, i, plant))
            return -1;
        QCoreApplication::processEvents();
        if (spaced)
            QThread::msleep(int(kPeriodSeconds * 1000));
        meter.Discard();   // what was painted before the tick is not the tick's
        const double start = ThreadSeconds();
        form.Timer1Timer();
        QCoreApplication::processEvents();
        spent += ThreadSeconds() - start;
        meter.EndTick();
    }
    return spent / ticks;
}

void Print(const QByteArray &what, double seconds, double target, const RepaintMeter &meter, int ticks,
           const QWidget &form)
{
    const double share = seconds / kPeriodSeconds * 100;
    std::printf("%s: %.1f us/tick = %.3f %% of the 100 ms period (target < %.0f %%) %s\n", what.constData(),
                seconds * 1e6, share, target, Verdict(share < target));
    const double pixels = double(meter.Pixels()) / ticks;
    std::printf("%s: repainted %.0f pixels a tick = %.2f %% of the window, %.1f element paints a tick\n",
                what.constData(), pixels, 100.0 * pixels / (form.width() * form.height()),
                double(meter.Paints()) / ticks);
}
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QSqlDatabase admin;
    if (!BenchServer::Open(QStringLiteral("bench-mnemo"), &admin))
        return 1;
    const QString database = QLatin1String(kDatabase);
    QSqlQuery setup(admin);
    bool ok = Exec(setup, QStringLiteral("drop database if exists %1").arg(database))
              && Exec(setup, QStringLiteral("create database %1").arg(database))
              && Exec(setup, QStringLiteral("create table %1.pu_data like zelmar.pu_data").arg(database))
              && Exec(setup, QStringLiteral("create table %1.last_state like zelmar.last_state").arg(database))
              && BenchServer::LetStationRead(admin, database) && Exec(setup, QStringLiteral("use %1").arg(database));
    DbConnection connection(QStringLiteral("bench-mnemo-live"), {3, 10, 10, 10});
    connection.SetParams(BenchServer::Params(database));

    QTemporaryDir folder;   // the diagram's "config" goes here
    QDir::setCurrent(folder.path());
    SeedRandom(1);
    const struct
    {
        const char *what;
        Plant plant;
        double target;
    } cases[] = {
        {"tick, plant standing, values unchanged", {false, Plant::Values::Unchanged}, 1},
        {"tick, plant standing, levels and density drifting", {false, Plant::Values::Drifting}, 1},
        {"tick, plant running, values unchanged", {true, Plant::Values::Unchanged}, 1},
        {"tick, every value changing", {true, Plant::Values::Changing}, 10},
    };
    std::printf("live diagram, %d ticks per case back to back, then %d ticks 100 ms apart\n", kTicks, kSpacedTicks);
    for (const auto &entry : cases) {
        if (!ok)
            break;
        QSqlQuery query(admin);
        LiveState live;
        TFormMnemo form(live);
        form.Timer1()->stop();
        form.show();
        QCoreApplication::processEvents();
        for (const bool spaced : {false, true}) {
            ok = ok && Exec(query, QStringLiteral("truncate table pu_data"));
            if (!ok)
                break;
            RepaintMeter meter(form);
            const int ticks = spaced ? kSpacedTicks : kTicks;
            const double seconds = Measure(query, connection, live, form, entry.plant, meter, ticks, spaced);
            ok = seconds >= 0;
            if (ok)
                Print(QByteArray(entry.what) + (spaced ? ", 100 ms apart" : ", back to back"), seconds, entry.target,
                      meter, ticks, form);
        }
    }
    QSqlQuery cleanup(admin);
    Exec(cleanup, QStringLiteral("drop database if exists %1").arg(database));
    return ok ? 0 : 1;
}
