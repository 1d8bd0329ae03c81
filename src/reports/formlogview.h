// SPDX-License-Identifier: MIT
#pragma once

#include "gridprinter.h"

#include <QDateTime>
#include <QWidget>

class PlantGateway;
class QAction;
class QLabel;
class QLineEdit;
class QTimer;
class ReportGrid;
class TShiftPicker;
class TWaitPanel;

// The event log of the control server for one shift or both shifts of a chosen shift
// day (at first the one running now, followed to the next when it begins), oldest first. Enter in the date or shift field loads; the first showing loads (or the
// session's start, when the window was shown before the server answered); a 37-second
// timer reloads when the log has a newer entry inside the period on show. The rows are
// read in the background while the wait panel shows.
// A search field above the log shows only the entries that hold its text (without
// regard to case), with "N из M" beside it; Ctrl+F goes to it, Escape empties it. The
// filter stays over the automatic reloads, and the print and the CSV export take the
// entries it shows and say so. "Экспорт в CSV…" is in the grid's context menu.
class TFormLogView : public QWidget
{
    Q_OBJECT

public:
    explicit TFormLogView(PlantGateway &gateway, QWidget *parent = nullptr);

    QDate Day() const;
    void SetDay(const QDate &day);
    // 1 first shift, 2 second shift, 3 both; 0 after a typed text that is no list item;
    // -1 before the first load.
    int ShiftChoice() const { return m_shiftChoice; }
    // The period of the rows on show.
    QDateTime PeriodStart() const { return m_periodStart; }
    QDateTime PeriodEnd() const { return m_periodEnd; }
    ReportGrid &Grid() { return *m_grid; }
    // A load or the auto refresh's question is under way.
    bool IsLoading() const { return m_busy || m_checkingNewest; }

    // Print preview of the rows on show fitted to the page width under the log header;
    // the substitutions fill its "[StartTime]" and "[StopTime]". A filter in force is
    // named under the header with the count of entries it shows.
    void PrintLog(const GridPrinter::Substitutions &substitutions);

    QLineEdit *SearchField() const { return m_search; }
    QLabel *SearchCount() const { return m_searchCount; }
    QAction *ExportAction() const { return m_exportAction; }
    // The name an export or a PDF of the log proposes, e.g. "Журнал_07.11.2026_смена1".
    QString ExportFileName() const;
    // The filter line of the print and the export; empty without a filter.
    QString FilterNote() const;

public slots:
    void Reload();
    // Asks for a file and writes the entries on show to it as CSV.
    void ExportCsv();
    void TimerAutoRefreshTimer();

signals:
    void Reloaded();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void LayoutTop();
    void Connected();
    void RunningDayBegan();
    void Filter(const QString &text);
    void ShowCount();

    PlantGateway &m_gateway;
    QWidget *m_panelTop = nullptr;
    QLabel *m_heading = nullptr;
    TShiftPicker *m_picker = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_searchCount = nullptr;
    QAction *m_exportAction = nullptr;
    ReportGrid *m_grid = nullptr;
    TWaitPanel *m_waitPanel = nullptr;
    QTimer *m_timerAutoRefresh = nullptr;

    int m_shiftChoice = -1;
    QDateTime m_periodStart;
    QDateTime m_periodEnd;
    QDate m_periodDay;
    QDateTime m_newestSeen;
    bool m_busy = false;
    bool m_checkingNewest = false;
    bool m_shown = false;
    bool m_reloadWhenDone = false;
};
