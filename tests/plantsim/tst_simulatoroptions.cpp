// SPDX-License-Identifier: MIT
#include "backfiller.h"
#include "simclock.h"
#include "simulatoroptions.h"

#include <QtTest>

namespace {
const QDateTime kEnd(QDate(2024, 3, 4), QTime(12, 30));
}

// The command line, the simulated clock and the backfill range of the simulator.
class tst_SimulatorOptions : public QObject
{
    Q_OBJECT

private slots:
    // Each slot pairs with a _data slot of the same name, whose rows QTest runs one by one through
    // the test slot.
    void parse_data();
    void parse();
    void passwordFromEnvironment();
    void simulatedTimeRunsFaster();
    void wholeMinutes_data();
    void wholeMinutes();
    void backfillRange_data();
    void backfillRange();
};

// Each row gives the arguments without the program name and what Parse must yield; rows with a
// non-Run outcome carry zero placeholders that parse() never compares.
void tst_SimulatorOptions::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("port");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("hold");

    // The outcome column holds ints, so enum values are cast here and the result of Parse is cast
    // the same way in parse().
    const int run = int(SimulatorOptions::Outcome::Run);
    const int error = int(SimulatorOptions::Outcome::Error);
    // With no arguments the simulator runs live at speed 1 on port 3307 without backfill;
    // --backfill-days or --create-schema alone turn live off, and --live turns it back on next to
    // a backfill.
    QTest::newRow("nothing: live on the demo port") << QStringList{} << run << true << 0 << 3307 << 1.0 << QString();
    QTest::newRow("backfill only") << QStringList{"--backfill-days", "3"} << run << false << 3 << 3307 << 1.0
                                   << QString();
    QTest::newRow("backfill then live") << QStringList{"--backfill-days", "3", "--live", "--port", "4000"} << run
                                        << true << 3 << 4000 << 1.0 << QString();
    QTest::newRow("schema only") << QStringList{"--create-schema"} << run << false << 0 << 3307 << 1.0 << QString();
    // --speed changes only the speed factor; live stays on as with no arguments.
    QTest::newRow("fast") << QStringList{"--speed", "600"} << run << true << 0 << 3307 << 600.0 << QString();
    QTest::newRow("help") << QStringList{"--help"} << int(SimulatorOptions::Outcome::Help) << false << 0 << 0 << 0.0
                          << QString();
    QTest::newRow("unknown option") << QStringList{"--fast"} << error << false << 0 << 0 << 0.0 << QString();
    QTest::newRow("stray argument") << QStringList{"live"} << error << false << 0 << 0 << 0.0 << QString();
    QTest::newRow("port not a number") << QStringList{"--port", "x"} << error << false << 0 << 0 << 0.0 << QString();
    // 70000 lies above 65535, the largest TCP port, and is an error like a port that is not a
    // number.
    QTest::newRow("port too big") << QStringList{"--port", "70000"} << error << false << 0 << 0 << 0.0 << QString();
    // Negative days and a zero speed are refused, not clamped.
    QTest::newRow("negative days") << QStringList{"--backfill-days", "-1"} << error << false << 0 << 0 << 0.0
                                   << QString();
    QTest::newRow("speed zero") << QStringList{"--speed", "0"} << error << false << 0 << 0 << 0.0 << QString();
    // --hold takes only the words running and standing, keeps them as given and implies live mode
    // even without --live; any other word, such as idle, is an error.
    QTest::newRow("plant held running") << QStringList{"--live", "--hold", "running"} << run << true << 0 << 3307 << 1.0
                                        << QString("running");
    QTest::newRow("plant held standing") << QStringList{"--hold", "standing"} << run << true << 0 << 3307 << 1.0
                                         << QString("standing");
    QTest::newRow("hold of another state")
        << QStringList{"--hold", "idle"} << error << false << 0 << 0 << 0.0 << QString();
    QTest::newRow("seed not a number") << QStringList{"--seed", "abc"} << error << false << 0 << 0 << 0.0 << QString();
    // --backfill-until takes yyyy-MM-dd HH:mm, which parse() expects to yield 2026-12-13 03:00;
    // the day-first dotted form is refused.
    QTest::newRow("backfill until a moment")
        << QStringList{"--backfill-days", "2", "--backfill-until", "2026-12-13 03:00"} << run << false << 2 << 3307
        << 1.0 << QString();
    QTest::newRow("backfill until no moment")
        << QStringList{"--backfill-days", "2", "--backfill-until", "13.12.2026"} << error << false << 0 << 0 << 0.0
        << QString();
}

void tst_SimulatorOptions::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, outcome);
    QFETCH(bool, live);
    QFETCH(int, days);
    QFETCH(int, port);
    QFETCH(double, speed);
    QFETCH(QString, hold);
    SimulatorOptions options;
    QString message;
    // Parse treats the first entry as the program name, as in a real argv, so one is put in front.
    arguments.prepend(QStringLiteral("plantsim"));
    QCOMPARE(int(SimulatorOptions::Parse(arguments, &options, &message)), outcome);
    // Help and Error must both leave a non-empty message for the caller to print; the option
    // fields are then left unchecked.
    if (outcome != int(SimulatorOptions::Outcome::Run)) {
        QVERIFY(!message.isEmpty());
        return;
    }
    QCOMPARE(options.live, live);
    QCOMPARE(options.backfillDays, days);
    QCOMPARE(options.port, port);
    QCOMPARE(options.speed, speed);
    QCOMPARE(options.hold, hold);
    QCOMPARE(options.host, QStringLiteral("127.0.0.1"));
    QCOMPARE(options.user, QStringLiteral("hm_control"));
    QVERIFY(!options.seed);
    // Only the row that passes --backfill-until expects a moment; every other Run row must leave
    // the optional empty.
    if (arguments.contains(QStringLiteral("--backfill-until")))
        QCOMPARE(options.backfillUntil, QDateTime(QDate(2026, 12, 13), QTime(3, 0)));
    else
        QVERIFY(!options.backfillUntil);
}

// A password in PLANTSIM_PASSWORD is taken when --password is absent, and an explicit --password
// wins over it.
void tst_SimulatorOptions::passwordFromEnvironment()
{
    qputenv("PLANTSIM_PASSWORD", "from-environment");
    SimulatorOptions options;
    QString message;
    // The seed is the largest quint64, 18446744073709551615, so this also checks that it is read
    // whole, without overflow.
    SimulatorOptions::Parse(
        {QStringLiteral("plantsim"), QStringLiteral("--seed"), QStringLiteral("18446744073709551615")}, &options,
        &message);
    QCOMPARE(options.password, QStringLiteral("from-environment"));
    QCOMPARE(options.seed, std::optional<quint64>(18446744073709551615ULL));
    // The variable is still set here, so this second parse shows the flag overriding it.
    SimulatorOptions::Parse({QStringLiteral("plantsim"), QStringLiteral("--password"), QStringLiteral("given")},
                            &options, &message);
    QCOMPARE(options.password, QStringLiteral("given"));
    // Cleared so later tests see no password in the environment.
    qunsetenv("PLANTSIM_PASSWORD");
}

// SimClock maps elapsed real milliseconds to simulated time as start plus elapsed times speed.
void tst_SimulatorOptions::simulatedTimeRunsFaster()
{
    const SimClock clock(kEnd, 600);
    QCOMPARE(clock.At(0), kEnd);
    QCOMPARE(clock.At(100), kEnd.addSecs(60));   // a tenth of a second: one minute
    // At speed 600, 6000 ms of real time become 3 600 000 ms, exactly one hour.
    QCOMPARE(clock.At(6000), kEnd.addSecs(3600));
    // At speed 1 simulated time equals elapsed real time: 1500 ms stay 1.5 s.
    const SimClock real(kEnd, 1);
    QCOMPARE(real.At(1500), kEnd.addMSecs(1500));
    // Now depends on the real time elapsed since construction, so it is only checked against the
    // start.
    QVERIFY(clock.Now() >= kEnd);
}

// Rounding to whole minutes: any seconds, even one millisecond, lift the ceiling by a minute,
// while a time on the minute is its own floor and ceiling.
void tst_SimulatorOptions::wholeMinutes_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QTime>("floor");
    QTest::addColumn<QTime>("ceil");
    QTest::newRow("on the minute") << QTime(10, 5) << QTime(10, 5) << QTime(10, 5);
    QTest::newRow("seconds") << QTime(10, 5, 1) << QTime(10, 5) << QTime(10, 6);
    QTest::newRow("milliseconds") << QTime(10, 5, 0, 1) << QTime(10, 5) << QTime(10, 6);
    // The ceiling carries into the next hour: 10:59:59 rounds up to 11:00.
    QTest::newRow("last second of an hour") << QTime(10, 59, 59) << QTime(10, 59) << QTime(11, 0);
}

void tst_SimulatorOptions::wholeMinutes()
{
    QFETCH(QTime, time);
    QFETCH(QTime, floor);
    QFETCH(QTime, ceil);
    const QDate day(2024, 3, 4);
    // Both keep the date; every row stays inside one day.
    QCOMPARE(SimClock::FloorToMinute(QDateTime(day, time)), QDateTime(day, floor));
    QCOMPARE(SimClock::CeilToMinute(QDateTime(day, time)), QDateTime(day, ceil));
}

// FirstMinute gives the first whole minute to backfill up to the end, or an invalid QDateTime when
// nothing is due.
void tst_SimulatorOptions::backfillRange_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QDateTime>("stored");
    QTest::addColumn<QDateTime>("first");
    // One day is 1440 minutes ending at kEnd inclusive, 1439 steps apart, so it starts at
    // 2024-03-03 12:31.
    const QDateTime dayBefore = kEnd.addSecs(-1439 * 60);
    QTest::newRow("empty table: a whole day") << 1 << QDateTime() << dayBefore;
    // Three days are 4320 minutes, the first 4319 minutes before 12:30.
    QTest::newRow("three days") << 3 << QDateTime() << kEnd.addSecs(-(3 * 1440 - 1) * 60);
    // Rows older than the window do not stretch it; the window start still applies.
    QTest::newRow("old rows only") << 1 << kEnd.addDays(-5) << dayBefore;
    // A last row at 12:20 makes filling resume at the next minute, 12:21.
    QTest::newRow("gap since the last run") << 1 << kEnd.addSecs(-600) << kEnd.addSecs(-540);
    // A last row at 12:20:01 also resumes at 12:21, never at 12:21:01, so the first minute is
    // always whole.
    QTest::newRow("last row has seconds") << 1 << kEnd.addSecs(-599) << kEnd.addSecs(-540);
    // A stored time at or past the end leaves nothing to fill.
    QTest::newRow("up to date") << 1 << kEnd << QDateTime();
    QTest::newRow("rows ahead of the clock") << 1 << kEnd.addDays(1) << QDateTime();
    // Zero days means no backfill even on an empty table.
    QTest::newRow("no days") << 0 << QDateTime() << QDateTime();
}

void tst_SimulatorOptions::backfillRange()
{
    QFETCH(int, days);
    QFETCH(QDateTime, stored);
    QFETCH(QDateTime, first);
    // An invalid stored time stands for an empty table and is passed as nullopt.
    const std::optional<QDateTime> newest = stored.isValid() ? std::optional(stored) : std::nullopt;
    QCOMPARE(Backfiller::FirstMinute(days, kEnd, newest), first);
}

// No application object is created for these tests.
QTEST_APPLESS_MAIN(tst_SimulatorOptions)
#include "tst_simulatoroptions.moc"
