// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/linkbanner.h"
#include "common/normalrandom.h"
#include "common/programstate.h"
#include "diagram/formmnemo.h"
#include "elements/core/elementfont.h"
#include "elements/plant/anitrans.h"
#include "elements/plant/arrow.h"
#include "elements/plant/columnmixer.h"
#include "elements/plant/ebm.h"
#include "elements/plant/flake.h"
#include "elements/plant/gflake.h"
#include "elements/plant/outfield.h"
#include "elements/plant/pump.h"
#include "elements/plant/valve.h"
#include "elements/plant/watercircle.h"
#include "elements/plant/watermeo.h"
#include "paintcounter.h"
#include "plantdata/dbconnection.h"
#include "plantdata/livestate.h"
#include "shownpicture.h"
#include "testclock.h"
#include "testdatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// The diagram's tick driven by process rows in the test database, read through the
// live state as the main window refreshes it once a second.
class tst_FormMnemoDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyFieldShowsItsColumn();
    void noRowShowsZeros();
    void lostLinkShowsZerosAndStandingColours();
    void lostLinkMarkedUntilItReturns();
    void lateLinkSaysSo();
    void runningWithoutConveyor();
    void conveyorRunsEmpty();
    void rockBallsWithLoad();
    void coalSizeFromFeed_data();
    void coalSizeFromFeed();
    void flowDivider();
    void stoppingRecoloursWithinOneTick();
    void forcedRecolourUntilFirstLoadedTick();
    void unchangedValuesCauseNoRepaint();
    void standingPlantRepaintsNothing();
    void runningPlantRepaintsOnlyWhatMoves();

private:
    // Mirrors the pu_data columns that Feed inserts, in the same order. Every field starts at
    // zero, so a default Row writes a row of zeros and each test sets only the columns it checks.
    struct Row
    {
        // Feed writes these with QString::arg's default 'g' format, so at most six significant
        // digits reach the database; 1452.4 is written as "1452.4".
        double URKS = 0, URNS = 0, URNSZ = 0, PLS = 0, PLSZ = 0, VODA1 = 0, VODA2 = 0, DSUS = 0;
        // In the tests, RAB 1 gives the running colours and 0 the standing ones. RN 1 with BKK1 1
        // loads the conveyor, and RN -1 runs it down with no coal shown.
        int RAB = 0, RN = 0;
        double TNK1 = 0;
        int BKK1 = 0;
    };

    // Writes the row as the newest process row, refreshes the live state with a
    // heartbeat that old, then runs the diagram's tick `ticks` times.
    void Feed(const Row &row, double heartbeatAge = 1, int ticks = 1);
    // Reads the live state as the refresh does and judges it at `now`.
    void Refresh(const QDateTime &now);
    // Calls the form's timer slot directly, because init stops the timer; zero ticks runs nothing.
    void Tick(int ticks = 1);
    // Plant values of a standing plant, none of them zero.
    static Row StandingRow();
    // Counters of the paints of each widget, from after the window's own first paints.
    static QList<PaintCounter *> CountPaints(const QList<QWidget *> &widgets);
    // Looks an element up by object name through the form, cast to the asked type.
    template <class T>
    T *Get(const char *name) const
    {
        return m_form->Element<T>(QString::fromLatin1(name));
    }
    // The number an output field holds, as opposed to its caption, which is rounded for display.
    double Out(const char *name) const { return Get<TOutField>(name)->GetOutValue(); }
    // Checks every colour group against one set: On when running, Off when standing. It ends by
    // comparing the form's own running flag.
    void VerifyGroupColours(const TColorSets &sets, bool running);

    // The connection the main window's refresh reads on, used here on the test's thread.
    DbConnection m_connection{QStringLiteral("formmnemo-test"), {3, 5, 5, 5}};
    // A fresh temporary folder per test, made the working directory in init so anything the form
    // writes lands there.
    std::unique_ptr<QTemporaryDir> m_folder;
    // The form holds a reference to this live state, so the form must be destroyed first; cleanup
    // resets them in that order.
    std::unique_ptr<LiveState> m_live;
    std::unique_ptr<TFormMnemo> m_form;
    // Rows fed so far in the current test. Each new row is stamped one minute after the previous
    // one.
    int m_rows = 0;
};

namespace {
// Every row time and heartbeat is derived from this moment, which is why the banners show
// 10:00:00.
const QDateTime kStart(QDate(2024, 3, 1), QTime(10, 0, 0));

// The literal form Feed puts into SQL for RecMoment and the heartbeat.
QString Moment(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Colour sets whose every entry tells set and index apart.
void DistinctColourSets()
{
    // For example OnColors[3] becomes 0x010103 and OffColors[3] becomes 0x020203. A wrong colour
    // therefore shows both which set and which index it came from. Program().colors is shared
    // across tests, so it is rewritten before each one.
    for (int i = 0; i < TColorSets::kCount; ++i) {
        Program().colors.OnColors[size_t(i)] = 0x010100 + i;
        Program().colors.OffColors[size_t(i)] = 0x020200 + i;
    }
}

// Collects every TElement below the form whose tag equals the given one, searching all
// descendants.
QList<TElement *> Tagged(const QWidget &form, int tag)
{
    QList<TElement *> elements;
    for (TElement *element : form.findChildren<TElement *>()) {
        if (element->GetTag() == tag)
            elements.append(element);
    }
    return elements;
}
}

// Runs once: without a server the whole test case is skipped, and otherwise one connection is
// opened and kept for every test.
void tst_FormMnemoDb::initTestCase()
{
    if (!TestDatabase::Available())
        QSKIP("no test database server");
    // The parameters must be set before Open; a failed open ends the test case with the driver's
    // error text.
    m_connection.SetParams(TestDatabase::Params());
    QString error;
    QVERIFY2(m_connection.Open(&error), qPrintable(error));
}

// Each test starts from an empty database, distinct colour sets, a new working folder, and a new
// live state and form, in that order.
void tst_FormMnemoDb::init()
{
    TestDatabase::Reset();
    DistinctColourSets();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_folder->path()));
    m_rows = 0;
    m_live = std::make_unique<LiveState>();
    m_form = std::make_unique<TFormMnemo>(*m_live);
    m_form->Timer1()->stop();   // ticks are run by hand
}

// The form goes before the live state it refers to. The working directory is moved off the
// temporary folder before that folder is removed.
void tst_FormMnemoDb::cleanup()
{
    m_form.reset();
    m_live.reset();
    QDir::setCurrent(QDir::tempPath());
    m_folder.reset();
}

// The n-th row of a test is stamped kStart plus 60·n seconds, so the third row is at 10:02:00. The
// heartbeat in last_state gets the same moment, and the live state is judged heartbeatAge seconds
// later. In the tests an age of 11 s is judged Lost and 7 s Late, while zero ticks only refreshes.
void tst_FormMnemoDb::Feed(const Row &row, double heartbeatAge, int ticks)
{
    const QDateTime moment = kStart.addSecs(60 * m_rows++);
    TestDatabase::Exec(QStringLiteral("insert into pu_data (RecMoment, URKS, URNS, URNSZ, PLS, PLSZ, VODA1, "
                                      "VODA2, DSUS, RAB, RN, TNK1, BKK1) values ('%1', %2, %3, %4, %5, %6, "
                                      "%7, %8, %9, %10, %11, %12, %13)")
                           .arg(Moment(moment))
                           .arg(row.URKS)
                           .arg(row.URNS)
                           .arg(row.URNSZ)
                           .arg(row.PLS)
                           .arg(row.PLSZ)
                           .arg(row.VODA1)
                           .arg(row.VODA2)
                           .arg(row.DSUS)
                           .arg(row.RAB)
                           .arg(row.RN)
                           .arg(row.TNK1)
                           .arg(row.BKK1));
    // Replacing the row with Id 1 keeps a single heartbeat row, carrying the moment of the newest
    // process row.
    TestDatabase::Exec(QStringLiteral("replace into last_state (Id, RecMoment) values (1, '%1')").arg(Moment(moment)));
    // The age is in seconds and may be fractional, so it is turned into milliseconds before being
    // added.
    Refresh(moment.addMSecs(qint64(heartbeatAge * 1000)));
    Tick(ticks);
}

// A failed read fails the test, but QVERIFY2 returns only from this helper, so the caller goes on
// running. Apply takes the reading before Judge rates the link at the given moment.
void tst_FormMnemoDb::Refresh(const QDateTime &now)
{
    const LiveReading reading = LiveReading::Read(m_connection);
    QVERIFY2(reading.Ok(), qPrintable(reading.error));
    m_live->Apply(reading, 0);
    m_live->Judge(now, 0);
}

void tst_FormMnemoDb::Tick(int ticks)
{
    for (int i = 0; i < ticks; ++i)
        m_form->Timer1Timer();
}

// Arrows tagged 100 to 600 use indexes 0 to 5, and elements tagged 900 use index 8 for their
// water. The motor's rotor and stator use 6 and 7. Elements under a group tag that are not arrows
// are skipped by the cast.
void tst_FormMnemoDb::VerifyGroupColours(const TColorSets &sets, bool running)
{
    const auto &set = running ? sets.OnColors : sets.OffColors;
    const QList<QPair<int, int>> groups = {{100, 0}, {200, 1}, {300, 2}, {400, 3}, {500, 4}, {600, 5}};
    for (const auto &[tag, index] : groups) {
        for (TElement *element : Tagged(*m_form, tag)) {
            if (auto *arrow = qobject_cast<TArrow *>(element))
                QCOMPARE(arrow->GetColor(), set[size_t(index)]);
        }
    }
    for (TElement *element : Tagged(*m_form, 900))
        QCOMPARE(static_cast<TWaterCircle *>(element)->GetWaterColor(), set[8]);
    QCOMPARE(Get<TValve>("ValveKS")->GetBrush()->GetColor(), set[0]);
    QCOMPARE(Get<TValve>("ValveNS")->GetPen()->GetColor(), set[1]);
    QCOMPARE(Get<TOutField>("OutField_VODA1")->GetPen()->GetColor(), set[2]);
    QCOMPARE(Get<TGFlake>("GFlake_REG")->GetWaterBrush()->GetColor(), set[0]);
    QCOMPARE(Get<TColumnMixer>("ColumnMixer1")->GetWaterBrush()->GetColor(), set[0]);
    QCOMPARE(Get<TEBM>("EBM1")->GetRotorBrush()->GetColor(), set[6]);
    QCOMPARE(Get<TEBM>("EBM1")->GetStatorBrush()->GetColor(), set[7]);
    QCOMPARE(Get<TWaterMEO>("WaterMEO_DSUS")->GetWaterBrush()->GetColor(), set[0]);
    QCOMPARE(Get<TWaterMEO>("WaterMEO_DSUS")->GetBrush()->GetColor(), set[1]);
    QCOMPARE(Get<TPump>("PumpKS")->GetBrush()->GetColor(), set[0]);
    QCOMPARE(Get<TPump>("PumpNS")->GetBrush()->GetColor(), set[1]);
    QCOMPARE(m_form->Running(), running);
}

void tst_FormMnemoDb::everyFieldShowsItsColumn()
{
    Row row;
    row.URKS = 61;
    row.URNS = 42;
    row.URNSZ = 55;
    row.PLS = 1452.4;
    row.PLSZ = 1450;
    row.VODA1 = 23;
    row.VODA2 = 36;
    row.DSUS = 18;
    row.TNK1 = 287.6;
    row.RAB = 1;
    Feed(row);
    QCOMPARE(Out("OutField_KS_level"), 61.0);
    QCOMPARE(Get<TFlake>("Flake_KS")->GetWaterLevel(), 61.0);
    QCOMPARE(Out("OutField_NS_level"), 42.0);
    QCOMPARE(Get<TFlake>("Flake_NS")->GetWaterLevel(), 42.0);
    QCOMPARE(Out("OutField_NSZ_level"), 55.0);
    QCOMPARE(Out("OutField_PLS"), 1452.4);
    QCOMPARE(Out("OutField_PLSZ"), 1450.0);
    QCOMPARE(Out("OutField_VODA1"), 23.0);
    QCOMPARE(Get<TWaterMEO>("WaterMEO_VODA1")->GetPosition(), 77.0);
    QCOMPARE(Out("OutField_VODA2"), 36.0);
    QCOMPARE(Get<TWaterMEO>("WaterMEO_VODA2")->GetPosition(), 64.0);
    QCOMPARE(Out("OutField_TNK"), 287.6);
    // As the operator reads them.
    QCOMPARE(Get<TOutField>("OutField_PLS")->GetCaption(), QString::fromUtf8("1452 кг/м3"));
    QCOMPARE(Get<TOutField>("OutField_TNK")->GetCaption(), QString::fromUtf8("288 т/ч"));
    QCOMPARE(Get<TOutField>("OutField_KS_level")->GetCaption(), QStringLiteral("61 %"));
}

// With an empty pu_data the last-data query is open but has no row. Every value then reads zero,
// and the flipped divider field reads 100 − 0 = 100.
void tst_FormMnemoDb::noRowShowsZeros()
{
    Refresh(kStart);
    QVERIFY(m_live->IsLastDataOpen());
    QVERIFY(!m_live->HasLastRow());
    Tick();
    QCOMPARE(Out("OutField_PLS"), 0.0);
    QCOMPARE(Get<TOutField>("OutField_PLS")->GetCaption(), QString::fromUtf8("0 кг/м3"));
    QCOMPARE(Get<TOutField>("OutField_DSUS_FLIP")->GetCaption(), QStringLiteral("100 %"));
    QCOMPARE(Get<TFlake>("Flake_NS")->GetWaterLevel(), 0.0);
}

// The row says running and loaded, but with an 11 s heartbeat the link is Lost. After ten ticks
// every field is zero, the actuators stand at 100, the conveyor and blade have not moved and there
// are no balls. The standing colours show.
void tst_FormMnemoDb::lostLinkShowsZerosAndStandingColours()
{
    Row row;
    row.URKS = 61;
    row.URNS = 42;
    row.URNSZ = 55;
    row.PLS = 1452;
    row.PLSZ = 1450;
    row.VODA1 = 23;
    row.VODA2 = 36;
    row.DSUS = 18;
    row.TNK1 = 287;
    row.RAB = 1;
    row.RN = 1;
    row.BKK1 = 1;
    const double position = Get<TAniTrans>("AniTrans1")->GetPosition();
    const int angle = Get<TEBM>("EBM1")->GetBladeAngle();
    // Both values were taken before this Feed, so they prove that none of its ten ticks moved the
    // conveyor or the blade.
    Feed(row, 11, 10);
    QCOMPARE(m_live->LinkState(), LiveState::Link::Lost);
    for (const char *field :
         {"OutField_PLS", "OutField_PLSZ", "OutField_KS_level", "OutField_NS_level", "OutField_NSZ_level",
          "OutField_VODA1", "OutField_VODA2", "OutField_DSUS", "OutField_TNK"})
        QCOMPARE(Out(field), 0.0);
    QCOMPARE(Out("OutField_DSUS_FLIP"), 100.0);
    QCOMPARE(Get<TFlake>("Flake_KS")->GetWaterLevel(), 0.0);
    QCOMPARE(Get<TFlake>("Flake_NS")->GetWaterLevel(), 0.0);
    for (const char *actuator : {"WaterMEO_VODA1", "WaterMEO_VODA2", "WaterMEO_DSUS"})
        QCOMPARE(Get<TWaterMEO>(actuator)->GetPosition(), 100.0);
    QCOMPARE(Get<TColumnMixer>("ColumnMixer1")->GetWaterLevel(), 0.0);
    QCOMPARE(Get<TGFlake>("GFlake_REG")->GetWaterLevel(), 0.0);
    QCOMPARE(Get<TAniTrans>("AniTrans1")->GetPosition(), position);
    QCOMPARE(Get<TEBM>("EBM1")->GetBladeAngle(), angle);
    QCOMPARE(Get<TColumnMixer>("ColumnMixer1")->BallCount(), 0);
    VerifyGroupColours(Program().colors, false);

    // A late heartbeat is not a lost one: the same row then shows.
    Feed(row, 7);
    QCOMPARE(m_live->LinkState(), LiveState::Link::Late);
    QCOMPARE(Out("OutField_PLS"), 1452.0);
}

// Lost: the banner across the top with the time of the last heartbeat, every value
// field a grey dash on its own background; one tick after the link is good again the
// numbers and no banner.
void tst_FormMnemoDb::lostLinkMarkedUntilItReturns()
{
    // The clock held 20 s past kStart is what the banner's 20-second age is measured against.
    TestClock clock(kStart.addSecs(20));
    Row row;
    row.PLS = 1452;
    row.PLSZ = 1450;
    row.URNSZ = 55;
    // A 1 s heartbeat leaves the link good, so the banner stays hidden and all ten value fields
    // are live.
    Feed(row, 1);
    QVERIFY(m_form->LinkBanner()->isHidden());
    QCOMPARE(m_form->ValueFields().size(), 10);
    for (TOutField *field : m_form->ValueFields())
        QVERIFY(field->IsLive());
    QCOMPARE(Get<TOutField>("OutField_PLSZ")->ShownText(), QStringLiteral("1450 кг/м3"));

    // No new row is written, so the only heartbeat is the one at kStart, now 20 s old, which is
    // Lost.
    Refresh(kStart.addSecs(20));
    QCOMPARE(m_live->LinkState(), LiveState::Link::Lost);
    Tick();
    TLinkBanner *banner = m_form->LinkBanner();
    QVERIFY(!banner->isHidden());
    QCOMPARE(banner->text(),
             QStringLiteral("НЕТ СВЯЗИ С СЕРВЕРОМ УПРАВЛЕНИЯ. Последний сигнал сервера: 10:00:00 (20 с назад)"));
    // The banner spans the full design width at the top of the form and is 40 pixels high.
    QCOMPARE(banner->geometry(), QRect(0, 0, TFormMnemo::kDesignWidth, 40));
    for (TOutField *field : m_form->ValueFields()) {
        QVERIFY2(!field->IsLive(), qPrintable(field->objectName()));
        QCOMPARE(field->ShownText(), TOutField::NotLiveText());
        QCOMPARE(field->ShownColor(), ColorValues::clGray);
    }
    // Drawn: the banner red across the top, the field's text grey, nothing in its own
    // colour.
    m_form->resize(TFormMnemo::kDesignWidth, TFormMnemo::kDesignHeight);
    const QImage picture = m_form->grab().toImage();
    // The two pixels sit near opposite corners inside the 40-pixel banner, so together they show
    // it covers the whole strip.
    QCOMPARE(picture.pixelColor(3, 3), QColor(0xC0, 0, 0));
    QCOMPARE(picture.pixelColor(TFormMnemo::kDesignWidth - 3, 36), QColor(0xC0, 0, 0));
    TOutField *plsz = Get<TOutField>("OutField_PLSZ");
    const QImage field = plsz->grab().toImage();
    const QColor own = ToQColor(plsz->GetFont()->GetColor());
    // The font colour must differ from grey; otherwise counting zero pixels of it would prove
    // nothing.
    QVERIFY(own != ToQColor(ColorValues::clGray));
    int grey = 0, coloured = 0;
    // A 4-pixel margin is skipped on every side, so the border is not counted; only exact colour
    // matches are tallied.
    for (int y = 4; y < field.height() - 4; ++y) {
        for (int x = 4; x < field.width() - 4; ++x) {
            const QColor c = field.pixelColor(x, y);
            grey += c == ToQColor(ColorValues::clGray);
            coloured += c == own;
        }
    }
    QVERIFY(grey > 10);
    QCOMPARE(coloured, 0);

    // The heartbeat at kStart is 2 s old at this moment, which counts as a good link again.
    Refresh(kStart.addSecs(2));   // the heartbeat is fresh again
    Tick();
    QVERIFY(banner->isHidden());
    for (TOutField *field : m_form->ValueFields())
        QVERIFY(field->IsLive());
    QCOMPARE(plsz->ShownText(), QStringLiteral("1450 кг/м3"));
    QCOMPARE(Out("OutField_PLS"), 1452.0);
}

void tst_FormMnemoDb::lateLinkSaysSo()
{
    // The 7 s age puts the link at Late: the banner shows the Late notice, yet every field stays
    // live and shows its value.
    TestClock clock(kStart.addSecs(7));
    Row row;
    row.PLS = 1452;
    Feed(row, 7);
    QCOMPARE(m_live->LinkState(), LiveState::Link::Late);
    const LinkNotice &notice = m_form->LinkBanner()->Notice();
    QCOMPARE(notice.level, LinkNotice::Level::Late);
    QCOMPARE(notice.text,
             QStringLiteral("ДАННЫЕ ЗАПАЗДЫВАЮТ. Последний сигнал сервера управления: 10:00:00 (7 с назад)"));
    QVERIFY(!m_form->LinkBanner()->isHidden());
    for (TOutField *field : m_form->ValueFields())
        QVERIFY(field->IsLive());
    QCOMPARE(Out("OutField_PLS"), 1452.0);
}

// Running with no load. The mixer is filled to 80, and the regulating tank's level stays within 7
// of 70, taking more than 10 distinct values over 20 ticks. The conveyor, blade, balls and step
// counter all stay at rest.
void tst_FormMnemoDb::runningWithoutConveyor()
{
    Row row;
    row.RAB = 1;
    const double position = Get<TAniTrans>("AniTrans1")->GetPosition();
    Feed(row);
    VerifyGroupColours(Program().colors, true);
    QCOMPARE(Get<TColumnMixer>("ColumnMixer1")->GetWaterLevel(), 80.0);
    QSet<double> levels;
    for (int tick = 0; tick < 20; ++tick) {
        Tick();
        const double level = Get<TGFlake>("GFlake_REG")->GetWaterLevel();
        QVERIFY2(qAbs(level - 70) < 7, qPrintable(QString::number(level)));
        levels.insert(level);
    }
    QVERIFY(levels.size() > 10);   // it ripples
    QCOMPARE(Get<TAniTrans>("AniTrans1")->GetPosition(), position);
    QCOMPARE(Get<TEBM>("EBM1")->GetBladeAngle(), 0);
    QCOMPARE(Get<TColumnMixer>("ColumnMixer1")->BallCount(), 0);
    QCOMPARE(m_form->StepCounter(), 0);
}

// The load flag with RN −1 and 51 t/h runs the conveyor backwards, one unit per tick, with no coal
// shown. The lump size is still taken from the feed, 10.5 as in the size table.
void tst_FormMnemoDb::conveyorRunsEmpty()
{
    Row row;
    row.RAB = 1;
    row.BKK1 = 1;
    row.RN = -1;
    row.TNK1 = 51;
    Feed(row);
    auto *conveyor = Get<TAniTrans>("AniTrans1");
    const double start = conveyor->GetPosition();
    Tick(3);
    // Start is read after Feed's own tick, so the three ticks here move the conveyor by 3.
    QCOMPARE(conveyor->GetPosition(), start - 3);
    QVERIFY(!conveyor->GetShowCoal());
    QCOMPARE(conveyor->GetRk(), 10.5);
    // Four ticks in all, Feed's and three more, take the angle 0 → 359 → 358 → 357 → 356.
    QCOMPARE(Get<TEBM>("EBM1")->GetBladeAngle(), 356);   // 0 wraps to 359, then down
    QCOMPARE(Get<TColumnMixer>("ColumnMixer1")->BallCount(), 0);
    QCOMPARE(m_form->StepCounter(), 0);

    // The phase wraps from below 0 to the top.
    conveyor->SetPosition(0.5);
    Tick();
    // Taking one unit from 0.5 goes below 0, and the position lands on 100, not 99.5.
    QCOMPARE(conveyor->GetPosition(), 100.0);
}

void tst_FormMnemoDb::rockBallsWithLoad()
{
    Row row;
    row.RAB = 1;
    row.BKK1 = 1;
    row.RN = 1;
    row.TNK1 = 120;
    // Zero ticks here, so tick 1 of the loop is the first loaded tick.
    Feed(row, 1, 0);
    auto *mixer = Get<TColumnMixer>("ColumnMixer1");
    QList<int> arrivals;
    for (int tick = 1; tick <= 16; ++tick) {
        const int before = mixer->BallCount();
        Tick();
        if (mixer->BallCount() > before)
            arrivals.append(tick);
    }
    // The first ball arrives at the fourth loaded tick and the next ones every six ticks after it.
    // The step counter counts every loaded tick, 16 here.
    QCOMPARE(arrivals, (QList<int>{4, 10, 16}));
    QCOMPARE(m_form->StepCounter(), 16);
    QVERIFY(Get<TAniTrans>("AniTrans1")->GetShowCoal());
}

// Feed in t/h against the lump size the conveyor shows. 1 and 2 t/h give 3 and 6, 51 gives 10.5,
// 150 gives 15, and a negative feed gives 0.
void tst_FormMnemoDb::coalSizeFromFeed_data()
{
    QTest::addColumn<double>("feed");
    QTest::addColumn<double>("size");
    QTest::newRow("1 t/h") << 1.0 << 3.0;
    QTest::newRow("2 t/h") << 2.0 << 6.0;
    QTest::newRow("51 t/h") << 51.0 << 10.5;
    QTest::newRow("150 t/h") << 150.0 << 15.0;
    QTest::newRow("negative") << -20.0 << 0.0;
}

void tst_FormMnemoDb::coalSizeFromFeed()
{
    QFETCH(double, feed);
    QFETCH(double, size);
    Row row;
    row.RAB = 1;
    row.BKK1 = 1;
    row.RN = 1;
    row.TNK1 = feed;
    Feed(row);
    QCOMPARE(Get<TAniTrans>("AniTrans1")->GetRk(), size);
}

// The divider's flipped field and its actuator both show 100 minus DSUS, so 30 gives 70.
void tst_FormMnemoDb::flowDivider()
{
    Row row;
    row.DSUS = 30;
    Feed(row);
    QCOMPARE(Get<TOutField>("OutField_DSUS")->GetCaption(), QStringLiteral("30 %"));
    QCOMPARE(Get<TOutField>("OutField_DSUS_FLIP")->GetCaption(), QStringLiteral("70 %"));
    QCOMPARE(Get<TWaterMEO>("WaterMEO_DSUS")->GetPosition(), 70.0);
}

// After five loaded ticks, one tick of a standing row brings the standing colours, and one tick of
// a running row brings the running ones back.
void tst_FormMnemoDb::stoppingRecoloursWithinOneTick()
{
    Row row;
    row.RAB = 1;
    row.BKK1 = 1;
    row.RN = 1;
    Feed(row, 1, 5);
    QVERIFY(m_form->StepCounter() >= 1);
    VerifyGroupColours(Program().colors, true);
    row.RAB = 0;
    Feed(row);
    VerifyGroupColours(Program().colors, false);
    row.RAB = 1;
    Feed(row);
    VerifyGroupColours(Program().colors, true);
}

void tst_FormMnemoDb::forcedRecolourUntilFirstLoadedTick()
{
    // Before the first loaded tick every tick gives the colours anew, so a change of
    // the sets shows at once; afterwards only a change of the running state does.
    Row row;
    // Running with no load leaves the step counter at 0, so this tick still recolours and the new
    // OnColors[0] shows.
    row.RAB = 1;
    Feed(row);
    Program().colors.OnColors[0] = 0x0A0B0C;
    Tick();
    QCOMPARE(Get<TPump>("PumpKS")->GetBrush()->GetColor(), 0x0A0B0C);

    row.BKK1 = 1;
    row.RN = 1;
    Feed(row);
    // The first loaded tick has now run; after it a change of the sets alone no longer recolours.
    QCOMPARE(m_form->StepCounter(), 1);
    Program().colors.OnColors[0] = 0x0D0E0F;
    Tick();
    QCOMPARE(Get<TPump>("PumpKS")->GetBrush()->GetColor(), 0x0A0B0C);
    // The configuration dialog forces it after accepting new colours.
    m_form->RecolourGroups(true);
    QCOMPARE(Get<TPump>("PumpKS")->GetBrush()->GetColor(), 0x0D0E0F);
}

void tst_FormMnemoDb::unchangedValuesCauseNoRepaint()
{
    // Showing the window and waiting for it can paint everything, and ticks must still be run only
    // by hand, so the timer is stopped again.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->Timer1()->stop();
    const QStringList watched = {
        QStringLiteral("OutField_PLS"),      QStringLiteral("OutField_PLSZ"),      QStringLiteral("OutField_KS_level"),
        QStringLiteral("OutField_NS_level"), QStringLiteral("OutField_NSZ_level"), QStringLiteral("OutField_VODA1"),
        QStringLiteral("OutField_VODA2"),    QStringLiteral("OutField_DSUS"),      QStringLiteral("OutField_DSUS_FLIP"),
        QStringLiteral("OutField_TNK"),      QStringLiteral("Flake_KS"),           QStringLiteral("Flake_NS"),
        QStringLiteral("ColumnMixer1"),      QStringLiteral("AniTrans1"),          QStringLiteral("EBM1")};
    // One counter per watched widget, index-aligned with the watched list.
    QList<PaintCounter *> counters;
    for (const QString &name : watched)
        counters.append(new PaintCounter(m_form->Element<QWidget>(name)));
    Row row;
    row.URKS = 61;
    row.URNS = 42;
    row.URNSZ = 55;
    row.PLS = 1452;
    row.PLSZ = 1450;
    row.VODA1 = 23;
    row.VODA2 = 36;
    row.DSUS = 18;
    row.TNK1 = 287;
    row.RAB = 1;
    Feed(row);
    // Settling after the first Feed keeps the repaints it caused out of the counts that follow.
    for (PaintCounter *counter : counters)
        counter->Settle();
    Tick(5);
    for (int i = 0; i < counters.size(); ++i)
        QVERIFY2(counters[i]->Flush() == 0, qPrintable(watched[i]));

    // One changed value repaints its own field only.
    row.PLS = 1460;
    Feed(row);
    for (int i = 0; i < counters.size(); ++i)
        QCOMPARE(counters[i]->Flush() > 0, watched[i] == QStringLiteral("OutField_PLS"));
}

tst_FormMnemoDb::Row tst_FormMnemoDb::StandingRow()
{
    Row row;
    row.URKS = 61;
    row.URNS = 42;
    row.PLS = 1452;
    row.PLSZ = 1450;
    row.DSUS = 18;
    return row;
}

// Installs a counter on each widget, waits 200 ms, then settles them all. The returned list is
// index-aligned with the widgets passed in.
QList<PaintCounter *> tst_FormMnemoDb::CountPaints(const QList<QWidget *> &widgets)
{
    QList<PaintCounter *> counters;
    for (QWidget *widget : widgets)
        counters.append(new PaintCounter(widget));
    QTest::qWait(200);   // the window's own first paints are done with
    for (PaintCounter *counter : counters)
        counter->Settle();
    return counters;
}

// While the plant stands the groups are coloured again at every tick; colours that are
// already in place must not repaint anything (a graphic element's writer repaints even
// an equal value, and a repainted see-through element repaints what lies under it).
void tst_FormMnemoDb::standingPlantRepaintsNothing()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->Timer1()->stop();
    // RAB stays 0, so this row is standing and three ticks put the standing colours in place
    // before counting starts.
    Feed(StandingRow(), 1, 3);
    // Every child widget is watched. Elements and counters share indexes, so a repaint can be
    // named by its widget.
    const QList<QWidget *> elements = m_form->findChildren<QWidget *>();
    const QList<PaintCounter *> counters = CountPaints(elements);
    Tick(5);
    QStringList repainted;
    for (int i = 0; i < counters.size(); ++i) {
        if (counters[i]->Flush() != 0)
            repainted.append(elements[i]->objectName());
    }
    QCOMPARE(repainted, QStringList());
}

// While the plant runs with unchanged values, a tick repaints the conveyor, the
// separator's drum, the mixer's lumps and the tank's rippling surface, and only what
// lies over them; the window then shows what a full drawing of it gives.
void tst_FormMnemoDb::runningPlantRepaintsOnlyWhatMoves()
{
    // The tank's ripple is drawn at random and leaves its picture as it was at about one
    // tick in four: a fixed sequence makes sure the counted ticks move it.
    SeedRandom(11);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->Timer1()->stop();
    Row row = StandingRow();
    row.TNK1 = 287;
    row.RAB = 1;
    row.RN = 1;
    row.BKK1 = 1;
    Feed(row, 1, 12);   // lumps in the mixer
    const QList<QWidget *> elements = m_form->findChildren<QWidget *>();
    const QList<PaintCounter *> counters = CountPaints(elements);
    Tick(6);

    // Together these rectangles, each mapped into form coordinates, make up the area that may
    // move.
    const QStringList moving = {"AniTrans1", "EBM1", "ColumnMixer1", "GFlake_REG"};
    QRegion movingArea;
    for (const QString &name : moving) {
        const QWidget *element = Get<QWidget>(qPrintable(name));
        movingArea += QRect(element->mapTo(m_form.get(), QPoint()), element->size());
    }
    QStringList repainted;
    // Each repainted widget must overlap the moving area; each moving element must itself have
    // repainted.
    for (int i = 0; i < counters.size(); ++i) {
        if (counters[i]->Flush() == 0)
            continue;
        repainted.append(elements[i]->objectName());
        const QRect place(elements[i]->mapTo(m_form.get(), QPoint()), elements[i]->size());
        QVERIFY2(movingArea.intersects(place), qPrintable(elements[i]->objectName()));
    }
    for (const QString &name : moving)
        QVERIFY2(repainted.contains(name), qPrintable(name));
    QVERIFY(Get<TColumnMixer>("ColumnMixer1")->BallCount() > 0);
    QVERIFY(!Get<TColumnMixer>("ColumnMixer1")->IsDirty());   // the vessel was not drawn again
    // The partly repainted window must match a full drawing of the same form.
    QCOMPARE(ShownPicture(*m_form), FullDrawing(*m_form));
}

// The class with Q_OBJECT is defined in this file, so its moc output is included here.
QTEST_MAIN(tst_FormMnemoDb)
#include "tst_formmnemo_db.moc"
