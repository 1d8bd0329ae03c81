// SPDX-License-Identifier: MIT
#pragma once

#include "plantdata/connectionparams.h"

#include <QWidget>

class PlantGateway;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The page "Общие" of the configuration dialog: the database server, user and password
// with a connection test run in the background, the shutdown switch and the start of
// the shift day (day offset 0..3, hour 0..23). "Принять изменения" puts them into the
// settings; nothing else does.
class TGeneralPage : public QWidget
{
    Q_OBJECT

public:
    explicit TGeneralPage(PlantGateway &gateway, QWidget *parent = nullptr);

    // Fills the page from the settings, forgetting what was not accepted.
    void GeneralPageShow();
    // Shows the start of the shift day in force.
    void ShowShiftStart();

private:
    QWidget *CreateConnectionGroup();
    QWidget *CreateShiftStartGroup();
    void ShowHour();

    void ButMySQL_TestClick();
    void ConnectionTested(const QString &error);
    void ButApplyGeneralPageClick();
    void ButIncDayClick();
    void ButDecDayClick();
    void ButIncHoutClick();
    void ButDecHourClick();
    void CheckBoxSavePasswordClick();

    PlantGateway &m_gateway;
    ConnectionParams m_testConnection{QStringLiteral("SQLConnectionTest")};
    int m_hour = 0;

    QPushButton *m_butTest = nullptr;
    QLineEdit *m_editHost = nullptr;
    QLineEdit *m_editLogin = nullptr;
    QLineEdit *m_editPassword = nullptr;
    QCheckBox *m_checkSavePassword = nullptr;
    QCheckBox *m_checkShutdown = nullptr;
    QLabel *m_dayLabel = nullptr;
    QLabel *m_hourLabel = nullptr;
};
