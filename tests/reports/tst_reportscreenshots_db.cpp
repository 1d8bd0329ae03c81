// SPDX-License-Identifier: MIT
#include "reports/formbaseview.h"
#include "reports/formlogview.h"
#include "reports/formsvodtable.h"
#include "reports/reportgrid.h"
#include "reporttesting.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

// Renders the three report windows with simulator data into PNG files in the folder
// HM_SCREENSHOT_DIR (skipped without it): the yesterday's shift day as an operator
// would look it up in the morning, at the size of a maximised child window.
class tst_ReportScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void svodTable();
    void logView();
    void baseView();

private:
    // Resizes, shows and waits until the window is exposed, then saves its grab as name.png in
    // m_folder.
    void Save(QWidget &window, const QString &name);

    PlantGateway m_gateway;
    QString m_folder;
    QDate m_day;
};

namespace {
const QSize kWindowSize(1280, 900);
// The simulator executable built under the build folder.
const char *const kSimulator = HM_BINARY_DIR "/bin/plantsim";
}

void tst_ReportScreenshots::initTestCase()
{
    m_folder = qEnvironmentVariable("HM_SCREENSHOT_DIR");
    if (m_folder.isEmpty() || !TestDatabase::Available())
        QSKIP("set HM_SCREENSHOT_DIR (and start the test server) to render the report windows");
    if (!QFile::exists(QLatin1String(kSimulator)))
        QSKIP("build the plantsim target first");
    QDir().mkpath(m_folder);
    // A Russian locale, so dates and numbers appear in the screenshots as operators see them.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TestDatabase::Reset();
    QProcess simulator;
    simulator.setProcessChannelMode(QProcess::ForwardedChannels);
    // Fills 14 days of data with a fixed seed, so every run renders the same values; the
    // simulator's output goes straight to the console.
    TestDatabase::StartSimulator(simulator, {QStringLiteral("--backfill-days"), QStringLiteral("14"),
                                             QStringLiteral("--seed"), QStringLiteral("5")});
    // Waits up to two minutes for the backfill to finish successfully.
    QVERIFY(simulator.waitForFinished(120000) && simulator.exitCode() == 0);
    QVERIFY(TestDatabase::OpenGateway(m_gateway));
    // Going back 7 hours gives the running shift day with the change at 07:00, and one day earlier
    // gives yesterday's. For example, 05:00 on the 10th becomes 22:00 on the 9th, so m_day is the
    // 8th.
    m_day = QDateTime::currentDateTime().addSecs(-7 * 3600).date().addDays(-1);
}

void tst_ReportScreenshots::Save(QWidget &window, const QString &name)
{
    window.resize(kWindowSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.grab().save(QDir(m_folder).filePath(name + QStringLiteral(".png"))));
}

void tst_ReportScreenshots::svodTable()
{
    TFormSvodTable window(m_gateway);
    window.SetDay(m_day);
    window.Reload();
    QVERIFY(ReportTesting::Settled(window));
    // The summary for one day has four rows.
    QCOMPARE(window.Grid().model()->rowCount(), 4);
    Save(window, QStringLiteral("svodtable"));
}

void tst_ReportScreenshots::logView()
{
    TFormLogView window(m_gateway);
    window.SetDay(m_day);
    // The first showing starts the load, and the second save captures the filled grid.
    Save(window, QStringLiteral("logview"));   // the first showing loads
    QVERIFY(ReportTesting::Settled(window));
    QVERIFY(window.Grid().model()->rowCount() > 0);
    Save(window, QStringLiteral("logview"));
}

void tst_ReportScreenshots::baseView()
{
    TFormBaseView window(m_gateway);
    // Covers the day from 07:00 to 23:59:59.
    window.SetPeriod(QDateTime(m_day, QTime(7, 0)), QDateTime(m_day, QTime(23, 59, 59)));
    window.Load();
    QVERIFY(ReportTesting::Settled(window));
    QVERIFY(window.Grid().model()->rowCount() > 0);
    Save(window, QStringLiteral("baseview"));
}

QTEST_MAIN(tst_ReportScreenshots)
#include "tst_reportscreenshots_db.moc"
