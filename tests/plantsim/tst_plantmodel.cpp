// SPDX-License-Identifier: MIT
#include "plantmessages.h"
#include "plantmodel.h"

#include <QtTest>

#include <cmath>

namespace {
// Starts at 06:00, an hour before a shift change, so every run of a day or more crosses both 07:00
// and 19:00.
const QDateTime kStart(QDate(2024, 3, 4), QTime(6, 0));

// Takes one Step per simulated minute, at start + 60·i seconds, and keeps every sample: 1440
// minutes give one day of rows.
QList<PlantSample> Run(PlantModel *model, const QDateTime &start, int minutes)
{
    QList<PlantSample> samples;
    for (int i = 0; i < minutes; ++i)
        samples.append(model->Step(start.addSecs(60 * i)));
    return samples;
}

// Steps until the hydrocyclone runs under load; returns the moment of the next step.
QDateTime RunUntilLoaded(PlantModel *model, QDateTime moment)
{
    // Stops after 1440 steps, one simulated day, even if the plant never reached Loaded; callers
    // then go on from wherever the plant is.
    for (int i = 0; i < 1440 && model->GetMode() != PlantModel::Mode::Loaded; ++i) {
        model->Step(moment);
        // The returned moment is one minute past the last step, so the caller's next Step
        // continues the minute sequence without repeating it.
        moment = moment.addSecs(60);
    }
    return moment;
}

// Matches a substring of each event text, so a caller can pass just the fixed start of a message
// that ends in varying numbers.
bool ContainsText(const QList<PlantEvent> &events, const QString &text)
{
    for (const PlantEvent &event : events) {
        if (event.text.contains(text))
            return true;
    }
    return false;
}

// Counts only samples with rab > 0, so standstills do not weigh on the error. It returns 0 when no
// sample ran, which keeps it from dividing by zero.
double MeanDensityError(const QList<PlantSample> &samples, double set)
{
    double sum = 0;
    int count = 0;
    for (const PlantSample &sample : samples) {
        if (sample.rab > 0) {
            sum += std::abs(sample.pls - set);
            ++count;
        }
    }
    return count ? sum / count : 0;
}
}

// Drives PlantModel directly, with no database, through seeded runs of simulated minutes,
// set-point requests, limits and restored state.
class tst_PlantModel : public QObject
{
    Q_OBJECT

private slots:
    void sameSeedSamePlant();
    void valuesStayInPlantRanges_data();
    void valuesStayInPlantRanges();
    void stopsAndStartsAFewTimesAShift();
    void standsForTheHandOver();
    void heldPlantKeepsItsStateOverShiftChanges_data();
    void heldPlantKeepsItsStateOverShiftChanges();
    void densityRequestReachesNextRowAndProcess();
    void levelRequestIsFollowed();
    void requestsOutsideLimitsAreRefused_data();
    void requestsOutsideLimitsAreRefused();
    void editedLimitsChangeAlarms();
    void restoreContinuesStoredState();
    void limitsByName_data();
    void limitsByName();
    void numbersInMessages_data();
    void numbersInMessages();
};

void tst_PlantModel::sameSeedSamePlant()
{
    // Two models share seed 42 and the third has seed 43; each runs 2880 minutes, or two days.
    PlantModel first(42);
    PlantModel second(42);
    PlantModel other(43);
    const QList<PlantSample> a = Run(&first, kStart, 2880);
    const QList<PlantSample> b = Run(&second, kStart, 2880);
    const QList<PlantSample> c = Run(&other, kStart, 2880);
    bool allEqual = true;
    bool anyDifferent = false;
    for (int i = 0; i < a.size(); ++i) {
        // Same-seed runs must agree field for field. Different seeds only need to differ in pls at
        // some minute.
        allEqual =
            allEqual && a[i].pls == b[i].pls && a[i].urns == b[i].urns && a[i].tnk1 == b[i].tnk1 && a[i].rn == b[i].rn;
        anyDifferent = anyDifferent || a[i].pls != c[i].pls;
    }
    QVERIFY(allEqual);
    QVERIFY(anyDifferent);
    // The event logs of the same-seed runs must hold the same number of entries.
    QCOMPARE(first.TakeEvents().size(), second.TakeEvents().size());
}

void tst_PlantModel::valuesStayInPlantRanges_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::newRow("seed 1") << quint64(1);
    QTest::newRow("seed 7") << quint64(7);
    QTest::newRow("seed 2024") << quint64(2024);
}

void tst_PlantModel::valuesStayInPlantRanges()
{
    QFETCH(quint64, seed);
    PlantModel model(seed);
    model.SetOperatorHistory(true);
    // Fourteen days of minutes give 20160 samples, enough for several stops and shift changes per
    // seed.
    const QList<PlantSample> samples = Run(&model, kStart, 14 * 1440);
    double feedHours = 0;
    double weighed = 0;
    for (const PlantSample &s : samples) {
        QVERIFY2(s.pls >= 1300 && s.pls <= 1750, qPrintable(QString::number(s.pls)));
        QVERIFY(s.plsz >= 1350 && s.plsz <= 1700);
        QVERIFY(s.urns >= 0 && s.urns <= 100);
        QVERIFY2(s.urks >= 30 && s.urks <= 90, qPrintable(QString::number(s.urks)));
        QVERIFY(s.voda1 >= 0 && s.voda1 <= 100);
        QVERIFY(s.voda2 >= 0 && s.voda2 <= 100);
        QVERIFY(s.dsus >= 0 && s.dsus <= 100);
        QVERIFY(s.tnk1 >= 0 && s.tnk1 <= 700);
        QVERIFY(s.g1t1 >= 0);
        QVERIFY(s.rab == 0 || s.rab == 1);
        QVERIFY(s.rn >= -1 && s.rn <= 1);
        if (s.rab == 0) {
            // A standing hydrocyclone has neither load nor feed.
            QCOMPARE(s.rn, 0);
            QCOMPARE(s.tnk1, 0.0);
            QCOMPARE(s.g1t1, 0.0);
            QCOMPARE(s.bkk1, 0);
        }
        if (s.rn > 0) {
            QCOMPARE(s.rab, 1);
            QCOMPARE(s.bkk1, 1);
            QVERIFY(s.tnk1 > 0);
        }
        // tnk1 is a rate per hour, so one minute adds tnk1/60 tonnes, while g1t1 counts tenths of
        // a tonne per minute. A tnk1 of 480 adds 8 t, and a g1t1 of 80 balances it.
        feedHours += s.tnk1 / 60;
        weighed += s.g1t1 * 0.1;
    }
    // The belt scale adds up to the feed rate: tonnes weighed against t/h over minutes.
    QVERIFY2(std::abs(weighed - feedHours) < 0.01 * feedHours,
             qPrintable(QStringLiteral("%1 t weighed, %2 t fed").arg(weighed).arg(feedHours)));
    // Loaded most of the time, at a typical feed.
    qsizetype loaded = 0;
    for (const PlantSample &s : samples)
        loaded += s.rn > 0 ? 1 : 0;
    // Integer arithmetic: for 20160 samples the loaded minutes must exceed 12096.
    QVERIFY(loaded > samples.size() * 6 / 10);
    // feedHours·60 brings back the sum of tnk1 over all minutes; divided by the loaded minutes it
    // gives the mean rate while loaded.
    const double meanFeed = feedHours * 60 / double(loaded);
    QVERIFY2(meanFeed > 350 && meanFeed < 550, qPrintable(QString::number(meanFeed)));
}

void tst_PlantModel::stopsAndStartsAFewTimesAShift()
{
    PlantModel model(5);
    // Fourteen 720-minute shifts make one week of minutes.
    const int shifts = 14;
    Run(&model, kStart, shifts * 720);
    int starts = 0;
    int stops = 0;
    int loads = 0;
    for (const PlantEvent &event : model.TakeEvents()) {
        // Events are counted by exact text against the PlantMessages strings, so a message with
        // added words would not count.
        starts += event.text == PlantMessages::StartUp() ? 1 : 0;
        stops += event.text == PlantMessages::Stop() ? 1 : 0;
        loads += event.text == PlantMessages::FeedOn() ? 1 : 0;
    }
    // From 1 to 5 stops per shift on average. Starts and stops may differ by one because the run
    // can end in mid-cycle. Each stop must be matched by more than one feed start overall.
    QVERIFY2(stops >= shifts && stops <= 5 * shifts, qPrintable(QString::number(stops)));
    QVERIFY(std::abs(starts - stops) <= 1);
    QVERIFY2(loads > stops, qPrintable(QString::number(loads)));
}

void tst_PlantModel::standsForTheHandOver()
{
    PlantModel model(9);
    // Four days from 06:00 contain 07:00 and 19:00 four times each, which is the 8 changes counted
    // below.
    const QList<PlantSample> samples = Run(&model, kStart, 4 * 1440);
    // Every shift change (07:00, 19:00) is followed within the hour by a standstill.
    int changes = 0;
    for (int i = 0; i < samples.size(); ++i) {
        const QTime time = samples[i].recMoment.time();
        // Only the samples exactly at 07:00 or 19:00 open a window.
        if (time.minute() != 0 || (time.hour() != 7 && time.hour() != 19))
            continue;
        ++changes;
        bool stood = false;
        // The window is the change minute and the 59 after it, cut short at the end of the
        // samples.
        for (int j = i; j < std::min<qsizetype>(i + 60, samples.size()); ++j)
            stood = stood || samples[j].rab == 0;
        QVERIFY2(stood, qPrintable(samples[i].recMoment.toString()));
    }
    QCOMPARE(changes, 8);
}

void tst_PlantModel::heldPlantKeepsItsStateOverShiftChanges_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rab");
    QTest::addColumn<int>("rn");
    QTest::addColumn<int>("bkk1");
    // Mode is passed as an int because the enum is not a registered test-data type.
    QTest::newRow("running under load") << int(PlantModel::Mode::Loaded) << 1 << 1 << 1;
    QTest::newRow("standing") << int(PlantModel::Mode::Stopped) << 0 << 0 << 0;
}

// Held, the plant keeps its state through two days of schedule and shift changes.
void tst_PlantModel::heldPlantKeepsItsStateOverShiftChanges()
{
    QFETCH(int, mode);
    QFETCH(int, rab);
    QFETCH(int, rn);
    QFETCH(int, bkk1);
    PlantModel model(5);
    // Hold is applied before any Step, so even the first sample must show the held state.
    model.Hold(PlantModel::Mode(mode));
    for (const PlantSample &sample : Run(&model, kStart, 2 * 1440)) {
        QCOMPARE(sample.rab, rab);
        QCOMPARE(sample.rn, rn);
        QCOMPARE(sample.bkk1, bkk1);
    }
}

void tst_PlantModel::densityRequestReachesNextRowAndProcess()
{
    PlantModel model(3);
    QDateTime moment = RunUntilLoaded(&model, kStart);
    // Clears the events of the warm-up, so the search below only sees what followed the request.
    model.TakeEvents();
    SetPointRequest request;
    request.userName = QStringLiteral("root@127.0.0.1");
    request.plsz = 1450;
    model.Apply(request, moment);

    const QList<PlantSample> after = Run(&model, moment, 60);
    // The request takes effect in the first sample after Apply, and requestedPlsz appears only in
    // that sample; the next one keeps the new plsz with no request attached.
    QCOMPARE(after[0].plsz, 1450.0);
    QCOMPARE(after[0].requestedPlsz, std::optional<double>(1450));
    QVERIFY(!after[0].requestedUrnsz);
    QVERIFY(!after[1].requestedPlsz);
    QCOMPARE(after[1].plsz, 1450.0);
    // From 1500 the density settles at the new value within a quarter of an hour.
    QVERIFY2(MeanDensityError(after.mid(15), 1450) < 12,
             qPrintable(QString::number(MeanDensityError(after.mid(15), 1450))));
    QVERIFY(ContainsText(model.TakeEvents(),
                         QStringLiteral("Задание плотности суспензии 1450 кг/м3 принято от root@127.0.0.1")));
}

void tst_PlantModel::levelRequestIsFollowed()
{
    PlantModel model(4);
    QDateTime moment = RunUntilLoaded(&model, kStart);
    SetPointRequest request;
    request.userName = QStringLiteral("root@localhost");
    request.urnsz = 62.5;
    model.Apply(request, moment);
    const QList<PlantSample> after = Run(&model, moment, 40);
    QCOMPARE(after[0].urnsz, 62.5);
    QCOMPARE(after[0].requestedUrnsz, std::optional<double>(62.5));
    QVERIFY(!after[0].requestedPlsz);
    double sum = 0;
    // Averages the last 20 of the 40 samples; the level must be within 4 of 62.5.
    for (const PlantSample &s : after.mid(20))
        sum += s.urns;
    QVERIFY(std::abs(sum / 20 - 62.5) < 4);
    // The number in the message uses a decimal comma, as numbersInMessages checks.
    QVERIFY(ContainsText(model.TakeEvents(),
                         QStringLiteral("Задание уровня в сборнике НС 62,5 % принято от root@localhost")));
}

void tst_PlantModel::requestsOutsideLimitsAreRefused_data()
{
    QTest::addColumn<bool>("density");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("accepted");
    // Density requests from 1350 to 1700 inclusive are accepted. Anything below, far above,
    // negative or not a number is refused.
    QTest::newRow("density lowest") << true << 1350.0 << true;
    QTest::newRow("density highest") << true << 1700.0 << true;
    QTest::newRow("density just below") << true << 1349.9 << false;
    QTest::newRow("density huge") << true << 1e12 << false;
    QTest::newRow("density negative") << true << -1480.0 << false;
    QTest::newRow("density not a number") << true << std::nan("") << false;
    // Level requests from 20 up are accepted; 80.5 and 0 are refused.
    QTest::newRow("level lowest") << false << 20.0 << true;
    QTest::newRow("level above highest") << false << 80.5 << false;
    QTest::newRow("level zero") << false << 0.0 << false;
}

void tst_PlantModel::requestsOutsideLimitsAreRefused()
{
    QFETCH(bool, density);
    QFETCH(double, value);
    QFETCH(bool, accepted);
    PlantModel model(1);
    // One Step before the request gives the model a running state, and TakeEvents clears what that
    // step logged.
    model.Step(kStart);
    model.TakeEvents();
    SetPointRequest request;
    request.userName = QStringLiteral("root@127.0.0.1");
    (density ? request.plsz : request.urnsz) = value;
    model.Apply(request, kStart);
    const PlantSample next = model.Step(kStart.addSecs(60));
    const double inForce = density ? next.plsz : next.urnsz;
    // For the NaN row, inForce == value is false whatever is in force, so that row rests on the
    // check below that the default stays.
    QCOMPARE(inForce == value, accepted);
    if (!accepted)
        QCOMPARE(inForce, density ? 1500.0 : 50.0);
    // The row shows what was asked for, granted or not.
    const std::optional<double> requested = density ? next.requestedPlsz : next.requestedUrnsz;
    QVERIFY(requested.has_value());
    const QList<PlantEvent> events = model.TakeEvents();
    QVERIFY(!events.isEmpty());
    // The event carries the moment given to Apply, not the moment of the next step.
    QCOMPARE(events.first().moment, kStart);
    QVERIFY(events.first().text.contains(QStringLiteral("root@127.0.0.1")));
    QCOMPARE(events.first().text.contains(QStringLiteral("отклонено")), !accepted);
}

void tst_PlantModel::editedLimitsChangeAlarms()
{
    // The same plant logs density alarms with a tight tolerance and none with a wide one;
    // a high-level limit below the set value raises the level alarm.
    PlantLimits tight;
    // A tolerance of 3 should be crossed by ordinary noise. A high-level limit of 45 sits below
    // the default level set value of 50 that restoreContinuesStoredState checks.
    tight.densityTolerance = 3;
    tight.levelHigh = 45;
    PlantLimits wide;
    wide.densityTolerance = 1000;
    // Both models use seed 8, so any difference in alarms comes from the limits alone.
    PlantModel tightModel(8);
    PlantModel wideModel(8);
    tightModel.SetLimits(tight);
    wideModel.SetLimits(wide);
    Run(&tightModel, kStart, 1440);
    Run(&wideModel, kStart, 1440);
    const QList<PlantEvent> tightEvents = tightModel.TakeEvents();
    QVERIFY(ContainsText(tightEvents, QStringLiteral("Плотность суспензии вне допуска: ")));
    QVERIFY(ContainsText(tightEvents, QStringLiteral("Уровень в сборнике НС высокий: ")));
    QVERIFY(!ContainsText(wideModel.TakeEvents(), QStringLiteral("вне допуска")));
}

void tst_PlantModel::restoreContinuesStoredState()
{
    PlantSample stored;
    stored.recMoment = kStart;
    stored.pls = 1528;
    stored.plsz = 1530;
    stored.urns = 57;
    stored.urnsz = 55;
    stored.urks = 62;
    stored.rab = 0;
    PlantModel model(2);
    // A stored row with rab 0 restores the plant as Stopped.
    model.Restore(stored);
    QCOMPARE(model.GetMode(), PlantModel::Mode::Stopped);
    const PlantSample next = model.Step(kStart.addSecs(60));
    QCOMPARE(next.plsz, 1530.0);
    QCOMPARE(next.urnsz, 55.0);
    QCOMPARE(next.rab, 0);
    // One step later the density must still be within 10 of the stored 1528.
    QVERIFY(std::abs(next.pls - 1528) < 10);

    // A row without set values (NULL read as 0) keeps the plant's own defaults.
    PlantSample empty;
    empty.recMoment = kStart;
    empty.rab = 1;
    empty.rn = 1;
    PlantModel fresh(2);
    fresh.Restore(empty);
    QCOMPARE(fresh.GetMode(), PlantModel::Mode::Loaded);
    QCOMPARE(fresh.DensitySet(), 1500.0);
    QCOMPARE(fresh.LevelSet(), 50.0);
}

void tst_PlantModel::limitsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("known");
    QTest::addColumn<double>("tolerance");
    // Names are matched after trimming and without regard to case.
    QTest::newRow("exact") << "PLS_DOPUSK" << 25.0 << true << 25.0;
    QTest::newRow("padded, lower case") << "  pls_dopusk   " << 30.0 << true << 30.0;
    // An unknown name, or a NaN or infinite value, makes Set return false and leaves the default
    // tolerance of 40.
    QTest::newRow("unknown") << "PLS_TOLERANCE" << 25.0 << false << 40.0;
    QTest::newRow("not a number") << "PLS_DOPUSK" << std::nan("") << false << 40.0;
    QTest::newRow("infinite") << "PLS_DOPUSK" << double(INFINITY) << false << 40.0;
}

void tst_PlantModel::limitsByName()
{
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(bool, known);
    QFETCH(double, tolerance);
    PlantLimits limits;
    QCOMPARE(limits.Set(name, value), known);
    QCOMPARE(limits.densityTolerance, tolerance);
}

void tst_PlantModel::numbersInMessages_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Numbers use a decimal comma and at most two decimals, rounded: 52.256 gives "52,26".
    QTest::newRow("whole") << 1480.0 << "1480";
    QTest::newRow("one decimal") << 1450.5 << "1450,5";
    QTest::newRow("two decimals") << 52.25 << "52,25";
    QTest::newRow("rounded") << 52.256 << "52,26";
    // -0.001 rounds to zero and prints as "0", not "-0".
    QTest::newRow("negative zero") << -0.001 << "0";
    QTest::newRow("negative") << -1480.0 << "-1480";
    // Very large values switch to the exponent form "1E+12".
    QTest::newRow("huge") << 1e12 << "1E+12";
}

void tst_PlantModel::numbersInMessages()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(PlantMessages::Number(value), text);
}

QTEST_APPLESS_MAIN(tst_PlantModel)
#include "tst_plantmodel.moc"
