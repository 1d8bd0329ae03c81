// SPDX-License-Identifier: MIT
#include "common/datetimedays.h"
#include "common/formatdatetime.h"
#include "fuzzinputs.h"

#include <QDir>
#include <QtTest>

#include <limits>

// Replays the inputs kept under fuzz/corpus/<target>/ (the seeds and every input that
// once broke a target) through the routines the fuzzers run, so that a fixed fault
// stays fixed in the ordinary test run, and under the sanitizers in theirs.
class tst_FuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void keptInputs_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        const QDir corpus(QStringLiteral(HM_SOURCE_DIR "/fuzz/corpus"));
        const QStringList targets = corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(targets, FuzzInputs::Targets());
        for (const QString &target : targets) {
            const QDir folder(corpus.filePath(target));
            const QStringList files = folder.entryList(QDir::Files, QDir::Name);
            QVERIFY2(!files.isEmpty(), qPrintable(target + " has no kept input"));
            for (const QString &file : files)
                QTest::newRow(qPrintable(target + '/' + file)) << target << folder.filePath(file);
        }
    }
    void keptInputs()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString problem = FuzzInputs::Run(target, file.readAll());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Day counts and moments that damaged data can carry: no calendar holds them, so
    // they read as the zero moment instead of overflowing the day arithmetic.
    void momentsBeyondTheCalendar_data()
    {
        QTest::addColumn<double>("days");
        QTest::newRow("1e300") << 1e300;
        QTest::newRow("-1e300") << -1e300;
        QTest::newRow("-7.9e159") << -7.90465e159;
        QTest::newRow("largest double") << std::numeric_limits<double>::max();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    }
    void momentsBeyondTheCalendar()
    {
        QFETCH(double, days);
        QCOMPARE(DaysToDateTime(days), ZeroDateTime());
        QCOMPARE(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), days), QStringLiteral("1899-12-30 00:00:00"));
    }
    void invalidMomentIsDayZero()
    {
        QCOMPARE(DateTimeToDays(QDateTime()), 0.0);
        QCOMPARE(DateTimeToDays(ZeroDateTime()), 0.0);
    }
};

QTEST_APPLESS_MAIN(tst_FuzzRegressions)
#include "tst_fuzzregressions.moc"
