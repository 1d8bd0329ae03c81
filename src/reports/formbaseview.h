// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QWidget>

class DbSession;
class QDateEdit;
class QTimeEdit;
class ReportGrid;

// The raw minute rows of the process table between two chosen moments (both inclusive),
// oldest first, one column per stored value. Loads on the button or Enter only.
class TFormBaseView : public QWidget
{
    Q_OBJECT

public:
    explicit TFormBaseView(DbSession &session, QWidget *parent = nullptr);

    QDateTime From() const;
    QDateTime To() const;
    // Sets the date and time fields of both bounds.
    void SetPeriod(const QDateTime &from, const QDateTime &to);
    ReportGrid &Grid() { return *m_grid; }

public slots:
    void Load();

private:
    QWidget *CreatePeriodPanel();

    DbSession &m_session;
    QDateEdit *m_dateTimePicker1 = nullptr;
    QTimeEdit *m_dateTimePicker2 = nullptr;
    QDateEdit *m_dateTimePicker3 = nullptr;
    QTimeEdit *m_dateTimePicker4 = nullptr;
    ReportGrid *m_grid = nullptr;
};
