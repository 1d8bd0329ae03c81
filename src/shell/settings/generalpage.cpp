// SPDX-License-Identifier: MIT
#include "generalpage.h"

#include "common/messageboxes.h"
#include "common/programstate.h"
#include "plantdata/plantgateway.h"
#include "settingsbutton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Upper bound of the shift-day offset: ButIncDayClick stops at this value and ButDecDayClick stops
// at 0, so the day label runs from 0 to 3.
constexpr int kMaxDateIncrement = 3;

// Shows the characters of a password edit as "$".
class DollarMaskStyle : public QProxyStyle
{
public:
    // Only the password character is replaced; every other hint goes to the base style, so the
    // edit otherwise looks like its neighbours.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '$';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The edit is created without a parent; the layout it is added to hands it to the page, which then
// owns it.
QLineEdit *Edit(const QString &objectName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    return edit;
}

// A framed, centred read-out at least 60 pixels wide, used for the day offset and the hour of the
// shift start.
QLabel *CentredLabel(const QString &objectName)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(60);
    return label;
}
}

// The connection group goes on top, then the shutdown switch, then a row with the shift-start
// group on the left and the apply button at its bottom right. The final stretch keeps everything
// at the top. The constructor loads no settings; GeneralPageShow does that.
TGeneralPage::TGeneralPage(PlantGateway &gateway, QWidget *parent)
    : QWidget(parent)
    , m_gateway(gateway)
{
    m_checkShutdown = new QCheckBox(QStringLiteral("Выключать компьютер при закрытии программы"));
    m_checkShutdown->setObjectName(QStringLiteral("CheckBoxShutdownOnExit"));
    auto *apply = SettingsButton(QStringLiteral("ButApplyGeneralPage"), QStringLiteral("Принять изменения"));
    // This is the only handler that writes the page's values into the settings.
    connect(apply, &QPushButton::clicked, this, &TGeneralPage::ButApplyGeneralPageClick);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CreateShiftStartGroup());
    bottom->addStretch();
    bottom->addWidget(apply, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateConnectionGroup());
    layout->addWidget(m_checkShutdown);
    layout->addLayout(bottom);
    layout->addStretch();
}

QWidget *TGeneralPage::CreateConnectionGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Связь с SQL сервером"));
    m_editHost = Edit(QStringLiteral("EditMySQL_Host"));
    m_editLogin = Edit(QStringLiteral("EditMySQL_Login"));
    m_editPassword = Edit(QStringLiteral("EditMySQL_Password"));
    // QWidget::setStyle does not take ownership of the style. Parenting the mask style to the
    // password edit makes it go away with the edit.
    m_editPassword->setEchoMode(QLineEdit::Password);
    auto *mask = new DollarMaskStyle;
    mask->setParent(m_editPassword);
    m_editPassword->setStyle(mask);
    m_checkSavePassword = new QCheckBox(QStringLiteral("Запоминать пароль"));
    m_checkSavePassword->setObjectName(QStringLiteral("CheckBoxSavePassword"));
    // clicked fires only on a user's click, not on setChecked. That is why GeneralPageShow calls
    // CheckBoxSavePasswordClick itself after loading the flag.
    connect(m_checkSavePassword, &QCheckBox::clicked, this, &TGeneralPage::CheckBoxSavePasswordClick);
    m_butTest =
        SettingsButton(QStringLiteral("ButMySQL_Test"), QStringLiteral("Протестировать параметры MySQL соединения"));
    connect(m_butTest, &QPushButton::clicked, this, &TGeneralPage::ButMySQL_TestClick);

    // Labels sit in column 0 and inputs in column 1, which alone stretches. The save-password
    // switch sits in the row above the password edit that it enables.
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Адрес сервера:")), 0, 0);
    grid->addWidget(m_editHost, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Имя пользователя:")), 1, 0);
    grid->addWidget(m_editLogin, 1, 1);
    grid->addWidget(m_checkSavePassword, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Пароль:")), 3, 0);
    grid->addWidget(m_editPassword, 3, 1);
    grid->addWidget(m_butTest, 4, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget *TGeneralPage::CreateShiftStartGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Начало смены"));
    auto *decDay = SettingsButton(QStringLiteral("ButDecDay"), QStringLiteral("−"));
    auto *incDay = SettingsButton(QStringLiteral("ButIncDay"), QStringLiteral("+"));
    auto *decHour = SettingsButton(QStringLiteral("ButDecHour"), QStringLiteral("−"));
    auto *incHour = SettingsButton(QStringLiteral("ButIncHout"), QStringLiteral("+"));
    // Equal narrow buttons keep the two rows aligned around the read-outs.
    for (QPushButton *button : {decDay, incDay, decHour, incHour})
        button->setFixedWidth(32);
    m_dayLabel = CentredLabel(QStringLiteral("StartChangeDayLabel"));
    m_hourLabel = CentredLabel(QStringLiteral("StartChangeLabel"));
    // The day buttons work on the label text alone, while the hour buttons change m_hour and
    // redraw from it.
    connect(decDay, &QPushButton::clicked, this, &TGeneralPage::ButDecDayClick);
    connect(incDay, &QPushButton::clicked, this, &TGeneralPage::ButIncDayClick);
    connect(decHour, &QPushButton::clicked, this, &TGeneralPage::ButDecHourClick);
    connect(incHour, &QPushButton::clicked, this, &TGeneralPage::ButIncHoutClick);

    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Дни:")), 0, 0);
    grid->addWidget(decDay, 0, 1);
    grid->addWidget(m_dayLabel, 0, 2);
    grid->addWidget(incDay, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Часы:")), 1, 0);
    grid->addWidget(decHour, 1, 1);
    grid->addWidget(m_hourLabel, 1, 2);
    grid->addWidget(incHour, 1, 3);
    return group;
}

// The password edit is not filled from the settings; it keeps whatever it held.
void TGeneralPage::GeneralPageShow()
{
    const TClientSettings &settings = ClientSettings();
    m_editHost->setText(settings.Comp);
    m_editLogin->setText(settings.Login);
    m_checkSavePassword->setChecked(settings.SavePassword);
    // Brings the password edit's enabled state in line with the flag just loaded.
    CheckBoxSavePasswordClick();
    m_checkShutdown->setChecked(settings.ShutdownOnExit);
    ShowShiftStart();
}

// The hour is kept in m_hour, but the day offset is held only as the label's text, which the day
// buttons and the apply handler read back. No range check is made on either stored value.
void TGeneralPage::ShowShiftStart()
{
    m_hour = ClientSettings().FirstChangeStart;
    m_dayLabel->setText(QString::number(ClientSettings().DateIncrement));
    ShowHour();
}

// No leading zero: hour 7 shows as "7:00" and hour 23 as "23:00".
void TGeneralPage::ShowHour()
{
    m_hourLabel->setText(QString::number(m_hour) + QStringLiteral(":00"));
}

// A disabled edit keeps its text, and ButMySQL_TestClick still sends that text to the test.
void TGeneralPage::CheckBoxSavePasswordClick()
{
    m_editPassword->setEnabled(m_checkSavePassword->isChecked());
}

// The label text is read back as the current value. For example, 2 becomes 3 and 3 stays 3. Text
// that is not a number reads as 0.
void TGeneralPage::ButIncDayClick()
{
    const int day = m_dayLabel->text().toInt();
    if (day < kMaxDateIncrement)
        m_dayLabel->setText(QString::number(day + 1));
}

// For example, 1 becomes 0 and 0 stays 0.
void TGeneralPage::ButDecDayClick()
{
    const int day = m_dayLabel->text().toInt();
    if (day > 0)
        m_dayLabel->setText(QString::number(day - 1));
}

// Wraps around the clock: 23 goes to 0, 22 goes to 23.
void TGeneralPage::ButIncHoutClick()
{
    m_hour = m_hour >= 23 ? 0 : m_hour + 1;
    ShowHour();
}

// Wraps the other way: 0 goes to 23.
void TGeneralPage::ButDecHourClick()
{
    m_hour = m_hour <= 0 ? 23 : m_hour - 1;
    ShowHour();
}

void TGeneralPage::ButApplyGeneralPageClick()
{
    TClientSettings &settings = ClientSettings();
    settings.DateIncrement = m_dayLabel->text().toInt();
    settings.FirstChangeStart = m_hour;
    settings.ShutdownOnExit = m_checkShutdown->isChecked();
    settings.Comp = m_editHost->text();
    settings.Login = m_editLogin->text();
    settings.SavePassword = m_checkSavePassword->isChecked();
    // With the switch off, the stored password keeps its earlier value rather than being cleared.
    if (settings.SavePassword)
        settings.Password = m_editPassword->text();
}

void TGeneralPage::ButMySQL_TestClick()
{
    // A copy of the main session's parameters with the typed ones; the main session
    // itself is neither touched nor reconnected.
    CopyConnection(m_gateway.Params(), m_testConnection);
    SetConnectionParam(QStringLiteral("HostName"), m_editHost->text(), m_testConnection);
    SetConnectionParam(QStringLiteral("User_Name"), m_editLogin->text(), m_testConnection);
    SetConnectionParam(QStringLiteral("Password"), m_editPassword->text(), m_testConnection);
    m_testConnection.SelectClientLibrary(ClientSettings().Version);
    // The button stays disabled until ConnectionTested runs, so a second test cannot be started
    // while one is pending.
    m_butTest->setEnabled(false);
    m_gateway.TestConnection(m_testConnection, this, [this](const QString &error) { ConnectionTested(error); });
}

// An empty error text means success. On failure, only a fixed message is shown, not the error text
// received.
void TGeneralPage::ConnectionTested(const QString &error)
{
    m_butTest->setEnabled(true);
    if (!error.isEmpty()) {
        MessageBoxes::ShowError(this, QStringLiteral("Не удалось подключиться к MySQL серверу."));
        return;
    }
    MessageBoxes::Show(this, {QStringLiteral("Тест подключения"),
                              QStringLiteral("Подключение к серверу успешно установлено."), QMessageBox::Information,
                              QMessageBox::Ok, QMessageBox::Ok});
}
