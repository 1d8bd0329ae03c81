// SPDX-License-Identifier: MIT
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "reports/formwebprint.h"
#include "reports/templatefiller.h"

#include "reports/reportview.h"
#include <QAbstractButton>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The report print window: template filling, the rotating output file in the temporary
// folder, the missing-template message, the view of local pictures, and print, page
// setup and preview through the dialog hook onto PDF files.
class tst_FormWebPrint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void substitute_data();
    void substitute();
    void splitLines_data();
    void splitLines();
    void listsOfDifferentLengthsShowNothing();
    void missingTemplateIsReported();
    void fivePrintsRotateFourFiles();
    void tempDirWithOrWithoutSeparator_data();
    void tempDirWithOrWithoutSeparator();
    void valuesCannotBreakTheHtml();
    void showsPicturesByAbsolutePath_data();
    void showsPicturesByAbsolutePath();
    void reprintShowsTheNewPicture();
    void printPreviewAndPageSetupButtons();
    void defaultTemplates_data();
    void defaultTemplates();
    void installKeepsExistingTemplates();

private:
    QString WriteTemplate(const QString &html) const;

    // A fresh folder for each test, made in init(); TempDir and every template and picture live
    // under it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Every message box request the code under test raises, in order, as captured by the handler
    // set in init().
    QList<MessageRequest> m_messages;
    // Every dialog passed to the dialog hook, the print window itself included.
    QList<QDialog *> m_dialogs;
    // Per-test answer for the dialog hook; when empty, each dialog is rejected.
    std::function<int(QDialog *)> m_onDialog;
};

namespace {
QString ReadFile(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file yields an empty string, so a failed compare shows an empty
    // text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString PdfText(const QString &pdf)
{
    QProcess process;
    // Needs pdftotext on the PATH; "-" sends the text to standard output, and -layout keeps the
    // lines of the page together.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits up to 30 seconds; if the tool is missing, the output and so the result are empty.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A picture of one colour written as a BMP file.
QString WritePicture(const QString &path, QColor color)
{
    // 40 by 20 pixels; the templates stretch it to their width and height attributes.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    image.save(path, "BMP");
    return path;
}

// Counts the pixels of a colour in a rendered widget.
int CountPixels(const QImage &image, QColor color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}
}

void tst_FormWebPrint::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // TempDir points at a subfolder that does not exist yet, so tests can tell whether printing
    // created it.
    ClientSettings().TempDir = m_dir->filePath(QStringLiteral("Temp"));
    ClientSettings().TemplateDir = QString();
    m_messages.clear();
    m_dialogs.clear();
    m_onDialog = nullptr;
    // Captures each request and answers Ok, so no modal box stops the test.
    MessageBoxes::SetHandler([this](const MessageRequest &request) {
        m_messages.append(request);
        return QMessageBox::Ok;
    });
    // Each exec of a dialog lands here instead of blocking; the answer comes from m_onDialog, or
    // Rejected when none is set.
    MessageBoxes::SetDialogHandler([this](QDialog *dialog) {
        m_dialogs.append(dialog);
        return m_onDialog ? m_onDialog(dialog) : int(QDialog::Rejected);
    });
}

void tst_FormWebPrint::cleanup()
{
    // The handlers capture this, so they are dropped before the test object's state is reused.
    MessageBoxes::SetHandler({});
    MessageBoxes::SetDialogHandler({});
}

QString tst_FormWebPrint::WriteTemplate(const QString &html) const
{
    // Always the same path, so each call overwrites the template written before.
    const QString path = m_dir->filePath(QStringLiteral("template.html"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(html.toUtf8());
    return path;
}

void tst_FormWebPrint::substitute_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");

    QTest::newRow("each key once") << "<h1>QRLabelTitle</h1><p>QRLabelDate</p>"
                                   << QStringList{"QRLabelTitle", "QRLabelDate"} << QStringList{"Графики", "12.03.2024"}
                                   << "<h1>Графики</h1><p>12.03.2024</p>";
    // Only the first occurrence of a key is replaced; the second QRLabelTitle stays as it is.
    QTest::newRow("only the first occurrence")
        << "QRLabelTitle and QRLabelTitle" << QStringList{"QRLabelTitle"} << QStringList{"T"} << "T and QRLabelTitle";
    // Keys are replaced in list order on the text as it stands: the title value brings a
    // QRLabelDate in front of the template's own, so the date lands inside the title and the
    // paragraph keeps the key.
    QTest::newRow("value holding a later key")
        << "<h1>QRLabelTitle</h1><p>QRLabelDate</p>" << QStringList{"QRLabelTitle", "QRLabelDate"}
        << QStringList{"Title QRLabelDate", "01.01.2024"} << "<h1>Title 01.01.2024</h1><p>QRLabelDate</p>";
    // A becomes x first, giving "x B"; then B becomes "A", and that A stays because its key was
    // already handled.
    QTest::newRow("value holding an earlier key is left alone")
        << "A B" << QStringList{"A", "B"} << QStringList{"x", "A"} << "x A";
    QTest::newRow("keys are case-sensitive")
        << "pic1.bmp pic1.BMP" << QStringList{"pic1.BMP"} << QStringList{"/tmp/pic0.bmp"} << "pic1.bmp /tmp/pic0.bmp";
    QTest::newRow("key missing from the text") << "abc" << QStringList{"LabelName3"} << QStringList{"x"} << "abc";
    // Keys are matched on the text with its lines joined by CR LF, so a key that spans a line
    // break is still found.
    QTest::newRow("key over a line break of the joined text")
        << "pic\r\n1.BMP" << QStringList{"pic\r\n1"} << QStringList{"P"} << "P.BMP";
    // When the counts differ nothing is replaced at all.
    QTest::newRow("lists of different lengths") << "A B" << QStringList{"A", "B"} << QStringList{"x"} << "A B";
    QTest::newRow("empty lists") << "A" << QStringList() << QStringList() << "A";
    // The empty key is skipped without shifting the pairing: y still goes with A.
    QTest::newRow("empty key skipped") << "A" << QStringList{"", "A"} << QStringList{"x", "y"} << "y";
}

void tst_FormWebPrint::substitute()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    QCOMPARE(TemplateFiller::Substitute(text, keys, values), expected);
}

void tst_FormWebPrint::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("LF and lone CR") << "a\nb\rc" << QStringList{"a", "b", "c"};
    QTest::newRow("empty lines kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    // Empty text gives no lines, while a lone break gives one empty line; a trailing break never
    // adds an extra empty line.
    QTest::newRow("empty text") << "" << QStringList();
    QTest::newRow("only a break") << "\r\n" << QStringList{""};
}

void tst_FormWebPrint::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TemplateFiller::SplitLines(text), lines);
    // Joining and splitting again gives the same lines.
    QCOMPARE(TemplateFiller::SplitLines(TemplateFiller::JoinLines(lines)), lines);
}

void tst_FormWebPrint::listsOfDifferentLengthsShowNothing()
{
    TFormWebPrint window;
    const QString path = WriteTemplate(QStringLiteral("<p>QRLabelTitle</p>"));
    // Mismatched key and value lists fail quietly: no message, no window, the counter unchanged
    // and the temporary folder not even created.
    QVERIFY(!window.PrintFromTemplate(path, {"QRLabelTitle", "QRLabelDate"}, {"only one"}));
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_dialogs.isEmpty());
    QCOMPARE(window.Counter(), 0);
    QVERIFY(!QFileInfo::exists(ClientSettings().TempDir));
}

void tst_FormWebPrint::missingTemplateIsReported()
{
    TFormWebPrint window;
    QVERIFY(!window.PrintFromTemplate(m_dir->filePath(QStringLiteral("none.html")), {"A"}, {"B"}));
    QCOMPARE(m_messages.size(), 1);
    // A missing template is reported once as a critical error with only an Ok button, and nothing
    // is shown.
    QCOMPARE(m_messages[0].text, QStringLiteral("Не могу открыть файл шаблона."));
    QCOMPARE(m_messages[0].caption, QStringLiteral("Ошибка"));
    QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
    QCOMPARE(m_messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(m_dialogs.isEmpty());
    QCOMPARE(window.Counter(), 0);
}

void tst_FormWebPrint::fivePrintsRotateFourFiles()
{
    TFormWebPrint window;
    const QString path = WriteTemplate(QStringLiteral("<html>\n<body>\n<p>QRLabelTitle</p>\n</body>\n</html>\n"));
    // The counter counts from 1 and the name takes it modulo 4, so the fifth print reuses
    // Type1.html.
    const QStringList expected{"Type1.html", "Type2.html", "Type3.html", "Type0.html", "Type1.html"};
    for (int i = 0; i < expected.size(); ++i) {
        const QString title = QStringLiteral("Отчёт %1").arg(i);
        QVERIFY(window.PrintFromTemplate(path, {"QRLabelTitle"}, {title}));
        QCOMPARE(QFileInfo(window.LastFile()).fileName(), expected[i]);
        // The template has LF breaks, yet the output file is written with CR LF after each line.
        QCOMPARE(ReadFile(window.LastFile()),
                 QStringLiteral("<html>\r\n<body>\r\n<p>%1</p>\r\n</body>\r\n</html>\r\n").arg(title));
        QVERIFY(window.Browser()->toPlainText().contains(title));
    }
    // Each print shows the window through the dialog hook, one dialog per print, the last being
    // the window itself.
    QCOMPARE(m_dialogs.size(), 5);
    QCOMPARE(m_dialogs.last(), &window);
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QCOMPARE(window.windowTitle(), QStringLiteral("Печать графиков работы"));
    // The fifth print overwrote the first; the four newest stay side by side.
    QCOMPARE(QDir(ClientSettings().TempDir).entryList(QDir::Files).size(), 4);
    QVERIFY(ReadFile(QDir(ClientSettings().TempDir).filePath("Type1.html")).contains("Отчёт 4"));
}

void tst_FormWebPrint::tempDirWithOrWithoutSeparator_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("without") << "";
    QTest::newRow("with") << "/";
}

void tst_FormWebPrint::tempDirWithOrWithoutSeparator()
{
    QFETCH(QString, suffix);
    const QString folder = m_dir->filePath(QStringLiteral("Temp"));
    // A trailing separator in the folder must not double up in the output path.
    QCOMPARE(TFormWebPrint::OutputFileName(folder + suffix, 2), folder + "/Type2.html");

    ClientSettings().TempDir = folder + suffix;
    TFormWebPrint window;
    // With no keys and no values the lists still match, and the missing Temp folder is created on
    // the way.
    QVERIFY(window.PrintFromTemplate(WriteTemplate(QStringLiteral("x")), {}, {}));
    QCOMPARE(window.LastFile(), folder + "/Type1.html");
    QVERIFY(QFileInfo::exists(folder + "/Type1.html"));
}

void tst_FormWebPrint::valuesCannotBreakTheHtml()
{
    TFormWebPrint window;
    const QString path = WriteTemplate(
        QStringLiteral("<p>QRLabelTitle</p><p title='QRLabelDate'>end</p><img src=\"pic1.BMP\"><p>after</p>"));
    const QString hostile = QStringLiteral("<b>A & B</b> \"q\" 'a'");
    // Each value is aimed at a different spot: element text, a single-quoted attribute and a
    // double-quoted src.
    QVERIFY(window.PrintFromTemplate(path, {"QRLabelTitle", "QRLabelDate", "pic1.BMP"},
                                     {hostile, "x' onload='y", "/tmp/a\" alt=\"z"}));
    const QString file = ReadFile(window.LastFile());
    QVERIFY(!file.contains("<b>"));
    // Both kinds of quote are escaped, so a value can close neither attribute style nor open a
    // tag.
    QVERIFY(file.contains("&lt;b&gt;A &amp; B&lt;/b&gt; &quot;q&quot; &#39;a&#39;"));
    QVERIFY(file.contains("title='x&#39; onload=&#39;y'"));
    QVERIFY(file.contains("src=\"/tmp/a&quot; alt=&quot;z\""));
    // The view reads the references back as the same characters.
    QCOMPARE(window.Browser()->toPlainText().split(QLatin1Char('\n')).first(), hostile);
    QVERIFY(window.Browser()->toPlainText().contains("after"));
}

void tst_FormWebPrint::showsPicturesByAbsolutePath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "pictures";
    // Blanks, '#' and '%' would turn into gaps, a fragment or an escape if the path were used as a
    // raw URL, yet the picture must still load.
    QTest::newRow("blanks and signs") << "my pictures #1 100%";
}

void tst_FormWebPrint::showsPicturesByAbsolutePath()
{
    QFETCH(QString, folder);
    QDir(m_dir->path()).mkpath(folder);
    const QString picture = WritePicture(m_dir->filePath(folder + "/pic0.bmp"), Qt::red);
    TFormWebPrint window;
    window.resize(800, 600);
    QVERIFY(window.PrintFromTemplate(WriteTemplate("<p><img src=\"pic1.BMP\" width=\"200\" height=\"100\"></p>"),
                                     {"pic1.BMP"}, {picture}));
    const QImage shown = window.Browser()->viewport()->grab().toImage();
    // Allows a 5-pixel margin on each side of the 200 by 100 picture, 17100 of its 20000 pixels.
    QVERIFY2(CountPixels(shown, Qt::red) >= 190 * 90, qPrintable(QString::number(CountPixels(shown, Qt::red))));
}

void tst_FormWebPrint::reprintShowsTheNewPicture()
{
    // The trend prints overwrite their pictures under the same names.
    const QString picture = WritePicture(m_dir->filePath("pic0.bmp"), Qt::red);
    const QString path = WriteTemplate("<p><img src=\"pic1.BMP\" width=\"200\" height=\"100\"></p>");
    TFormWebPrint window;
    window.resize(800, 600);
    QVERIFY(window.PrintFromTemplate(path, {"pic1.BMP"}, {picture}));
    QVERIFY(CountPixels(window.Browser()->viewport()->grab().toImage(), Qt::red) > 0);
    // Same file name, new colour; the second print must not show the red from the first load.
    WritePicture(picture, Qt::blue);
    QVERIFY(window.PrintFromTemplate(path, {"pic1.BMP"}, {picture}));
    const QImage shown = window.Browser()->viewport()->grab().toImage();
    QCOMPARE(CountPixels(shown, Qt::red), 0);
    QVERIFY(CountPixels(shown, Qt::blue) >= 190 * 90);
}

void tst_FormWebPrint::printPreviewAndPageSetupButtons()
{
    const QString picture = WritePicture(m_dir->filePath("pic0.bmp"), Qt::red);
    const QString path = WriteTemplate("<p>QRLabelTitle</p><p><img src=\"pic1.BMP\" width=\"400\" height=\"200\"></p>");
    const QString printed = m_dir->filePath("printed.pdf");
    const QString previewed = m_dir->filePath("previewed.pdf");
    QStringList seen;
    // Called for each dialog in turn: the window one clicks its buttons in order, which opens the
    // nested dialogs below.
    m_onDialog = [&](QDialog *dialog) {
        if (auto *window = qobject_cast<TFormWebPrint *>(dialog)) {
            window->findChild<QAbstractButton *>("ButPageSetup")->click();
            window->findChild<QAbstractButton *>("ButPrint")->click();
            window->findChild<QAbstractButton *>("ButPreview")->click();
            window->findChild<QAbstractButton *>("ButClose")->click();
            return int(QDialog::Rejected);
        }
        if (qobject_cast<QPageSetupDialog *>(dialog)) {
            seen << "page setup";
            return int(QDialog::Rejected);
        }
        if (auto *print = qobject_cast<QPrintDialog *>(dialog)) {
            seen << "print";
            // The print dialog's printer is turned into a PDF writer, so the accepted print leaves
            // a file for pdftotext.
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(printed);
            return int(QDialog::Accepted);
        }
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog)) {
            seen << "preview";
            QPrinter *printer = preview->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(previewed);
            // The hook replaces the preview's exec, so nothing would render unless paintRequested
            // is emitted here.
            emit preview->paintRequested(printer);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    TFormWebPrint window;
    QVERIFY(window.PrintFromTemplate(path, {"QRLabelTitle"}, {"Плотность суспензии"}));
    QCOMPARE(seen, QStringList({"page setup", "print", "preview"}));
    // The close button hides the window after the nested dialogs return.
    QVERIFY(!window.isVisible());
    for (const QString &pdf : {printed, previewed}) {
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Плотность суспензии")), qPrintable(pdf + ": " + text));
        // Neither the title nor the page holds a digit, so any '1' would be a page number printed
        // on the sheet.
        QVERIFY2(!text.contains(QLatin1Char('1')), "no page number on the page");
    }
}

void tst_FormWebPrint::defaultTemplates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("orientation");

    QTest::newRow("PrintWeb1") << "PrintWeb1.html" << QStringList{"QRLabelTitle", "QRLabelDate", "pic1.BMP"}
                               << int(QPageLayout::Landscape);
    QTest::newRow("PrintWeb2") << "PrintWeb2.html" << QStringList{"QRLabelTitle", "QRLabelDate", "LabelName1",
                                                                  "LabelName2",   "pic1.BMP",    "pic2.BMP"}
                               << int(QPageLayout::Landscape);
    QTest::newRow("PrintWeb3") << "PrintWeb3.html"
                               << QStringList{"QRLabelTitle", "QRLabelDate", "LabelName1", "LabelName2",
                                              "LabelName3",   "pic1.BMP",    "pic2.BMP",   "pic3.BMP"}
                               << int(QPageLayout::Portrait);
}

void tst_FormWebPrint::defaultTemplates()
{
    QFETCH(QString, name);
    QFETCH(QStringList, keys);
    QFETCH(int, orientation);

    const QString folder = m_dir->filePath("Template");
    // Writes all three default templates into an empty folder and returns how many it wrote.
    QCOMPARE(TFormWebPrint::InstallDefaultTemplates(folder), 3);
    const QString path = folder + "/" + name;
    // Only the first occurrence of a key is replaced: each stands exactly once.
    const QString html = ReadFile(path);
    for (const QString &key : keys)
        QVERIFY2(html.count(key) == 1, qPrintable(key));

    QStringList values;
    for (int i = 0; i < keys.size(); ++i)
        values << (keys[i].startsWith("pic") ? WritePicture(m_dir->filePath(QStringLiteral("p%1.bmp").arg(i)), Qt::red)
                                             : QStringLiteral("VALUE%1").arg(i));
    TFormWebPrint window;
    QVERIFY(window.PrintFromTemplate(path, keys, values));
    // Joined with '\n' so a key cut across two lines would still be caught.
    const QString filled = window.Document().join('\n');
    for (const QString &key : keys)
        QVERIFY2(!filled.contains(key), qPrintable(key));
    QCOMPARE(int(window.Printer()->pageLayout().orientation()), orientation);

    // The filled page prints on one sheet.
    const QString pdf = m_dir->filePath("page.pdf");
    window.Printer()->setOutputFormat(QPrinter::PdfFormat);
    window.Printer()->setOutputFileName(pdf);
    window.PrintDocument(window.Printer());
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(30000);
    // The "\n" after the count rules out 10, 11 and other page counts starting with 1.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
}

void tst_FormWebPrint::installKeepsExistingTemplates()
{
    const QString folder = m_dir->filePath("Template");
    QDir().mkpath(folder);
    QFile own(folder + "/PrintWeb2.html");
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("own template");
    own.close();

    // With TemplateDir set, building the window installs the templates that are missing, even with
    // the trailing separator.
    ClientSettings().TemplateDir = folder + "/";
    {
        TFormWebPrint window;
    }
    QCOMPARE(ReadFile(folder + "/PrintWeb2.html"), QStringLiteral("own template"));
    // An installed template can be edited afterwards.
    QVERIFY(QFileInfo(folder + "/PrintWeb1.html").isWritable());
    QVERIFY(QFileInfo::exists(folder + "/PrintWeb3.html"));
    // Nothing is written once all three exist, so the count is 0.
    QCOMPARE(TFormWebPrint::InstallDefaultTemplates(folder), 0);
}

QTEST_MAIN(tst_FormWebPrint)
#include "tst_formwebprint.moc"
