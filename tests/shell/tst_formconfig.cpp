// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "elements/core/elementbrush.h"
#include "elements/plant/outfield.h"
#include "plantdata/plantgateway.h"
#include "shell/settings/formconfig.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

// The settings dialog without a database: the shift start buttons, the general page and
// the password rule, the colour swatches and their sets, the edit-mode switch, and the
// connection test against an address where no server answers.
class tst_FormConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shiftStartButtons_data();
    void shiftStartButtons();
    void unacceptedHourIsForgotten();
    void generalPageWritesSettings_data();
    void generalPageWritesSettings();
    void passwordBoxFollowsCheckBox();
    void swatchesShowTheSets();
    void swatchTag61ChangesOffColors5Only();
    void cancelledColourChangesNothing();
    void acceptedColoursAreSavedAndAnnounced();
    void editModeButtons();
    void connectionTestWithWrongHost();

private:
    // Looks the button up by object name and clicks it; a failed lookup makes QVERIFY2 mark the
    // test failed with the name and return from this helper only, so the caller's later checks
    // still run.
    void Press(TFormConfig &dialog, const QString &button);
    // Returns the text of the label with the given object name, as the dialog shows it at that
    // moment.
    QString Text(TFormConfig &dialog, const QString &label);

    // The main session handed to every dialog; connectionTestWithWrongHost is the only test that
    // opens it, and it checks that the dialog leaves its parameters alone.
    PlantGateway m_main;
    // Every message box the dialog asks for, in order, as recorded by the handler that init
    // installs.
    QList<MessageRequest> m_messages;
    // Bumped by the load callback of m_file; swatchesShowTheSets shows it is 1 right after the
    // dialog is constructed.
    int m_loads = 0;
    // Bumped by the save callback of m_file; it stays 0 until ButApplyNewColors is pressed.
    int m_saves = 0;
    // The colour-set file given to each dialog is built from two counters, so the tests can see
    // when the dialog loads and saves without touching a real file.
    TFormConfig::ColorSetFile m_file{[this] { ++m_loads; }, [this] { ++m_saves; }};
};

void tst_FormConfig::init()
{
    // The program state is shared by all test functions, so it is reset to defaults before each
    // one, colours and colour edit mode included.
    Program() = ProgramState();
    m_messages.clear();
    m_loads = m_saves = 0;
    // Routes every message box to this lambda instead of a window: it records the request and
    // answers Ok, so nothing blocks and the tests can check caption, text and icon.
    MessageBoxes::SetHandler([this](const MessageRequest &request) {
        m_messages.append(request);
        return QMessageBox::Ok;
    });
}

void tst_FormConfig::cleanup()
{
    // Both handlers are cleared after each test, so no handler still holding this test's captures
    // is called later.
    MessageBoxes::SetHandler({});
    MessageBoxes::SetDialogHandler({});
}

void tst_FormConfig::Press(TFormConfig &dialog, const QString &button)
{
    auto *widget = dialog.findChild<QPushButton *>(button);
    QVERIFY2(widget, qPrintable(button));
    widget->click();
}

QString tst_FormConfig::Text(TFormConfig &dialog, const QString &label)
{
    return dialog.findChild<QLabel *>(label)->text();
}

// Each row gives the stored day and hour, the buttons pressed in order, and the texts the two
// labels must then show.
void tst_FormConfig::shiftStartButtons_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("dayText");
    QTest::addColumn<QString>("hourText");

    // Object names of the dialog's buttons exactly as they stand; a different spelling would make
    // Press fail.
    const QString inc = QStringLiteral("ButIncDay");
    const QString dec = QStringLiteral("ButDecDay");
    const QString up = QStringLiteral("ButIncHout");
    const QString down = QStringLiteral("ButDecHour");
    QTest::newRow("shown as set") << 1 << 7 << QStringList() << "1"
                                  << "7:00";
    // Day 0 raised four times reads 1, 2, 3 and then stays at 3: the day counter stops at 3
    // instead of wrapping.
    QTest::newRow("four days up from 0 stop at 3") << 0 << 7 << QStringList{inc, inc, inc, inc} << "3"
                                                   << "7:00";
    QTest::newRow("down at 0 does nothing") << 0 << 7 << QStringList{dec} << "0"
                                            << "7:00";
    QTest::newRow("down from 3") << 3 << 7 << QStringList{dec, dec} << "1"
                                 << "7:00";
    // The hour wraps within a day: 23 + 1 shows 0:00 and 0 - 1 shows 23:00, and the day stays at 0
    // both times.
    QTest::newRow("23:00 up wraps to 0:00") << 0 << 23 << QStringList{up} << "0"
                                            << "0:00";
    QTest::newRow("0:00 down wraps to 23:00") << 0 << 0 << QStringList{down} << "0"
                                              << "23:00";
    QTest::newRow("7:00 up twice") << 0 << 7 << QStringList{up, up} << "0"
                                   << "9:00";
}

void tst_FormConfig::shiftStartButtons()
{
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(QStringList, presses);
    QFETCH(QString, dayText);
    QFETCH(QString, hourText);

    // Written before the dialog is built, so that the labels start from these stored values.
    ClientSettings().DateIncrement = day;
    ClientSettings().FirstChangeStart = hour;
    TFormConfig dialog(m_main, m_file);
    dialog.show();
    for (const QString &button : presses)
        Press(dialog, button);
    QCOMPARE(Text(dialog, QStringLiteral("StartChangeDayLabel")), dayText);
    QCOMPARE(Text(dialog, QStringLiteral("StartChangeLabel")), hourText);
    // Nothing reaches the settings before the page is accepted.
    QCOMPARE(ClientSettings().DateIncrement, day);
    QCOMPARE(ClientSettings().FirstChangeStart, hour);
    // Applying the general page is what copies both counters into the settings.
    Press(dialog, QStringLiteral("ButApplyGeneralPage"));
    QCOMPARE(ClientSettings().DateIncrement, dayText.toInt());
    // The stored hour is rebuilt into the label's format to compare: hour 9 gives "9" + ":00" =
    // "9:00".
    QCOMPARE(QString::number(ClientSettings().FirstChangeStart) + QStringLiteral(":00"), hourText);
}

void tst_FormConfig::unacceptedHourIsForgotten()
{
    ClientSettings().FirstChangeStart = 7;
    TFormConfig dialog(m_main, m_file);
    dialog.show();
    // Both counters are raised without applying: the labels show 8:00 and day 1.
    Press(dialog, QStringLiteral("ButIncHout"));
    Press(dialog, QStringLiteral("ButIncDay"));
    QCOMPARE(Text(dialog, QStringLiteral("StartChangeLabel")), QStringLiteral("8:00"));
    // Hiding and showing again makes the labels read the settings once more, so the unapplied
    // changes are lost and the day returns to its stored value, 0 here.
    dialog.hide();
    dialog.show();
    QCOMPARE(Text(dialog, QStringLiteral("StartChangeLabel")), QStringLiteral("7:00"));
    QCOMPARE(Text(dialog, QStringLiteral("StartChangeDayLabel")), QStringLiteral("0"));
}

void tst_FormConfig::generalPageWritesSettings_data()
{
    // Whether the remember-password box ends up checked, and the password the settings must hold
    // after applying.
    QTest::addColumn<bool>("savePassword");
    QTest::addColumn<QString>("expectedPassword");

    QTest::newRow("remembered: the typed password") << true << "typed";
    QTest::newRow("not remembered: the password kept") << false << "kept";
}

void tst_FormConfig::generalPageWritesSettings()
{
    QFETCH(bool, savePassword);
    QFETCH(QString, expectedPassword);

    ClientSettings().Password = QStringLiteral("kept");
    // The box starts in the opposite state, so setChecked below really changes it and the dialog
    // reacts to the toggle.
    ClientSettings().SavePassword = !savePassword;
    TFormConfig dialog(m_main, m_file);
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("EditMySQL_Host"))->setText(QStringLiteral("10.0.0.5"));
    dialog.findChild<QLineEdit *>(QStringLiteral("EditMySQL_Login"))->setText(QStringLiteral("operator"));
    auto *check = dialog.findChild<QCheckBox *>(QStringLiteral("CheckBoxSavePassword"));
    check->setChecked(savePassword);
    // The box is filled even while it is disabled: the settings must still ignore it.
    dialog.findChild<QLineEdit *>(QStringLiteral("EditMySQL_Password"))->setText(QStringLiteral("typed"));
    dialog.findChild<QCheckBox *>(QStringLiteral("CheckBoxShutdownOnExit"))->setChecked(true);
    // On apply, the host field goes into Comp and the login into Login. The typed password
    // replaces the stored one only when the box is checked; unchecked, "kept" stays.
    Press(dialog, QStringLiteral("ButApplyGeneralPage"));

    const TClientSettings &settings = ClientSettings();
    QCOMPARE(settings.Comp, QStringLiteral("10.0.0.5"));
    QCOMPARE(settings.Login, QStringLiteral("operator"));
    QCOMPARE(settings.SavePassword, savePassword);
    QCOMPARE(settings.ShutdownOnExit, true);
    QCOMPARE(settings.Password, expectedPassword);
}

void tst_FormConfig::passwordBoxFollowsCheckBox()
{
    // Stored before the dialog is built; the dialog fills the host field from Comp and the check
    // box from SavePassword.
    ClientSettings().SavePassword = true;
    ClientSettings().Password = QStringLiteral("secret");
    ClientSettings().Comp = QStringLiteral("db.plant");
    TFormConfig dialog(m_main, m_file);
    dialog.show();
    auto *password = dialog.findChild<QLineEdit *>(QStringLiteral("EditMySQL_Password"));
    auto *check = dialog.findChild<QCheckBox *>(QStringLiteral("CheckBoxSavePassword"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("EditMySQL_Host"))->text(), QStringLiteral("db.plant"));
    QVERIFY(check->isChecked());
    QVERIFY(password->isEnabled());
    QVERIFY(password->text().isEmpty());   // the stored password is never shown
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // Each click toggles the box, and the password field's enabled state follows it.
    check->click();
    QVERIFY(!password->isEnabled());
    check->click();
    QVERIFY(password->isEnabled());
}

void tst_FormConfig::swatchesShowTheSets()
{
    // These two entries are the ones shown below by the KS1 and WC0 swatches.
    Program().colors.OnColors[0] = ColorValues::clPurple;
    Program().colors.OffColors[8] = ColorValues::clMaroon;
    TFormConfig dialog(m_main, m_file);
    // Constructing the dialog loads the colour file once, before anything is shown.
    QCOMPARE(m_loads, 1);
    dialog.show();
    // Page 2 of the tab widget holds the colour swatches.
    dialog.findChild<QTabWidget *>()->setCurrentIndex(2);
    const QList<TOutField *> swatches = dialog.findChildren<TOutField *>();
    // The colour page holds 18 swatches in all.
    QCOMPARE(swatches.size(), 18);
    QCOMPARE(dialog.findChild<TOutField *>(QStringLiteral("OutFieldKS1"))->GetBrush()->GetColor(),
             ColorValues::clPurple);
    QCOMPARE(dialog.findChild<TOutField *>(QStringLiteral("OutFieldWC0"))->GetBrush()->GetColor(),
             ColorValues::clMaroon);
    // The tag decides which colour entry a swatch edits; the next test shows that tag 61 edits
    // OffColors[5].
    QCOMPARE(dialog.findChild<TOutField *>(QStringLiteral("OutFieldMX0"))->GetTag(), 61);
    QCOMPARE(dialog.findChild<TOutField *>(QStringLiteral("OutFieldWC1"))->GetTag(), 90);
    // Every swatch shows a hand cursor, the same hint and no caption.
    for (const TOutField *swatch : swatches) {
        QCOMPARE(swatch->GetCursor(), Qt::PointingHandCursor);
        QCOMPARE(swatch->GetHint(), QStringLiteral("Выбрать другой цвет..."));
        QVERIFY(swatch->GetCaption().isEmpty());
    }
}

void tst_FormConfig::swatchTag61ChangesOffColors5Only()
{
    // A copy of the colours taken before the dialog exists, so that exactly one changed entry can
    // be checked.
    const TColorSets before = Program().colors;
    TFormConfig dialog(m_main, m_file);
    dialog.show();
    dialog.findChild<QTabWidget *>()->setCurrentIndex(2);
    QColor offered;
    // A click on a swatch opens the colour chooser through this handler instead of a modal window.
    // The handler records the starting colour, picks red and accepts.
    MessageBoxes::SetDialogHandler([&](QDialog *chooser) {
        auto *colors = qobject_cast<QColorDialog *>(chooser);
        offered = colors->currentColor();
        colors->setCurrentColor(Qt::red);
        return int(QDialog::Accepted);
    });
    auto *swatch = dialog.findChild<TOutField *>(QStringLiteral("OutFieldMX0"));
    QTest::mouseClick(swatch, Qt::LeftButton);

    // The chooser opens on the colour that the swatch edits, here OffColors[5].
    QCOMPARE(offered, ToQColor(before.OffColors[5]));
    QCOMPARE(swatch->GetBrush()->GetColor(), ColorValues::clRed);
    TColorSets expected = before;
    expected.OffColors[5] = ColorValues::clRed;
    // Accepting the chooser changes only OffColors[5] in the program state, right away and without
    // saving.
    QCOMPARE(Program().colors.OffColors, expected.OffColors);
    QCOMPARE(Program().colors.OnColors, before.OnColors);
    QCOMPARE(m_saves, 0);   // nothing is saved before the colours are accepted
}

void tst_FormConfig::cancelledColourChangesNothing()
{
    const TColorSets before = Program().colors;
    TFormConfig dialog(m_main, m_file);
    dialog.show();
    // The chooser is set to red but then rejected; the chosen colour must be thrown away.
    MessageBoxes::SetDialogHandler([](QDialog *chooser) {
        qobject_cast<QColorDialog *>(chooser)->setCurrentColor(Qt::red);
        return int(QDialog::Rejected);
    });
    // KS1 is the swatch that shows OnColors[0].
    QTest::mouseClick(dialog.findChild<TOutField *>(QStringLiteral("OutFieldKS1")), Qt::LeftButton);
    QCOMPARE(Program().colors.OnColors, before.OnColors);
    QCOMPARE(Program().colors.OffColors, before.OffColors);
}

void tst_FormConfig::acceptedColoursAreSavedAndAnnounced()
{
    TFormConfig dialog(m_main, m_file);
    // Counts ColorsAccepted emissions.
    QSignalSpy accepted(&dialog, &TFormConfig::ColorsAccepted);
    dialog.show();
    // A single press saves through m_file once and announces the new colours once.
    Press(dialog, QStringLiteral("ButApplyNewColors"));
    QCOMPARE(m_saves, 1);
    QCOMPARE(accepted.count(), 1);
}

void tst_FormConfig::editModeButtons()
{
    TFormConfig dialog(m_main, m_file);
    // ColorConfigModeChanged carries the new mode as its first argument.
    QSignalSpy switched(&dialog, &TFormConfig::ColorConfigModeChanged);
    dialog.show();
    dialog.findChild<QTabWidget *>()->setCurrentIndex(2);
    auto *on = dialog.findChild<QPushButton *>(QStringLiteral("ButColorConfigOn"));
    auto *off = dialog.findChild<QPushButton *>(QStringLiteral("ButColorConfigOff"));
    // After the reset in init the mode is off, so the Off button starts out checked.
    QVERIFY(off->isChecked());
    Press(dialog, QStringLiteral("ButColorConfigOn"));
    QVERIFY(Program().colorConfigMode);
    QVERIFY(on->isChecked() && !off->isChecked());
    Press(dialog, QStringLiteral("ButColorConfigOn"));   // pressed again: the mode stays on
    QVERIFY(Program().colorConfigMode);
    QVERIFY(on->isChecked());
    Press(dialog, QStringLiteral("ButColorConfigOff"));
    QVERIFY(!Program().colorConfigMode);
    QVERIFY(off->isChecked());
    // Every press rebinds the windows, also a repeated one.
    QCOMPARE(switched.count(), 3);
    // The first emission carries true (the first On press) and the third carries false (the Off
    // press).
    QCOMPARE(switched.at(0).at(0).toBool(), true);
    QCOMPARE(switched.at(2).at(0).toBool(), false);
}

void tst_FormConfig::connectionTestWithWrongHost()
{
    // The main session on a port where nothing listens either: it keeps trying.
    ConnectionParams main;
    // The host is given in host:port form.
    SetConnectionParam(QStringLiteral("HostName"), QStringLiteral("127.0.0.1:2"), main);
    SetConnectionParam(QStringLiteral("User_Name"), QStringLiteral("operator"), main);
    SetConnectionParam(QStringLiteral("Password"), QStringLiteral("p=w"), main);
    m_main.Open(main);
    // A snapshot of the main session's parameters, to check afterwards that the connection test
    // did not change them.
    const ConnectionParams params = m_main.Params();
    ClientSettings().Version = 4;

    TFormConfig dialog(m_main, m_file);
    dialog.show();
    // Nothing listens on port 1 of the loopback: the connection is refused at once.
    dialog.findChild<QLineEdit *>(QStringLiteral("EditMySQL_Host"))->setText(QStringLiteral("127.0.0.1:1"));
    // The test runs in the background, so the button is disabled until its result arrives as a
    // message.
    Press(dialog, QStringLiteral("ButMySQL_Test"));
    auto *test = dialog.findChild<QPushButton *>(QStringLiteral("ButMySQL_Test"));
    QVERIFY(!test->isEnabled());   // while the test runs
    // QTRY_COMPARE keeps running the event loop until the single error message has been recorded
    // or its default timeout runs out.
    QTRY_COMPARE(m_messages.size(), 1);
    QVERIFY(test->isEnabled());
    QCOMPARE(m_messages[0].caption, QStringLiteral("Ошибка"));
    QCOMPARE(m_messages[0].text, QStringLiteral("Не удалось подключиться к MySQL серверу."));
    QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
    // The test uses its own parameters; the main session keeps its own.
    QCOMPARE(m_main.Params(), params);
    // The test leaves in Comp the host part of the field, without the port.
    QCOMPARE(ClientSettings().Comp, QStringLiteral("127.0.0.1"));
}

// Creates the application and runs each private slot, with init before and cleanup after every
// test function.
QTEST_MAIN(tst_FormConfig)
#include "tst_formconfig.moc"
