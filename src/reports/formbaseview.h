// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QWidget>

class PlantGateway;
class QDateEdit;
class QTimeEdit;
class ReportGrid;
class TWaitPanel;

// The raw minute rows of the process table between two chosen moments (both inclusive,
// at first the bounds of the shift day running now), oldest first, one column per
// stored value. Loads on the button or Enter only; the rows are read in the background
// while the wait panel shows, and a load asked for while one runs is not made.
class TFormBaseView : public QWidget
{
    Q_OBJECT

public:
    explicit TFormBaseView(PlantGateway &gateway, QWidget *parent = nullptr);

    QDateTime From() const;
    QDateTime To() const;
    // Sets the date and time fields of both bounds.
    void SetPeriod(const QDateTime &from, const QDateTime &to);
    ReportGrid &Grid() { return *m_grid; }

    bool IsLoading() const { return m_loading; }

public slots:
    void Load();

signals:
    // A load has ended (with rows, or with the error shown).
    void Loaded();

private:
    QWidget *CreatePeriodPanel();

    PlantGateway &m_gateway;
    QDateEdit *m_fromDate = nullptr;
    QTimeEdit *m_fromTime = nullptr;
    QDateEdit *m_toDate = nullptr;
    QTimeEdit *m_toTime = nullptr;
    ReportGrid *m_grid = nullptr;
    TWaitPanel *m_waitPanel = nullptr;
    bool m_loading = false;
};
