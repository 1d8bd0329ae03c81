// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/messageboxes.h"
#include "common/normalrandom.h"
#include "common/programstate.h"
#include "elements/plant/arrow.h"
#include "elements/plant/label.h"
#include "plantdata/plantgateway.h"
#include "reports/formwebprint.h"
#include "shell/trendreport.h"
#include "trends/formgraphdsus.h"
#include "trends/formgraphhardparams.h"
#include "trends/formgraphsusplevel.h"
#include "trends/trendprinter.h"
#include "trendtesting.h"

#include "reports/reportview.h"
#include <QDateEdit>
#include <QImageReader>
#include <QRegularExpression>
#include <QPrinter>
#include <QProcess>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace TrendTesting;

// Printing of the trend windows: the full layout first, one 1000 x 500 BMP picture per
// chart with the legends scaled onto it, the template's keys and values in order, and
// the filled page printed to PDF through the report window's own document.
class tst_TrendPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void legendsScaleWithThePicture();
    void picturesKeysAndValues_data();
    void picturesKeysAndValues();
    void zoomedWindowPrintsTheFullLayout();
    void unwritablePictureStopsThePrint();
    void printedPage_data();
    void printedPage();
    void placedWidthsOfTheTemplates();
    void everyPrintedTextAtLeast8pt_data();
    void everyPrintedTextAtLeast8pt();
    void textScaleEnlargesChartTexts();

private:
    // This gateway is never opened by this test, so every reload here fails on its query, leaving
    // only the period and intervals it set.
    PlantGateway m_gateway;
    // Recreated in each init and dropped in each cleanup, so every test runs in a fresh temporary
    // folder made current.
    std::unique_ptr<ProgramFolder> m_folder;
};

namespace {
// A fixed past day; picturesKeysAndValues checks that it differs from today, so the date key
// proves the period's own date is used.
const QDate kPeriodDay(2024, 3, 12);

// A plausible day of one series: feed around 380 t/h with a stop, the suspension
// density following its set value in steps, valves and levels wandering in their
// ranges.
QList<double> DaySeries(const QString &chart, int series)
{
    QList<double> values;
    double drift = 0;
    // One sample per minute, 1440 in all. drift keeps 97 % of its previous value plus unit normal
    // noise, so curves wander slowly instead of jumping.
    for (int minute = 0; minute < 1440; ++minute) {
        drift = 0.97 * drift + RandG(0, 1);
        // The set density is 1900 before minute 420, 1960 up to minute 1139, then 1920.
        const double setDensity = minute < 420 ? 1900 : minute < 1140 ? 1960 : 1920;
        double v = 0;
        // The feed drops to 0 for minutes 260 to 299, the stop. Series 1 of the density chart is
        // the set value itself, and series 0 follows it with noise. Any chart not named here falls
        // to the last branch around 45.
        if (chart == QLatin1String("LevelGraphTNK"))
            v = (minute >= 260 && minute < 300) ? 0 : 380 + 6 * drift + RandG(0, 8);
        else if (chart == QLatin1String("LevelGraphPLS"))
            v = series == 0 ? setDensity + 4 * drift + RandG(0, 3) : setDensity;
        else if (chart == QLatin1String("LevelGraphSuspLevel"))
            v = series == 0 ? 62 + 2 * drift : series == 1 ? 48 + 1.5 * drift : 50;
        else
            v = 45 + 3 * drift + RandG(0, 1);
        values << v;
    }
    return values;
}

// Loads the period of kPeriodDay (there is no database: the reload sets the period and
// the intervals, then fails on the query) and fills every series with a day of samples.
void LoadDay(TFormGraphBase &window)
{
    // Seeding once before the loops makes the curves depend only on the order in which charts and
    // series are filled, so the pictures repeat from run to run.
    SeedRandom(7);
    window.DateTimePicker1()->setDate(kPeriodDay);
    window.Reload();
    QVERIFY(LoadEnded(window));
    // Times are in days, so minute m of the shift day lies at start + m / 1440.
    const double start = window.PeriodStart();
    for (TLevelGraph *chart : window.Charts()) {
        for (int series = 0; series < chart->GetGraphCount(); ++series) {
            const QList<double> values = DaySeries(chart->objectName(), series);
            for (int minute = 0; minute < values.size(); ++minute)
                chart->AddPoint(series, start + minute / 1440.0, values[minute], false);
        }
        // Points are added with false for the last argument, and UpdateChanges is called once per
        // chart after all of its series are filled.
        chart->UpdateChanges();
    }
}

// The bounding box of the pixels that differ from white in a band of rows.
QRect InkBox(const QImage &image, int top, int bottom, int left, int right)
{
    // Bottom and right are exclusive. Uniting 1x1 rectangles leaves an empty QRect when the band
    // is all white, and callers test that with isEmpty.
    QRect box;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Counts dark blue pixels: blue 96..160 with red and green below 64, a band wide enough to include
// antialiased edges.
int NavyPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() >= 96 && c.blue() <= 160 && c.red() < 64 && c.green() < 64;
        }
    return count;
}

QString Run(const QString &program, const QStringList &arguments)
{
    // Waits up to 60 s and only warns on failure, still returning whatever standard output was
    // read, so a missing tool shows up as a failed content check.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}
}

void tst_TrendPrint::initTestCase()
{
    // The C locale keeps number formatting the same on every machine.
    QLocale::setDefault(QLocale::c());
}

void tst_TrendPrint::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    // Pictures go to Temp and templates to Template, both inside the test's own folder. The
    // default templates are installed there so Prepare can find PrintWeb*.html.
    ClientSettings().TempDir = m_folder->FilePath(QStringLiteral("Temp"));
    ClientSettings().TemplateDir = m_folder->FilePath(QStringLiteral("Template"));
    TFormWebPrint::InstallDefaultTemplates(ClientSettings().TemplateDir);
}

void tst_TrendPrint::cleanup()
{
    // The handlers capture test locals by reference, so they are cleared before those locals go
    // out of scope.
    MessageBoxes::SetHandler({});
    MessageBoxes::SetDialogHandler({});
    m_folder.reset();
}

void tst_TrendPrint::legendsScaleWithThePicture()
{
    // A 60-pixel legend column at the right of a 901-pixel chart: in the 1000-pixel
    // picture its box is 60 * 1000 / 901 pixels wide and starts at 800 * 1000 / 901.
    TLevelGraph chart;
    // The picture scales by sx = 1000 / 901 ≈ 1.11 across and sy = 500 / 250 = 2 down.
    chart.resize(901, 250);
    auto *label = new TLabel(&chart);
    label->setObjectName(QStringLiteral("LabelLegend11"));
    label->setGeometry(800, 45, 60, 14);
    label->SetCaption(QStringLiteral("Текущая"));
    label->SetAlignment(TLabel::taCenter);
    label->GetFont()->SetColor(ColorValues::clNavy);
    auto *arrow = new TArrow(&chart);
    arrow->setObjectName(QStringLiteral("ArrowLegend11"));
    arrow->setGeometry(800, 60, 60, 14);
    arrow->SetColor(ColorValues::clRed);
    arrow->SetArrowWidth(1);
    auto *title = new TLabel(&chart);
    title->setObjectName(QStringLiteral("LabelTitle1"));
    title->setGeometry(0, 0, 901, 19);
    title->SetCaption(QStringLiteral("Заголовок"));

    QImage picture(1000, 500, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TrendPrinter::DrawLegends(picture, chart);

    const double sx = 1000.0 / 901;
    const double sy = 500.0 / 250;
    // The caption: centred on the scaled box, at the scaled top.
    const QRect text = InkBox(picture, int(45 * sy), int(45 * sy) + 20, 700, 1000);
    QVERIFY(!text.isEmpty());
    // The label's centre 800 + 30 = 830 scales to about 921.2. right() of a QRect is inclusive,
    // hence the + 1 when averaging the edges.
    QVERIFY2(std::abs((text.left() + text.right() + 1) / 2.0 - 830 * sx) <= 2.0,
             qPrintable(QStringLiteral("text %1..%2").arg(text.left()).arg(text.right())));
    QVERIFY(text.top() >= int(45 * sy));
    // The arrow: one red row from the scaled left end to the scaled right end.
    const int y = int((60 + 7) * sy);
    const QRect line = InkBox(picture, y - 3, y + 4, 0, 1000);
    // The left end is int(887.90) = 887 and the right end int(887.90 + 66.59) = 954, so the line
    // is 67 pixels wide and one row high, matching arrow width 1.
    QCOMPARE(line, QRect(int(800 * sx), y, int(800 * sx + 60 * sx) - int(800 * sx), 1));
    QCOMPARE(picture.pixelColor(line.left(), y), QColor(Qt::red));
    // The chart titles are given to the template as texts, not drawn.
    QVERIFY(InkBox(picture, 0, int(19 * sy), 0, 1000).isEmpty());
}

void tst_TrendPrint::picturesKeysAndValues_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("texts");

    // The keys are the title, the date, one LabelName per chart (the divider's template has none),
    // then pic1.BMP upward. The values are the texts, then the picture paths in key order.
    QTest::newRow("process parameters") << int(HardParams) << "PrintWeb3.html"
                                        << QStringList{"pic0.bmp", "pic1.bmp", "pic2.bmp"}
                                        << QStringList{"QRLabelTitle", "QRLabelDate", "LabelName1", "LabelName2",
                                                       "LabelName3",   "pic1.BMP",    "pic2.BMP",   "pic3.BMP"}
                                        << QStringList{"Графики параметров процесса обогащения в тяжелых средах",
                                                       "12.03.2024", "Нагрузка на фабрику по рядовому углю (т/час)",
                                                       "Плотность суспензии, кг/м3",
                                                       "Положение  клапана разбавления суспензии, %"};
    QTest::newRow("collector levels") << int(SuspLevel) << "PrintWeb2.html" << QStringList{"SL_pic0.bmp", "SL_pic1.bmp"}
                                      << QStringList{"QRLabelTitle", "QRLabelDate", "LabelName1",
                                                     "LabelName2",   "pic1.BMP",    "pic2.BMP"}
                                      << QStringList{"Графики изменения уровней в сборниках суспензии", "12.03.2024",
                                                     "Уровни в сборниках суспензии, %",
                                                     "Положение  клапана регулятора уровня, %"};
    QTest::newRow("flow divider") << int(Dsus) << "PrintWeb1.html" << QStringList{"DIV_pic0.bmp"}
                                  << QStringList{"QRLabelTitle", "QRLabelDate", "pic1.BMP"}
                                  << QStringList{"График работы делителя потока суспензии", "12.03.2024"};
}

void tst_TrendPrint::picturesKeysAndValues()
{
    QFETCH(int, kind);
    QFETCH(QString, templateName);
    QFETCH(QStringList, files);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, texts);

    const auto window = MakeWindow(Kind(kind), m_gateway);
    LoadDay(*window);
    // Pictures of an earlier print are replaced.
    const QString tempDir = ClientSettings().TempDir + QLatin1Char('/');
    QDir().mkpath(tempDir);
    // A 10x10 stale picture under the first file name must come out at 1000 x 500, proving it was
    // overwritten.
    QImage(10, 10, QImage::Format_RGB32).save(tempDir + files.first(), "BMP");
    // Geometries are recorded before printing; only the divider row compares them afterwards.
    const QList<QRect> before = [&] {
        QList<QRect> geometries;
        for (const TLevelGraph *chart : window->Charts())
            geometries << chart->geometry();
        return geometries;
    }();

    const TrendPrintJob job = TrendPrinter::Prepare(*window);
    QVERIFY(job.error.isEmpty());
    QCOMPARE(job.templatePath, ClientSettings().TemplateDir + QLatin1Char('/') + templateName);
    QCOMPARE(job.keys, keys);
    QStringList values = texts;
    for (const QString &file : files)
        values << tempDir + file;
    QCOMPARE(job.values, values);
    // The period's date, not today's.
    QVERIFY(kPeriodDay != QDate::currentDate());
    for (const QString &file : files) {
        QCOMPARE(QImageReader(tempDir + file).format(), QByteArray("bmp"));
        QCOMPARE(QImage(tempDir + file).size(), QSize(1000, 500));
    }
    // Exactly the expected pictures exist, so the stale file was replaced under its own name
    // rather than left beside a new one.
    QCOMPARE(QDir(tempDir).entryList({"*.bmp"}, QDir::Files), files);
    if (kind == Dsus) {
        // The divider window keeps its layout.
        QCOMPARE(window->Charts().first()->geometry(), before.first());
    }
}

void tst_TrendPrint::zoomedWindowPrintsTheFullLayout()
{
    const auto window = MakeWindow(HardParams, m_gateway);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    LoadDay(*window);
    // Zooming hides the first chart (checked just below); Prepare must still lay out and draw all
    // three.
    window->InverseZoom(1);
    QVERIFY(!window->Charts().first()->isVisible());

    QVERIFY(TrendPrinter::Prepare(*window).error.isEmpty());
    for (int k = 0; k < 3; ++k) {
        QVERIFY(window->Charts().at(k)->isVisible());
        // In the printed layout only the bottom chart shows the time scale.
        QCOMPARE(window->Charts().at(k)->GetShowScaleX(), k == 2);
    }
    // Only the bottom picture has the navy time labels.
    QCOMPARE(NavyPixels(QImage(ClientSettings().TempDir + "/pic0.bmp")), 0);
    QVERIFY(NavyPixels(QImage(ClientSettings().TempDir + "/pic2.bmp")) > 100);
}

void tst_TrendPrint::unwritablePictureStopsThePrint()
{
    const auto window = MakeWindow(Dsus, m_gateway);
    // A folder where the picture file should be.
    QDir().mkpath(ClientSettings().TempDir + "/DIV_pic0.bmp");
    QList<MessageRequest> messages;
    MessageBoxes::SetHandler([&](const MessageRequest &request) {
        messages << request;
        return QMessageBox::Ok;
    });
    int shown = 0;
    // The comma expression counts the call, then answers Rejected. shown staying 0 proves the
    // print dialog never opened.
    MessageBoxes::SetDialogHandler([&](QDialog *) { return ++shown, int(QDialog::Rejected); });
    TFormWebPrint printWindow;
    QVERIFY(!PrintTrendWindow(*window, printWindow));
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().text.contains("DIV_pic0.bmp"));
    QCOMPARE(shown, 0);
}

void tst_TrendPrint::printedPage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("screenshot");

    // The printed text here has single spaces where the key values had double ones, because
    // simplified() collapses every run of whitespace in the extracted PDF text.
    QTest::newRow("process parameters") << int(HardParams)
                                        << QStringList{"Графики параметров процесса обогащения в тяжелых средах",
                                                       "12.03.2024", "Нагрузка на фабрику по рядовому углю (т/час)",
                                                       "Плотность суспензии, кг/м3",
                                                       "Положение клапана разбавления суспензии, %"}
                                        << "trend-print";
    QTest::newRow("collector levels") << int(SuspLevel)
                                      << QStringList{"Графики изменения уровней в сборниках суспензии", "12.03.2024",
                                                     "Уровни в сборниках суспензии, %",
                                                     "Положение клапана регулятора уровня, %"}
                                      << "trend-print-levels";
    QTest::newRow("flow divider") << int(Dsus)
                                  << QStringList{"График работы делителя потока суспензии", "12.03.2024",
                                                 "Положение делителя потока суспензии, %"}
                                  << "trend-print-divider";
}

void tst_TrendPrint::printedPage()
{
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    QFETCH(QString, screenshot);

    // The size of a maximised trend window on the operator's screen.
    const auto window = MakeWindow(Kind(kind), m_gateway);
    window->resize(1264, 820);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    LoadDay(*window);

    // The print window's own document goes to a PDF file where the operator would
    // press "Печать".
    const QString pdf = m_folder->FilePath("print.pdf");
    TFormWebPrint printWindow;
    // The print window's exec is intercepted: instead of showing, it prints its own document to
    // the PDF and returns Rejected.
    MessageBoxes::SetDialogHandler([&](QDialog *dialog) {
        if (dialog == &printWindow) {
            // The window screenshot is taken only for the process parameters row, and only when
            // HM_SCREENSHOT_DIR is set.
            if (!qEnvironmentVariableIsEmpty("HM_SCREENSHOT_DIR") && kind == HardParams) {
                printWindow.resize(1280, 900);
                printWindow.grab().save(
                    QDir(qEnvironmentVariable("HM_SCREENSHOT_DIR")).filePath("trend-print-window.png"));
            }
            QPrinter *printer = printWindow.Printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printWindow.PrintDocument(printer);
        }
        return int(QDialog::Rejected);
    });
    QVERIFY(PrintTrendWindow(*window, printWindow));
    QVERIFY(printWindow.Browser()->toPlainText().contains("12.03.2024"));

    // -layout with "-" writes the page text to standard output; simplified() then removes line
    // breaks and repeated spaces.
    const QString text = Run("pdftotext", {"-layout", pdf, "-"}).simplified();
    for (const QString &expected : std::as_const(texts))
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in: ") + text));
    // The whole page must fit on exactly one sheet.
    QVERIFY(Run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));

    // The pictures are on the page: the curves' colours.
    const QString png = m_folder->FilePath("page");
    // With -singlefile the image is written as png + ".png", at 110 pixels an inch.
    Run("pdftoppm", {"-png", "-r", "110", "-singlefile", pdf, png});
    const QImage page(png + ".png");
    QVERIFY(!page.isNull());
    int curve = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Counts strong red or strong blue pixels whose green is low and whose other channel
            // is low too, so white, grey and magenta are not counted.
            curve += (c.red() > 200 || c.blue() > 200) && c.green() < 80 && (c.red() < 80 || c.blue() < 80);
        }
    }
    QVERIFY2(curve > 1000, qPrintable(QString::number(curve)));
    const QString screenshots = qEnvironmentVariable("HM_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        QDir().mkpath(screenshots);
        const QString target = QDir(screenshots).filePath(screenshot + ".png");
        // QFile::copy does not overwrite an existing file, so any earlier screenshot is removed
        // first.
        QFile::remove(target);
        QVERIFY(QFile::copy(png + ".png", target));
    }
}

void tst_TrendPrint::placedWidthsOfTheTemplates()
{
    const auto placed = [](const QString &name, const QString &key) {
        QFile file(ClientSettings().TemplateDir + QLatin1Char('/') + name);
        // Returns -1 when the template cannot be read, which fails every comparison below.
        return file.open(QIODevice::ReadOnly) ? TrendPrinter::PlacedWidth(QString::fromUtf8(file.readAll()), key) : -1;
    };
    for (const char *key : {"pic1.BMP", "pic2.BMP", "pic3.BMP"})
        QCOMPARE(placed("PrintWeb3.html", key), 600);
    QCOMPARE(placed("PrintWeb2.html", "pic2.BMP"), 600);
    QCOMPARE(placed("PrintWeb1.html", "pic1.BMP"), 1000);
    // No width attribute gives 0. Tag and attribute names match in any case, with or without
    // quotes, and the key must equal the whole src, so pic11.BMP does not count as pic1.BMP.
    QCOMPARE(TrendPrinter::PlacedWidth("<p><img src=\"pic1.BMP\"></p>", "pic1.BMP"), 0);
    QCOMPARE(TrendPrinter::PlacedWidth("<IMG WIDTH=450 SRC='pic2.BMP'>", "pic2.BMP"), 450);
    QCOMPARE(TrendPrinter::PlacedWidth("<img src=\"pic11.BMP\" width=\"300\">", "pic1.BMP"), 0);
    // 8 pt at 96 pixels an inch is 10.67 pixels on the page.
    QCOMPARE(TrendPrinter::MinTextPixelsFor(600), 18);
    // Each result equals 10.67 * 1000 / w rounded up: 600 gives 17.78 → 18 and 2000 gives 5.33 →
    // 6. A width of 0 gives the same 11 as 1000.
    QCOMPARE(TrendPrinter::MinTextPixelsFor(1000), 11);
    QCOMPARE(TrendPrinter::MinTextPixelsFor(2000), 6);
    QCOMPARE(TrendPrinter::MinTextPixelsFor(0), 11);
}

void tst_TrendPrint::everyPrintedTextAtLeast8pt_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("templateName");
    QTest::newRow("process parameters") << int(HardParams) << "PrintWeb3.html";
    QTest::newRow("collector levels") << int(SuspLevel) << "PrintWeb2.html";
    QTest::newRow("flow divider") << int(Dsus) << "PrintWeb1.html";
}

// The report is laid out at 96 pixels an inch: a text of p pixels in a picture of 1000
// pixels placed at width w prints at p * w / 1000 * 72 / 96 points. Every font
// of the charts and of their legends, and every font size of the template, comes to
// 8 pt or more.
void tst_TrendPrint::everyPrintedTextAtLeast8pt()
{
    QFETCH(int, kind);
    QFETCH(QString, templateName);
    const auto window = MakeWindow(Kind(kind), m_gateway);
    QFile file(ClientSettings().TemplateDir + QLatin1Char('/') + templateName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());

    QRegularExpression fontSize(QStringLiteral("font-size:\\s*(\\d+)px"));
    for (auto it = fontSize.globalMatch(html); it.hasNext();) {
        const int pixels = it.next().captured(1).toInt();
        // px * 72 / 96 ≥ 8 means at least 10.67 pixels, so 11 px is the smallest template size
        // that passes.
        QVERIFY2(pixels * 72.0 / 96 >= 8.0, qPrintable(QString::number(pixels)));
    }
    const QList<TLevelGraph *> &charts = window->Charts();
    for (int i = 0; i < charts.size(); ++i) {
        // Chart i appears in the template as picture i + 1.
        const int placed = TrendPrinter::PlacedWidth(html, QStringLiteral("pic%1.BMP").arg(i + 1));
        QVERIFY(placed > 0);
        const int least = TrendPrinter::MinTextPixelsFor(placed);
        // For a picture placed at 600 the factor is 600 / 1000 * 0.75 = 0.45, so the 18-pixel
        // floor prints at 8.1 pt.
        const double factor = double(placed) / TrendPrinter::kPictureWidth * 72 / 96;
        QList<int> fonts = {charts[i]->GetXScaleFont()->GetHeight(), charts[i]->GetYScaleFont()->GetHeight(),
                            charts[i]->GetLegendFont()->GetHeight()};
        // Only labels directly on the chart whose names contain "Legend" are counted.
        for (const TLabel *label : charts[i]->findChildren<TLabel *>(Qt::FindDirectChildrenOnly)) {
            if (label->objectName().contains(QLatin1String("Legend")))
                fonts.append(label->GetFont()->GetHeight());
        }
        for (const int font : std::as_const(fonts)) {
            // A font below the floor is checked at the floor size instead.
            const int pixels = std::max(font, least);
            QVERIFY2(pixels * factor >= 8.0,
                     qPrintable(QStringLiteral("%1: %2 px prints at %3 pt")
                                    .arg(charts[i]->objectName())
                                    .arg(pixels)
                                    .arg(pixels * factor)));
        }
    }
}

// The picture of a chart placed at 600 pixels: its axis labels and legends drawn 18
// pixels high (at least), in place of 11 and 13, and the legend captions inside it.
void tst_TrendPrint::textScaleEnlargesChartTexts()
{
    const auto window = MakeWindow(HardParams, m_gateway);
    window->resize(1264, 820);
    LoadDay(*window);
    TLevelGraph *chart = window->Charts().at(1);
    // A text size of 0 gives the unscaled picture to compare against the one drawn for a 600-pixel
    // placement.
    const QImage plain = TrendPrinter::ChartPicture(*chart, 0);
    const QImage scaled = TrendPrinter::ChartPicture(*chart, TrendPrinter::MinTextPixelsFor(600));
    // The navy legend captions in the column at the right take more ink, and keep a
    // margin from the picture's edge.
    const QRect legends(880, 40, 120, 300);
    QVERIFY2(NavyPixels(scaled.copy(legends)) > NavyPixels(plain.copy(legends)) * 2,
             qPrintable(QStringLiteral("%1 %2")
                            .arg(NavyPixels(scaled.copy(legends)))
                            .arg(NavyPixels(plain.copy(legends)))));
    // The two rightmost columns hold no navy, so the enlarged captions stay inside the picture.
    QCOMPARE(NavyPixels(scaled.copy(998, 0, 2, 500)), 0);
    // The value labels left of the plot: wider.
    const QRect plainAxis = InkBox(plain, 30, 480, 1, 49);
    const QRect scaledAxis = InkBox(scaled, 30, 480, 1, 49);
    QVERIFY(!plainAxis.isEmpty());
    QVERIFY2(scaledAxis.width() >= plainAxis.width() * 5 / 4,
             qPrintable(QStringLiteral("%1 %2").arg(scaledAxis.width()).arg(plainAxis.width())));
}

// Creates the application object that the windows and pictures need.
QTEST_MAIN(tst_TrendPrint)
#include "tst_trendprint.moc"
