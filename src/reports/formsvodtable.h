// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QWidget>


class PlantGateway;
class QAction;
class QLabel;
class QTimer;
class ReportGrid;
class TShiftPicker;
class TWaitPanel;

// The accounting table of the hydrocyclone for a chosen day: working time under load,
// without load and in total, and the coal weighed in, for the first shift, the second
// shift, the shift day and the month up to the end of that day. The database sums the
// one-minute rows. The day is at first the shift day running now, followed to the next
// when it begins; the table is filled when the window is first shown, and Enter, a step
// of the day and a 45-second timer reload it: the timer on its first two ticks and
// then while the month interval is still running. "Экспорт в CSV…" is in the
// window's context menu. The table is read in the background
// while the wait panel shows.
class TFormSvodTable : public QWidget
{
    Q_OBJECT

public:
    explicit TFormSvodTable(PlantGateway &gateway, QWidget *parent = nullptr);

    QDate Day() const;
    void SetDay(const QDate &day);
    // The interval of the rows on show: the month start and the end of the shift day.
    QDateTime PeriodStart() const { return m_periodStart; }
    QDateTime PeriodEnd() const { return m_periodEnd; }
    QString Caption() const;
    ReportGrid &Grid() { return *m_grid; }
    bool IsLoading() const { return m_loading; }

    // Landscape print preview of the table under the caption with the chosen date.
    void Print();
    QAction *ExportAction() const { return m_exportAction; }
    // The name an export or a PDF of the table proposes: "Таблица_учета_07.11.2026".
    QString ExportFileName() const;

public slots:
    void Reload();
    void TimerUpdateTimer();
    // Asks for a file and writes the four rows to it as CSV.
    void ExportCsv();

signals:
    void Reloaded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void Connected();
    void RunningDayBegan();
    void LayoutPanels();
    int GridHeight() const;

    PlantGateway &m_gateway;
    QWidget *m_panelTop = nullptr;
    QLabel *m_labelCaption = nullptr;
    TShiftPicker *m_picker = nullptr;
    ReportGrid *m_grid = nullptr;
    TWaitPanel *m_waitPanel = nullptr;
    QTimer *m_timerUpdate = nullptr;
    QAction *m_exportAction = nullptr;

    QDateTime m_periodStart;
    QDateTime m_periodEnd;
    QDateTime m_lastReload;
    bool m_loading = false;
    bool m_timerBusy = false;
    bool m_reloadRequested = true;
    int m_tickCount = 0;
    bool m_shown = false;
    bool m_filled = false;     // a load has given the table its rows
};
