// SPDX-License-Identifier: MIT
#include "appearance/formeditgraph.h"
#include "common/messageboxes.h"
#include "trendchart/levelgraph.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The chart scale dialog: filled from the chart, "Автомат" and the right-scale switch
// showing and hiding their edits, the settings given to the chart, and a text that is
// not a number refused with the chart left as it was.
class tst_FormEditGraph : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void filledFromTheChart();
    void switchesShowAndHideEdits();
    void settingsReachTheChart_data();
    void settingsReachTheChart();
    void numberErrorChangesNothing_data();
    void numberErrorChangesNothing();
    void cancelChangesNothing();
    void rendersDialog();

private:
    // These helpers return null when the dialog has no such child, and the tests dereference the
    // result directly.
    static QLineEdit *Edit(QDialog *dialog, const QString &name) { return dialog->findChild<QLineEdit *>(name); }
    static QCheckBox *Check(QDialog *dialog, const QString &name) { return dialog->findChild<QCheckBox *>(name); }

    // A fresh chart for each test, with the settings init gives it.
    std::unique_ptr<TLevelGraph> m_chart;
    // Every message box the dialog asked for, each answered Ok.
    QList<MessageRequest> m_messages;
};

void tst_FormEditGraph::init()
{
    // The Russian locale makes the comma the decimal separator for the parsing rows.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    m_chart = std::make_unique<TLevelGraph>();
    // The edits must show these exact numbers, 2501 included. AutoYMax on and the right scale off
    // set which edits start hidden.
    m_chart->SetYMin(1700);
    m_chart->SetYMax(2501);
    m_chart->SetYLabelStep(100);
    m_chart->SetRightYMin(0);
    m_chart->SetRightScaleStep(10);
    m_chart->SetAutoYMin(false);
    m_chart->SetAutoYMax(true);
    m_chart->SetAutoYScale(false);
    m_chart->SetShowRightScale(false);
    m_messages.clear();
    MessageBoxes::SetHandler([this](const MessageRequest &request) {
        m_messages.append(request);
        return QMessageBox::Ok;
    });
}

void tst_FormEditGraph::cleanup()
{
    MessageBoxes::SetHandler({});
    MessageBoxes::SetDialogHandler({});
    // Back to the C locale, so the Russian one does not carry into other tests.
    QLocale::setDefault(QLocale::c());
}

void tst_FormEditGraph::filledFromTheChart()
{
    TFormEditGraph dialog(m_chart.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Параметры шкалы графика"));
    QCOMPARE(Edit(&dialog, QStringLiteral("EditYMin"))->text(), QStringLiteral("1700"));
    QCOMPARE(Edit(&dialog, QStringLiteral("EditYMax"))->text(), QStringLiteral("2501"));
    QCOMPARE(Edit(&dialog, QStringLiteral("EditYLabelStep"))->text(), QStringLiteral("100"));
    QCOMPARE(Edit(&dialog, QStringLiteral("EditRightScaleStep"))->text(), QStringLiteral("10"));
    QVERIFY(!Check(&dialog, QStringLiteral("CheckBoxAutoYMin"))->isChecked());
    QVERIFY(Check(&dialog, QStringLiteral("CheckBoxAutoYMax"))->isChecked());
    QVERIFY(!Check(&dialog, QStringLiteral("CheckBoxShowRightScale"))->isChecked());
    // There is no edit for the right scale's maximum.
    QCOMPARE(dialog.findChildren<QLineEdit *>().size(), 5);
}

void tst_FormEditGraph::switchesShowAndHideEdits()
{
    TFormEditGraph dialog(m_chart.get());
    QLineEdit *yMin = Edit(&dialog, QStringLiteral("EditYMin"));
    QLineEdit *yMax = Edit(&dialog, QStringLiteral("EditYMax"));
    QLineEdit *rightMin = Edit(&dialog, QStringLiteral("EditRightYMin"));
    QLineEdit *rightStep = Edit(&dialog, QStringLiteral("EditRightScaleStep"));
    QVERIFY(!yMin->isHidden());
    QVERIFY(yMax->isHidden());   // its "Автомат" came checked from the chart
    QVERIFY(rightMin->isHidden() && rightStep->isHidden());

    // Each box hides or shows its edit on click, and the right-scale box shows and hides both of
    // its edits together.
    Check(&dialog, QStringLiteral("CheckBoxAutoYMin"))->click();
    QVERIFY(yMin->isHidden());
    Check(&dialog, QStringLiteral("CheckBoxAutoYMax"))->click();
    QVERIFY(!yMax->isHidden());
    Check(&dialog, QStringLiteral("CheckBoxShowRightScale"))->click();
    QVERIFY(!rightMin->isHidden() && !rightStep->isHidden());
    Check(&dialog, QStringLiteral("CheckBoxShowRightScale"))->click();
    QVERIFY(rightMin->isHidden() && rightStep->isHidden());
}

void tst_FormEditGraph::settingsReachTheChart_data()
{
    QTest::addColumn<QString>("yMin");
    QTest::addColumn<double>("expected");

    // Whole numbers, the locale's comma, a point with surrounding spaces and a negative value all
    // parse into YMin.
    QTest::newRow("whole") << "1650" << 1650.0;
    QTest::newRow("decimal comma of the locale") << "1650,5" << 1650.5;
    QTest::newRow("decimal point") << " 1650.25 " << 1650.25;
    QTest::newRow("negative") << "-5" << -5.0;
}

void tst_FormEditGraph::settingsReachTheChart()
{
    QFETCH(QString, yMin);
    QFETCH(double, expected);

    MessageBoxes::SetDialogHandler([&](QDialog *dialog) {
        Edit(dialog, QStringLiteral("EditYMin"))->setText(yMin);
        Edit(dialog, QStringLiteral("EditYMax"))->setText(QStringLiteral("2600"));   // read while hidden
        Edit(dialog, QStringLiteral("EditRightYMin"))->setText(QStringLiteral("20"));
        // The boxes are set with setChecked; the checks below show they are read when OK is
        // pressed.
        Check(dialog, QStringLiteral("CheckBoxAutoYScale"))->setChecked(true);
        Check(dialog, QStringLiteral("CheckBoxShowRightScale"))->setChecked(true);
        // OK closes the dialog here, so the handler returns Accepted and Execute returns true.
        dialog->findChild<QPushButton *>(QStringLiteral("ButOk"))->click();
        return dialog->result();
    });
    QVERIFY(TFormEditGraph::Execute(m_chart.get(), nullptr));
    QCOMPARE(m_chart->GetYMin(), expected);
    QCOMPARE(m_chart->GetYMax(), 2600.0);
    QCOMPARE(m_chart->GetRightYMin(), 20.0);
    // AutoYMin was off and AutoYMax on in init, and the untouched boxes keep those values.
    QVERIFY(!m_chart->GetAutoYMin());
    QVERIFY(m_chart->GetAutoYMax());
    QVERIFY(m_chart->GetAutoYScale());
    QVERIFY(m_chart->GetShowRightScale());
    // A valid entry raises no message.
    QVERIFY(m_messages.isEmpty());
}

void tst_FormEditGraph::numberErrorChangesNothing_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");

    // The rows cover letters, an empty text, two separators, and a trailing percent sign in the
    // right step edit, which is hidden because the right scale is off.
    QTest::newRow("minimum, text") << "EditYMin"
                                   << "abc";
    QTest::newRow("minimum, empty") << "EditYMin"
                                    << "";
    QTest::newRow("step, two separators") << "EditYLabelStep"
                                          << "1,2,3";
    QTest::newRow("last edit, hidden") << "EditRightScaleStep"
                                       << "10%";
}

void tst_FormEditGraph::numberErrorChangesNothing()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);

    bool stayedOpen = false;
    MessageBoxes::SetDialogHandler([&](QDialog *dialog) {
        // -1 is a marker: had OK closed the dialog the result would be Accepted, so a result still
        // at -1 means the dialog stayed open after the error.
        dialog->setResult(-1);
        Edit(dialog, QStringLiteral("EditYMin"))->setText(QStringLiteral("1600"));
        Edit(dialog, QStringLiteral("EditYMax"))->setText(QStringLiteral("2400"));
        Edit(dialog, edit)->setText(text);
        // Valid limits and a checked box next to the bad edit show that nothing is applied when
        // one number fails.
        Check(dialog, QStringLiteral("CheckBoxAutoYScale"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("ButOk"))->click();
        stayedOpen = dialog->result() == -1;
        // Closes the dialog that the error left open, so that Execute returns.
        dialog->reject();
        return dialog->result();
    });
    QVERIFY(!TFormEditGraph::Execute(m_chart.get(), nullptr));
    QVERIFY(stayedOpen);   // the operator can put the number right
    // Exactly one error message, whichever edit is wrong.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Правильно вводите числа."));
    QCOMPARE(m_messages[0].caption, QStringLiteral("Ошибка"));
    QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
    // The chart keeps every value from init, the valid 1600 and 2400 included.
    QCOMPARE(m_chart->GetYMin(), 1700.0);
    QCOMPARE(m_chart->GetYMax(), 2501.0);
    QCOMPARE(m_chart->GetYLabelStep(), 100.0);
    QCOMPARE(m_chart->GetRightScaleStep(), 10.0);
    QVERIFY(!m_chart->GetAutoYScale());
}

// Pressing Cancel after changing an edit and a box leaves the chart as init set it.
void tst_FormEditGraph::cancelChangesNothing()
{
    MessageBoxes::SetDialogHandler([&](QDialog *dialog) {
        Edit(dialog, QStringLiteral("EditYMin"))->setText(QStringLiteral("5"));
        Check(dialog, QStringLiteral("CheckBoxAutoYMin"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("ButCancel"))->click();
        return dialog->result();
    });
    QVERIFY(!TFormEditGraph::Execute(m_chart.get(), nullptr));
    QCOMPARE(m_chart->GetYMin(), 1700.0);
    QVERIFY(!m_chart->GetAutoYMin());
}

// The dialog as the operator sees it, saved as editor-graph.png in the build folder.
void tst_FormEditGraph::rendersDialog()
{
    // The right scale is shown so that its edits appear in the picture.
    m_chart->SetShowRightScale(true);
    TFormEditGraph dialog(m_chart.get());
    dialog.adjustSize();
    // HM_BINARY_DIR is a compile-time definition that names the folder.
    QVERIFY(dialog.grab().save(QDir(QStringLiteral(HM_BINARY_DIR)).filePath(QStringLiteral("editor-graph.png"))));
}

QTEST_MAIN(tst_FormEditGraph)
#include "tst_formeditgraph.moc"
