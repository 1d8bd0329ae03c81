// SPDX-License-Identifier: MIT
// The live reading read ahead of the tick that takes it, over the test server: a reading
// already read is handed over at once, unless it is older than the taker allows; one
// whose read has not begun is withdrawn and the tick's reading is read at once, without
// waiting for the moment the withdrawn one was due; one under way on a frozen server is
// handed over once it has been read.
#include "plantdata/livereading.h"
#include "plantdata/plantgateway.h"
#include "testdatabase.h"

#include <QtTest>

namespace {
// What a take handed over, and whether before TakeLive returned.
struct Handed
{
    int count = 0;
    bool atOnce = false;
    LiveReading reading;
    qint64 askedAtMs = -1;
    bool takeReturned = false;
};

void Take(PlantGateway &gateway, QObject &receiver, const QElapsedTimer &clock, Handed &handed,
          qint64 maxAgeMs = 60000)
{
    gateway.TakeLive(&receiver, clock, maxAgeMs, [&handed](const LiveReading &reading, qint64 askedAtMs) {
        ++handed.count;
        handed.atOnce = !handed.takeReturned;
        handed.reading = reading;
        handed.askedAtMs = askedAtMs;
    });
    handed.takeReturned = true;
}

void Heartbeat(const QString &moment)
{
    TestDatabase::Exec(QStringLiteral("delete from last_state"));
    TestDatabase::Exec(QStringLiteral("insert into last_state (Id, RecMoment) values (1, '%1')").arg(moment));
}
}

class tst_LiveAheadDb : public QObject
{
    Q_OBJECT

    PlantGateway m_gateway;
    QElapsedTimer m_clock;

private slots:
    void initTestCase()
    {
        if (!TestDatabase::Available())
            QSKIP("no test database server (HM_TEST_DB_PORT unset)");
        TestDatabase::Reset();
        QVERIFY(TestDatabase::OpenGateway(m_gateway));
        m_clock.start();
    }

    void init() { Heartbeat(QStringLiteral("2026-03-29 10:00:00")); }

    void readingAlreadyReadIsHandedOverAtOnce()
    {
        QObject receiver;
        const qint64 before = m_clock.elapsed();
        m_gateway.ReadLiveAhead(0, m_clock);
        QTest::qWait(1000);
        Heartbeat(QStringLiteral("2026-03-29 10:00:05"));   // after the read: not in it
        const qint64 read = m_clock.elapsed();
        Handed handed;
        Take(m_gateway, receiver, m_clock, handed);
        QCOMPARE(handed.count, 1);
        QVERIFY(handed.atOnce);
        QVERIFY(handed.reading.Ok());
        QCOMPARE(handed.reading.heartbeat, QDateTime(QDate(2026, 3, 29), QTime(10, 0, 0)));
        QVERIFY(handed.askedAtMs >= before && handed.askedAtMs <= read);
        QTest::qWait(200);
        QCOMPARE(handed.count, 1);
    }

    // Held longer than the taker allows (the window stood still, the machine slept), the
    // reading is dropped and the tick's read anew.
    void readingHeldTooLongIsReadAnew()
    {
        QObject receiver;
        m_gateway.ReadLiveAhead(0, m_clock);
        QTest::qWait(1000);
        Heartbeat(QStringLiteral("2026-03-29 10:00:05"));
        const qint64 taken = m_clock.elapsed();
        Handed handed;
        Take(m_gateway, receiver, m_clock, handed, 500);
        QVERIFY(!handed.atOnce);
        QTRY_COMPARE_WITH_TIMEOUT(handed.count, 1, 20000);
        QCOMPARE(handed.reading.heartbeat, QDateTime(QDate(2026, 3, 29), QTime(10, 0, 5)));
        QVERIFY(handed.askedAtMs >= taken);
    }

    // The withdrawn reading is due a minute later; the tick's own is read now, ahead of it.
    void readingNotBegunIsWithdrawnAndTheTicksReadNow()
    {
        QObject receiver;
        m_gateway.ReadLiveAhead(60000, m_clock);
        const qint64 taken = m_clock.elapsed();
        Handed handed;
        Take(m_gateway, receiver, m_clock, handed);
        QVERIFY(!handed.atOnce);
        QTRY_COMPARE_WITH_TIMEOUT(handed.count, 1, 20000);
        QVERIFY(handed.reading.Ok());
        QVERIFY(handed.askedAtMs >= taken);

        Handed next;   // nothing was left waiting: the next take reads anew
        Take(m_gateway, receiver, m_clock, next);
        QVERIFY(!next.atOnce);
        QTRY_COMPARE_WITH_TIMEOUT(next.count, 1, 20000);
        QCOMPARE(handed.count, 1);
    }

    void readingUnderWayIsHandedOverOnceRead()
    {
        QObject receiver;
        QVERIFY(TestDatabase::PauseServer());
        m_gateway.ReadLiveAhead(0, m_clock);
        QTest::qWait(300);   // the read has begun and waits on the frozen server
        Handed handed;
        Take(m_gateway, receiver, m_clock, handed);
        QTest::qWait(300);
        const int whileFrozen = handed.count;
        QVERIFY(TestDatabase::ResumeServer());
        QCOMPARE(whileFrozen, 0);
        QTRY_COMPARE_WITH_TIMEOUT(handed.count, 1, 20000);
        QVERIFY(!handed.atOnce);
        QVERIFY(handed.reading.Ok());
        QTest::qWait(200);
        QCOMPARE(handed.count, 1);
    }

    // A reading for a window that has gone is not handed over.
    void readingForAReceiverGoneIsDropped()
    {
        auto receiver = std::make_unique<QObject>();
        QVERIFY(TestDatabase::PauseServer());
        m_gateway.ReadLiveAhead(0, m_clock);
        QTest::qWait(300);
        Handed handed;
        Take(m_gateway, *receiver, m_clock, handed);
        receiver.reset();
        QVERIFY(TestDatabase::ResumeServer());
        QTest::qWait(1000);
        QCOMPARE(handed.count, 0);
    }
};

QTEST_GUILESS_MAIN(tst_LiveAheadDb)
#include "tst_liveahead_db.moc"
