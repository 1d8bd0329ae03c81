// SPDX-License-Identifier: MIT
#include "common/datetimedays.h"
#include "plantdata/rowtable.h"
#include "trends/trendrowmerge.h"

#include <QtTest>

// How process rows become chart samples: the ten-second fill between one-minute rows,
// the first row of a batch at its own time only, the five-minute gap, nulls, and a
// missing column.
class tst_TrendRowMerge : public QObject
{
    Q_OBJECT

private slots:
    void fillAndGaps_data();
    void fillAndGaps();
    void everyFeedGetsItsColumn();
    void missingColumnMergesNothing();
};

namespace {
// Every row built by Rows falls on this one day, so samples are compared by their clock time
// alone.
const QDate kDay(2009, 1, 7);

// Rows "hh:mm=value" of the day, with PLS the value (or null for "-").
RowTable Rows(const QStringList &rows)
{
    // The moment column takes the name the merge looks for; the single number column is the one
    // the PLS feed reads.
    RowTable table;
    table.AddColumn(ProcessColumns::kMoment, RowTable::Kind::Moment);
    table.AddColumn(QStringLiteral("PLS"), RowTable::Kind::Number);
    for (const QString &row : rows) {
        const QStringList parts = row.split(QLatin1Char('='));
        // A "-" gives an invalid QVariant, the null cell; the "null reads as zero" row shows that
        // such a cell merges as 0.
        const QVariant value = parts[1] == QLatin1String("-") ? QVariant() : QVariant(parts[1].toDouble());
        table.AppendRow({QDateTime(kDay, QTime::fromString(parts[0], QStringLiteral("hh:mm"))), value});
    }
    return table;
}

// Turns a moment counted in days back into a wall-clock time and drops the date, so every sample
// reads as "hh:mm:ss".
QString Clock(double moment)
{
    return DaysToDateTime(moment).time().toString(QStringLiteral("hh:mm:ss"));
}
}

void tst_TrendRowMerge::fillAndGaps_data()
{
    QTest::addColumn<QStringList>("rows");
    // The samples "hh:mm:ss=value", first and last few.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("samples");

    // A lone row is the first of its batch and gives one sample at its own time, with no fill
    // before it.
    QTest::newRow("one row") << QStringList{"10:00=1"} << "10:00:00=1"
                             << "10:00:00=1" << 1;
    // The 10:01 row from 10:00:00 to 10:00:50; the 10:02 row from the last sample,
    // 10:00:50, to 10:01:50.
    QTest::newRow("rows joined") << QStringList{"10:00=1", "10:01=2", "10:02=3"} << "10:00:00=1 10:00:00=2"
                                 << "10:01:40=3 10:01:50=3" << 1 + 6 + 7;
    // Two nulls: one sample for the first row, then six zero samples from 10:00:00 to 10:00:50 for
    // the second.
    QTest::newRow("null reads as zero") << QStringList{"10:00=-", "10:01=-"} << "10:00:00=0 10:00:00=0"
                                        << "10:00:40=0 10:00:50=0" << 1 + 6;
    // After 10:00 the last sample lies at 09:59:50: 10:05 is 5 min 10 s later, a gap.
    QTest::newRow("gap after five minutes") << QStringList{"09:59=1", "10:00=2", "10:05=3"} << "09:59:00=1 09:59:00=2"
                                            << "09:59:50=2 10:05:00=3" << 1 + 6 + 1;
    // The 10:04 row fills from the last sample, 09:59:50, to 10:03:50: four minutes in ten-second
    // steps is 24 steps, so 25 samples. That stays under the five-minute gap.
    QTest::newRow("pause of four minutes joined")
        << QStringList{"09:59=1", "10:00=2", "10:04=3"} << "09:59:00=1 09:59:00=2"
        << "10:03:40=3 10:03:50=3" << 1 + 6 + 25;
    // Seven minutes is past the gap, so each row gives a single sample at its own time.
    QTest::newRow("seven minutes") << QStringList{"10:00=1", "10:07=9"} << "10:00:00=1 10:07:00=9"
                                   << "10:00:00=1 10:07:00=9" << 2;
}

void tst_TrendRowMerge::fillAndGaps()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, samples);

    QStringList merged;
    const MergeResult result =
        MergeTrendRows(Rows(rows), {{0, 0, ProcessValue::PLS}}, [&](const SeriesFeed &, double moment, double value) {
            merged << Clock(moment) + QLatin1Char('=') + QString::number(value);
        });
    QVERIFY(result.ok);
    // The rows count covers every input row, including rows merged as a single sample after a gap.
    QCOMPARE(result.rows, int(rows.size()));
    QCOMPARE(merged.size(), samples);
    // The number of samples listed in "first" also sets how many are taken from the end for
    // "last".
    const qsizetype shown = first.count(QLatin1Char(' ')) + 1;
    QCOMPARE(merged.mid(0, shown).join(QLatin1Char(' ')), first);
    QCOMPARE(merged.mid(merged.size() - shown).join(QLatin1Char(' ')), last);
    // lastMerged is the moment of the final sample. left(8) cuts "hh:mm:ss" from the last expected
    // entry.
    QCOMPARE(Clock(result.lastMerged), last.split(QLatin1Char(' ')).last().left(8));
}

void tst_TrendRowMerge::everyFeedGetsItsColumn()
{
    RowTable table;
    table.AddColumn(QStringLiteral("recmoment"), RowTable::Kind::Moment);   // any case
    table.AddColumn(QStringLiteral("URKS"), RowTable::Kind::Number);
    table.AddColumn(QStringLiteral("VODA2"), RowTable::Kind::Number);
    table.AppendRow({QDateTime(kDay, QTime(7, 0)), 61.0, 12.5});
    QStringList merged;
    const MergeResult result =
        MergeTrendRows(table, {{0, 0, ProcessValue::URKS}, {1, 0, ProcessValue::VODA2}, {0, 1, ProcessValue::URKS}},
                       [&](const SeriesFeed &feed, double, double value) {
                           merged << QStringLiteral("%1.%2=%3").arg(feed.chart).arg(feed.series).arg(value);
                       });
    QVERIFY(result.ok);
    // A single row gives one sample per feed, delivered in the order the feeds are listed.
    QCOMPARE(merged, (QStringList{"0.0=61", "1.0=12.5", "0.1=61"}));
}

void tst_TrendRowMerge::missingColumnMergesNothing()
{
    int merged = 0;
    // PLSZ has no column in the table. The merge fails as a whole: even the PLS feed, whose column
    // exists, gets no sample, so the columns are checked before any row is merged.
    const MergeResult result =
        MergeTrendRows(Rows({"10:00=1"}), {{0, 0, ProcessValue::PLS}, {0, 1, ProcessValue::PLSZ}},
                       [&](const SeriesFeed &, double, double) { ++merged; });
    QVERIFY(!result.ok);
    QCOMPARE(merged, 0);
}

QTEST_APPLESS_MAIN(tst_TrendRowMerge)
#include "tst_trendrowmerge.moc"
