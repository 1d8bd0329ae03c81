// SPDX-License-Identifier: MIT
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "reports/formwebprint.h"
#include "reports/gridprinter.h"
#include "reports/groupheaderview.h"
#include "reports/pdfsaver.h"
#include "savedialoganswer.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// Saving as PDF without a printer: the "Сохранить в PDF…" button of the grid printer's
// preview and of the report print window, the proposed file name, the page layout of
// the print, the text of the pages read back with pdftotext, and a folder that cannot
// be written.
class tst_PdfSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void gridPreviewSavesPdf_data();
    void gridPreviewSavesPdf();
    void reportWindowSavesPdf();
    void unwritableFolderIsReported();

private:
    // Created anew in init, so each test gets a fresh empty folder; replacing it deletes the
    // previous folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Collects message box requests instead of showing them.
    QList<MessageRequest> m_messages;
};

namespace {
// Runs pdftotext with -layout, writing to standard output ("-"), and waits up to 30 s. A timeout
// or a nonzero exit only logs a warning, and whatever output there is gets returned, so the
// content checks fail instead.
QString PdfText(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        qWarning("pdftotext failed: %s", pdftotext.readAllStandardError().constData());
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The output includes the page size as points, for example "595 x 842 pts" for A4 portrait.
QString PdfInfo(const QString &pdf)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    pdfinfo.waitForFinished(30000);
    return QString::fromUtf8(pdfinfo.readAllStandardOutput());
}

// Builds two columns of 200 and 500 px. The hours cycle 7 + row % 12, from 7 to 18, so 60 rows
// give varied times.
struct Grid
{
    QStandardItemModel model;
    QTableView view;

    explicit Grid(int rows)
    {
        model.setColumnCount(2);
        model.setHorizontalHeaderLabels({"Дата, время", "Текст сообщения"});
        for (int row = 0; row < rows; ++row)
            model.appendRow({new QStandardItem(QStringLiteral("07.11.2026 %1:00").arg(7 + row % 12)),
                             new QStandardItem(QStringLiteral("Событие номер %1").arg(row + 1))});
        view.setHorizontalHeader(new GroupHeaderView);
        view.setModel(&model);
        view.setColumnWidth(0, 200);
        view.setColumnWidth(1, 500);
    }
};
}

void tst_PdfSave::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void tst_PdfSave::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_messages.clear();
    // Records each request and answers Ok, so no box waits for a user.
    MessageBoxes::SetHandler([this](const MessageRequest &request) {
        m_messages.append(request);
        return QMessageBox::Ok;
    });
}

void tst_PdfSave::cleanup()
{
    // Clears both handlers, so later tests get ordinary message boxes and dialogs again.
    MessageBoxes::SetHandler({});
    MessageBoxes::SetDialogHandler({});
}

void tst_PdfSave::gridPreviewSavesPdf_data()
{
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::newRow("landscape, as the summary prints") << QPageLayout::Landscape;
    QTest::newRow("portrait") << QPageLayout::Portrait;
}

// The button sits in the preview's tool bar; the PDF has the preview's page layout,
// the header and the rows.
void tst_PdfSave::gridPreviewSavesPdf()
{
    QFETCH(QPageLayout::Orientation, orientation);
    const Grid grid(60);
    GridPrinter printer(grid.view);
    printer.SetHeaderHtml(QStringLiteral("<p align=\"center\">Журнал регистрации за период с [StartTime]</p>"));
    printer.SetSubstitutions({{"[StartTime]", "07.11.2026 07:00"}});
    printer.SetFitToWidth(true);
    printer.SetMargins(2.0);
    printer.SetFileName(QStringLiteral("Журнал_07.11.2026_смена1"));
    QPrinter &target = GridPrinter::SharedPrinter();
    // The page size is set here because this class's initTestCase does not set it.
    target.setPageSize(QPageSize(QPageSize::A4));
    target.setPageOrientation(orientation);

    const QString pdf = m_dir->filePath(QStringLiteral("saved.pdf"));
    bool buttonShown = false;
    // The answer supplies pdf as the chosen file and records the names it was offered in
    // answer.proposed. The handler gets each dialog that opens; anything that is not the preview
    // is rejected.
    SaveDialogAnswer answer(pdf, [&](QDialog *dialog) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        // A screenshot is taken only when HM_SCREENSHOT_DIR is set, and only for the landscape
        // row, so it happens once per run.
        const QString screenshots = qEnvironmentVariable("HM_SCREENSHOT_DIR");
        if (!screenshots.isEmpty() && orientation == QPageLayout::Landscape) {
            preview->resize(1100, 750);
            preview->show();
            QTest::qWait(200);
            preview->grab().save(QDir(screenshots).filePath(QStringLiteral("grid-preview-save-pdf.png")));
        }
        auto *button = preview->findChild<QToolButton *>(QStringLiteral("ButSavePdf"));
        // The button must exist, carry PdfSaver::kCaption, and sit directly in a tool bar.
        buttonShown = button && button->text() == PdfSaver::kCaption
                      && qobject_cast<QToolBar *>(button->parentWidget());
        // Triggering the action saves the PDF. Rejecting the dialog afterwards lets Preview
        // return.
        preview->findChild<QAction *>(QStringLiteral("ActionSavePdf"))->trigger();
        return int(QDialog::Rejected);
    });
    printer.Preview(&target, nullptr);

    QVERIFY(buttonShown);
    // The name given to SetFileName is offered with ".pdf" added.
    QCOMPARE(answer.proposed, QStringList{"Журнал_07.11.2026_смена1.pdf"});
    QVERIFY(m_messages.isEmpty());
    const QString text = PdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Журнал регистрации за период с 07.11.2026 07:00")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Текст сообщения")));
    // A space or line end must follow, so "Событие номер 10".."19" cannot pass for row 1.
    QVERIFY(text.contains(QStringLiteral("Событие номер 1 ")) || text.contains(QStringLiteral("Событие номер 1\n")));
    QVERIFY(text.contains(QStringLiteral("Событие номер 60")));
    const QString info = PdfInfo(pdf);
    const bool landscape = orientation == QPageLayout::Landscape;
    // A4 measures 595 x 842 points in portrait, with the two numbers swapped in landscape.
    QVERIFY2(info.contains(landscape ? QStringLiteral("842 x 595 pts") : QStringLiteral("595 x 842 pts")),
             qPrintable(info));
}

void tst_PdfSave::reportWindowSavesPdf()
{
    // Keeps the window's temporary files inside this test's folder.
    ClientSettings().TempDir = m_dir->filePath(QStringLiteral("Temp"));
    const QString templatePath = m_dir->filePath(QStringLiteral("PrintWeb9.html"));
    QFile file(templatePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The template holds the placeholders QRLabelTitle and QRLabelDate, which PrintFromTemplate
    // replaces with the values at its call.
    file.write("<html><body><p>QRLabelTitle</p><table><tr><td>QRLabelDate</td><td>строка отчёта</td></tr>"
               "</table></body></html>");
    file.close();

    TFormWebPrint window;
    window.SetPdfFileName(QStringLiteral("Графики_уровней_07.11.2026_смена1"));
    const QString pdf = m_dir->filePath(QStringLiteral("report.pdf"));
    SaveDialogAnswer answer(pdf, [&](QDialog *dialog) {
        // Only the print window itself gets its save button clicked; other dialogs are just
        // rejected.
        if (dialog == &window)
            window.findChild<QPushButton *>(QStringLiteral("ButSavePdf"))->click();
        return int(QDialog::Rejected);
    });
    QVERIFY(window.PrintFromTemplate(templatePath, {"QRLabelTitle", "QRLabelDate"},
                                     {"Графики изменения уровней", "07.11.2026"}));
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("ButSavePdf"))->text(), PdfSaver::kCaption);
    QCOMPARE(answer.proposed, QStringList{"Графики_уровней_07.11.2026_смена1.pdf"});
    QVERIFY(m_messages.isEmpty());
    const QString text = PdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Графики изменения уровней")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("07.11.2026")));
    QVERIFY(text.contains(QStringLiteral("строка отчёта")));
    // The page of the window's printer: A4 landscape.
    QVERIFY2(PdfInfo(pdf).contains(QStringLiteral("842 x 595 pts")), qPrintable(PdfInfo(pdf)));
}

void tst_PdfSave::unwritableFolderIsReported()
{
    // A plain file named "blocker", so blocker/sub cannot be created as a folder.
    QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString pdf = m_dir->filePath(QStringLiteral("blocker/sub/x.pdf"));
    SaveDialogAnswer answer(pdf);
    bool painted = false;
    // Save fails before painting, reports one "Ошибка" message, and leaves no file.
    QVERIFY(!PdfSaver::Save(nullptr, QStringLiteral("x"), QPageLayout(), [&](QPrinter *) { painted = true; }));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].caption, QStringLiteral("Ошибка"));
    QVERIFY2(m_messages[0].text.startsWith(QStringLiteral("Не могу записать файл ")), qPrintable(m_messages[0].text));
    QVERIFY(!painted);
    QVERIFY(!QFile::exists(pdf));

    // Cancelled: nothing written, nothing said.
    answer.SetPath(QString());
    QVERIFY(!PdfSaver::Save(nullptr, QStringLiteral("x"), QPageLayout(), [&](QPrinter *) { painted = true; }));
    // The count stays at 1: cancelling adds no message.
    QCOMPARE(m_messages.size(), 1);
}

QTEST_MAIN(tst_PdfSave)
#include "tst_pdfsave.moc"
