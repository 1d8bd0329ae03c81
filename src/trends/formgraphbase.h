// SPDX-License-Identifier: MIT
#pragma once

#include "controlalign.h"
#include "plantdata/csvwriter.h"
#include "plantdata/processcolumns.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class LiveState;
class PlantGateway;
class RowTable;
class QAction;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TLabel;
class TLevelGraph;
class TPanel;
class TShiftPicker;
struct ReadResult;

// What the three trend windows share: the heading band with the date and shift
// choice, the stacked charts with their titles, zoom buttons and legends, the wait
// panel, the period reload and the incremental update from pu_data with its
// 30-second timer, the value-axis limits kept in config/<window>.INI, the full and the
// zoomed chart layout, the coupled chart cursors and the context menu that opens the
// window's point window. A subclass gives its layout and its data as a Spec. Every
// chart's context menu has "Экспорт в CSV…": the moment and every series of every
// chart over the period on show, one row a minute, read and written on a database
// thread.
class TFormGraphBase : public QWidget
{
    Q_OBJECT

public:
    // One chart of the window: its component name, the process value of each of its
    // series (series 0 first) and how it is docked in the designed layout.
    struct ChartSpec
    {
        QString name;
        QList<ProcessValue> columns;
        ControlAlign::Align align;
    };
    // A chart's place in the full layout: its dock and its height relative to the
    // share h of the free height that each chart gets.
    struct Placement
    {
        ControlAlign::Align align;
        int extraHeight;
    };
    struct ZoomButtonSpec
    {
        QString name;
        int chartIndex;
    };
    struct Spec
    {
        QString name;   // component name; the settings file is config/<name>.INI
        QString caption;
        QString fileWord;   // first word of the names an export and a PDF propose
        QString layoutFile;            // JSON layout of the window's elements
        QList<ChartSpec> charts;       // the chart list, in its fixed order
        QList<Placement> fullLayout;   // empty: the window keeps its designed layout
        QList<ZoomButtonSpec> zoomButtons;
        int seriesPenColor;   // series 0 of every chart, unless a legend arrow says otherwise
        int seriesPenWidth;
        // Creates the window's point window; empty when the window has none (and no
        // context menu).
        std::function<QWidget *(TFormGraphBase *owner)> createPointWindow;
    };

    TFormGraphBase(PlantGateway &gateway, const Spec &spec, QWidget *parent = nullptr);
    // Keeps the charts' value-axis limits in the settings file.
    ~TFormGraphBase() override;

    const QList<TLevelGraph *> &Charts() const { return m_charts; }
    // The chart (index in the chart list) and series that draw a process value.
    bool SeriesOf(ProcessValue value, int *chart, int *series) const;
    TShiftPicker *ShiftPicker() const { return m_picker; }
    QDateEdit *DateTimePicker1() const;
    QComboBox *ComboBox1() const;
    TPanel *WaitPanel() const { return m_waitPanel; }
    QString SettingsFileName() const { return m_settingsFile; }

    // The period of the last reload, the shift it was chosen with (1, 2, or 3 for the
    // whole shift day) and the time of the last sample merged into the charts.
    QDate PeriodDate() const { return m_periodDate; }
    int ShiftNo() const { return m_shiftNo; }
    double PeriodStart() const { return m_periodStart; }
    double PeriodStop() const { return m_periodStop; }
    double LastLoaded() const { return m_lastLoaded; }
    bool IsLoading() const { return m_loading; }

    // The full layout of the charts: every chart shown, the free height shared among
    // them, time labels on the bottom one only. The main window runs it each time it
    // brings the window to front.
    void LayoutCharts();
    // Enlarges chart ix to the whole window, or restores the full layout when it is
    // enlarged already.
    void InverseZoom(int ix);
    bool ZoomFlag(int ix) const;

    // Whether the main window has named its active view yet, and whether that view is
    // this window (the point window hides itself otherwise).
    bool ActiveViewKnown() const { return m_activeViewKnown; }
    bool IsActiveView() const;
    QWidget *PointWindow() const { return m_pointWindow; }
    // The plant's live state, whose link the point window shows (none: not shown).
    const LiveState *Live() const { return m_live; }
    void SetLive(const LiveState *live) { m_live = live; }

    // The name an export or a print's PDF proposes, e.g. "Графики_уровней_07.11.2026_сутки".
    QString ExportFileName() const;
    // The columns of the export: the moment, then each series of each chart.
    QList<CsvColumn> ExportColumns() const;
    QAction *ExportAction() const { return m_exportAction; }
    bool IsExporting() const { return m_exporting; }
    // Writes the period on show into a file without asking; false (with the error
    // shown) when it could not be started. Exported() tells the end.
    bool ExportTo(const QString &fileName);


public slots:
    // Full load of the period chosen by the date and shift boxes (Enter runs it). The
    // rows are read in the background while the wait panel shows.
    void Reload();
    // Merges the rows that arrived since the last sample merged, read in the background.
    void CheckForUpdates();
    // The 30-second tick: the pending or fifth-tick reload, otherwise the update while
    // the period is the current one.
    void TimerUpdateTimer();
    // The main window's active view has changed.
    void ActiveViewChanged(QWidget *view);
    // Loads the looks of the legend arrows (from the settings file) and the fonts of
    // the captions (from config/<container>.INI).
    void SetupElements();
    // Shows the point window, creating it on first use.
    void CmdShowSatelliteClick();
    // Asks for a file and starts the export into it.
    void ExportCsv();

signals:
    // A batch of rows has been merged into the charts.
    void RowsLoaded();
    // A reload or an update has ended (with rows, without, or failed).
    void LoadFinished();
    // An export has ended: written, or not (the error shown).
    void Exported(bool written);

protected:
    TLevelGraph *Chart(int index) const { return m_charts.at(index); }
    // The dock of the children of a chart (its title, and what a subclass adds).
    ControlAlign *ChartAlign(int index) const { return m_chartAligns.at(index); }
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    void CreateTopPanel();
    void CreateZoomButtons();
    void FillChartList();
    void SetupSeriesPens();
    void ReadSettings();
    void WriteSettings() const;

    void FormResize();
    void ZoomOn(int ix);
    void OnCursorMove(TLevelGraph *sender);

    // The period of the shift day and shift chosen, and the charts' intervals for it.
    void ChoosePeriod();
    void SetIntervals();
    void RunningDayBegan();
    // The session came up: a window shown before it loads its period now.
    void Connected();
    void ShowWaitPanel(bool show);
    // Asks for the rows from `from` to the end of the period; `method` names the
    // operation in the error log when it fails.
    void LoadRows(double from, const char *method);
    void RowsArrived(const ReadResult &result, const char *method);
    bool MergeRows(const RowTable &rows);
    void RepaintCharts();
    void FinishCharts();
    QString FailureText(const char *method) const;

    PlantGateway &m_gateway;
    const LiveState *m_live = nullptr;
    Spec m_spec;

    ControlAlign *m_windowAlign = nullptr;
    TPanel *m_panelTop = nullptr;
    TShiftPicker *m_picker = nullptr;
    QPushButton *m_butReload = nullptr;
    TPanel *m_waitPanel = nullptr;
    QTimer *m_timerUpdate = nullptr;
    QAction *m_cmdShowSatellite = nullptr;
    QAction *m_exportAction = nullptr;
    bool m_exporting = false;
    QWidget *m_pointWindow = nullptr;

    QList<TLevelGraph *> m_charts;
    QList<ControlAlign *> m_chartAligns;
    QList<QToolButton *> m_zoomButtons;
    QList<bool> m_zoomFlags;
    QString m_settingsFile;

    QDate m_periodDate;
    int m_shiftNo = 3;
    double m_periodStart = 0;
    double m_periodStop = 0;
    double m_lastLoaded = 0;
    bool m_loading = false;
    bool m_timerBusy = false;
    bool m_reloadPending = true;
    bool m_shown = false;
    bool m_everLoaded = false;   // the first showing's load has been asked for
    int m_tickCount = 0;

    QPointer<QWidget> m_activeView;
    bool m_activeViewKnown = false;
};
