// SPDX-License-Identifier: MIT
#include "common/stationclock.h"
#include "plantdata/livestate.h"

#include <QtTest>

// The link judged from the heartbeat's age on the station's clock while heartbeats are
// read, and from the time since the last one was read, on a monotonic clock, when reads
// fail or hang: the moments are chosen by the test.
class tst_LiveState : public QObject
{
    Q_OBJECT

private slots:
    void link_data();
    void link();
    void unknownUntilTheFirstHeartbeat();
    void failedStepsKeepWhatWasRead();
    void noticeReadsTheClockOnlyWhenItSaysSomething();
};

namespace {
const QDateTime kNow(QDate(2026, 3, 29), QTime(3, 0, 0));

LiveReading Heartbeat(const QDateTime &moment)
{
    LiveReading reading;
    reading.heartbeatRead = true;
    reading.heartbeat = moment;
    reading.newestRead = true;
    return reading;
}
}

void tst_LiveState::link_data()
{
    QTest::addColumn<int>("heartbeatAge");   // seconds, on the station's clock, when read
    QTest::addColumn<int>("sinceRead");      // seconds since that read, monotonic
    QTest::addColumn<int>("link");

    QTest::newRow("5 s old") << 5 << 0 << int(LiveState::Link::Good);
    QTest::newRow("6 s old") << 6 << 0 << int(LiveState::Link::Late);
    QTest::newRow("exactly 10 s old") << 10 << 0 << int(LiveState::Link::Late);
    QTest::newRow("11 s old") << 11 << 0 << int(LiveState::Link::Lost);
    QTest::newRow("station clock behind, reading") << -600 << 1 << int(LiveState::Link::Good);
    QTest::newRow("station clock behind, 6 s unread") << -600 << 6 << int(LiveState::Link::Late);
    QTest::newRow("station clock behind, 11 s unread") << -600 << 11 << int(LiveState::Link::Lost);
    QTest::newRow("fresh, 11 s unread") << 0 << 11 << int(LiveState::Link::Lost);
    QTest::newRow("station clock ahead, reading") << 700 << 0 << int(LiveState::Link::Lost);
}

void tst_LiveState::link()
{
    QFETCH(int, heartbeatAge);
    QFETCH(int, sinceRead);
    QFETCH(int, link);

    LiveState live;
    const qint64 askedAt = 100000;
    live.Apply(Heartbeat(kNow.addSecs(-heartbeatAge)), askedAt);
    // The wall clock stands still: a station whose clock stopped or was set back must not
    // keep the link alive either.
    live.Judge(kNow, askedAt + sinceRead * 1000);
    QCOMPARE(int(live.LinkState()), link);
}

void tst_LiveState::unknownUntilTheFirstHeartbeat()
{
    LiveState live;
    live.Judge(kNow, 0);
    QCOMPARE(live.LinkState(), LiveState::Link::Unknown);
    QCOMPARE(live.LinkColor(), 0xC0C0C0);
    live.Judge(kNow, 5000);
    QCOMPARE(live.LinkState(), LiveState::Link::Unknown);
    live.Judge(kNow, 6000);
    QCOMPARE(live.LinkState(), LiveState::Link::Late);
    live.Judge(kNow, 11000);
    QCOMPARE(live.LinkState(), LiveState::Link::Lost);
    QCOMPARE(live.LinkColor(), 0x0000FF);
}

void tst_LiveState::failedStepsKeepWhatWasRead()
{
    LiveState live;
    LiveReading reading = Heartbeat(kNow);
    reading.hasRow = true;
    reading.values[size_t(ProcessValue::PLS)] = 1450;
    live.Apply(reading, 0);
    QVERIFY(live.IsLastDataOpen());

    LiveReading newestFailed = Heartbeat(kNow.addSecs(1));
    newestFailed.newestRead = false;
    live.Apply(newestFailed, 1000);
    QCOMPARE(live.LastHeartbeat(), kNow.addSecs(1));
    QCOMPARE(live.Value(ProcessValue::PLS), 1450.0);

    live.Apply(LiveReading(), 2000);   // the heartbeat itself failed
    QCOMPARE(live.LastHeartbeat(), kNow.addSecs(1));
    live.Judge(kNow.addSecs(3), 12500);
    QCOMPARE(live.LinkState(), LiveState::Link::Lost);
}

// The diagram asks for the notice ten times a second: a good link answers without
// reading the station's clock; a late or lost one names the heartbeat and its age.
void tst_LiveState::noticeReadsTheClockOnlyWhenItSaysSomething()
{
    int clockReads = 0;
    QDateTime now = kNow;
    StationClock::Set([&] {
        ++clockReads;
        return now;
    });
    LiveState live;
    live.Apply(Heartbeat(kNow.addSecs(-2)), 0);
    live.Judge(kNow, 0);
    QCOMPARE(live.LinkState(), LiveState::Link::Good);
    QCOMPARE(live.Notice().level, LinkNotice::Level::None);
    QCOMPARE(clockReads, 0);

    now = kNow.addSecs(7);
    live.Judge(now, 7000);
    QCOMPARE(live.Notice().level, LinkNotice::Level::Late);
    QCOMPARE(live.Notice().text,
             QStringLiteral("ДАННЫЕ ЗАПАЗДЫВАЮТ. Последний сигнал сервера управления: 02:59:58 (9 с назад)"));
    QVERIFY(clockReads > 0);

    now = kNow.addSecs(40);
    live.Judge(now, 40000);
    QCOMPARE(live.Notice().level, LinkNotice::Level::Lost);
    QVERIFY(live.Notice().text.endsWith(QStringLiteral("02:59:58 (42 с назад)")));
    StationClock::Reset();
}

QTEST_APPLESS_MAIN(tst_LiveState)
#include "tst_livestate.moc"
