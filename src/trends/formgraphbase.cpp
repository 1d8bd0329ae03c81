// SPDX-License-Identifier: MIT
#include "formgraphbase.h"

#include "appearance/diagramappearance.h"
#include "common/colorvalues.h"
#include "common/datetimedays.h"
#include "common/eventfifo.h"
#include "common/exportname.h"
#include "common/messageboxes.h"
#include "common/savefiledialog.h"
#include "common/inifile.h"
#include "common/programstate.h"
#include "common/shiftcalendar.h"
#include "common/shiftpicker.h"
#include "common/stationclock.h"
#include "elements/core/elementpen.h"
#include "elements/plant/arrow.h"
#include "elements/plant/label.h"
#include "elements/plant/panel.h"
#include "layoutelement.h"
#include "plantdata/plantgateway.h"
#include "plantdata/processexport.h"
#include "trendchart/levelgraph.h"
#include "trendrowmerge.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>
#include <utility>

namespace {
// Time between update ticks: 30 s.
constexpr int kTimerInterval = 30000;
// The post-increment compares the old count, so only the fifth tick (150 s after the timer starts)
// forces a reload. The count is not reset.
constexpr int kFifthTick = 4;   // ticks counted before the fifth one
// The lowest top that FinishCharts leaves on a value axis.
constexpr double kLowestYMax = 5;
// InverseZoom ignores chart indices above this.
constexpr int kMaxZoomIndex = 9;
constexpr int kLegendColumnMargin = 15;
constexpr int kZoomButtonMargin = 16;
// At most this many legend arrows are looked up per chart.
constexpr int kMaxLegendSeries = 5;

const QString kConfigFolder = QStringLiteral("config");

QFont PixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Example: a chart named "Chart1" reads and writes section "Chart1Limits".
QString LimitsSection(const TLevelGraph *chart)
{
    return chart->objectName() + QStringLiteral("Limits");
}
}

TFormGraphBase::TFormGraphBase(PlantGateway &gateway, const Spec &spec, QWidget *parent)
    : QWidget(parent)
    , m_gateway(gateway)
    , m_spec(spec)
{
    setObjectName(spec.name);
    setWindowTitle(spec.caption);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, ToQColor(ColorValues::clMoneyGreen));
    setPalette(background);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11, false));
    // The layout must be loaded first, because CreateControls and FillChartList fetch its elements
    // by name.
    LoadWindowLayout(this, spec.layoutFile);
    CreateControls();

    // Example: name "Trend" gives config/Trend.INI under the current directory. The folder is
    // created if missing.
    m_settingsFile =
        QDir::current().absoluteFilePath(kConfigFolder + QLatin1Char('/') + spec.name + QStringLiteral(".INI"));
    QDir::current().mkpath(kConfigFolder);
    FillChartList();
    SetupElements();
    // Sized after the charts exist, one flag per chart.
    m_zoomFlags.fill(false, m_charts.size());
    // The saved limits override the layout's, so they are read once the charts exist.
    ReadSettings();
    SetupSeriesPens();
    // The frames, bands and axes of the shift day running now show at once; its rows
    // come with the first showing or the first tick.
    ChoosePeriod();

    m_timerUpdate = new QTimer(this);
    m_timerUpdate->setObjectName(QStringLiteral("TimerUpdate"));
    // The timer ticks from construction on, even before showing. TimerUpdateTimer skips ticks
    // while the gateway is not connected.
    m_timerUpdate->setInterval(kTimerInterval);
    connect(m_timerUpdate, &QTimer::timeout, this, &TFormGraphBase::TimerUpdateTimer);
    m_timerUpdate->start();
    // Connected starts the first load only after the window has been shown.
    connect(&m_gateway, &PlantGateway::ConnectedChanged, this, &TFormGraphBase::Connected);
}

TFormGraphBase::~TFormGraphBase()
{
    // The axis limits are saved each time the window is destroyed.
    WriteSettings();
}

void TFormGraphBase::CreateControls()
{
    m_windowAlign = new ControlAlign(this);
    m_butReload = new QPushButton(QStringLiteral("Обновить"), this);
    m_butReload->setObjectName(QStringLiteral("ButReload"));
    // The button is placed off-screen at x = -100 and takes no focus; it serves as a click target
    // for the picker's Chosen signal and the Enter key.
    m_butReload->move(-100, 0);
    m_butReload->setFocusPolicy(Qt::NoFocus);
    connect(m_butReload, &QPushButton::clicked, this, &TFormGraphBase::Reload);
    CreateTopPanel();

    m_waitPanel = LayoutElement<TPanel>(this, QStringLiteral("WaitPanel"));
    m_waitPanel->hide();

    // The command exists only when the spec provides a point-window factory; FillChartList checks
    // the pointer before adding it.
    if (m_spec.createPointWindow) {
        m_cmdShowSatellite = new QAction(QStringLiteral("Показать цифровые значения"), this);
        m_cmdShowSatellite->setObjectName(QStringLiteral("CmdShowSatellite"));
        connect(m_cmdShowSatellite, &QAction::triggered, this, &TFormGraphBase::CmdShowSatelliteClick);
    }
    m_exportAction = new QAction(QStringLiteral("Экспорт в CSV…"), this);
    m_exportAction->setObjectName(QStringLiteral("ActionExportCsv"));
    connect(m_exportAction, &QAction::triggered, this, &TFormGraphBase::ExportCsv);
}

// The heading band: an empty coloured cell, the heading, and the date and shift boxes
// at the right.
void TFormGraphBase::CreateTopPanel()
{
    m_panelTop = LayoutElement<TPanel>(this, QStringLiteral("PanelTop"));
    m_windowAlign->SetAlign(m_panelTop, ControlAlign::alTop);
    auto *topAlign = new ControlAlign(m_panelTop);
    topAlign->SetAlign(LayoutElement<TLabel>(this, QStringLiteral("LabelLeft")), ControlAlign::alLeft);
    auto *panelTopRight = LayoutElement<TPanel>(this, QStringLiteral("PanelTopRight"));
    topAlign->SetAlign(panelTopRight, ControlAlign::alRight);
    topAlign->SetAlign(LayoutElement<TLabel>(this, QStringLiteral("LabelTop")), ControlAlign::alClient);

    m_picker = new TShiftPicker(TShiftPicker::ShiftBox::List, panelTopRight);
    // The picker fills the right panel's width, less 1 px on each side.
    m_picker->setGeometry(1, 5, panelTopRight->width() - 2, 27);
    // Choosing a date or shift clicks the hidden reload button.
    connect(m_picker, &TShiftPicker::Chosen, m_butReload, &QPushButton::click);
    connect(m_picker, &TShiftPicker::RunningDayBegan, this, &TFormGraphBase::RunningDayBegan);
}

QDateEdit *TFormGraphBase::DateTimePicker1() const
{
    return m_picker->DatePicker();
}

QComboBox *TFormGraphBase::ComboBox1() const
{
    return m_picker->ShiftChoice();
}

void TFormGraphBase::FillChartList()
{
    for (const ChartSpec &chartSpec : std::as_const(m_spec.charts)) {
        // Chart k is spec chart k; SeriesOf, MergeRows and the zoom code depend on that order.
        auto *chart = LayoutElement<TLevelGraph>(this, chartSpec.name);
        m_charts.append(chart);
        // Also reached by Tab; the first chart has the focus, so the arrow keys move
        // the cursor as soon as the window is in front.
        chart->setFocusPolicy(Qt::StrongFocus);
        m_windowAlign->SetAlign(chart, chartSpec.align);
        auto *chartAlign = new ControlAlign(chart);
        // Only direct children named LabelTitle… dock to the chart's top.
        for (TLabel *label : chart->findChildren<TLabel *>(Qt::FindDirectChildrenOnly)) {
            if (label->objectName().startsWith(QStringLiteral("LabelTitle")))
                chartAlign->SetAlign(label, ControlAlign::alTop);
        }
        m_chartAligns.append(chartAlign);
        connect(chart, &TLevelGraph::OnChange, this, &TFormGraphBase::OnCursorMove);
        chart->setContextMenuPolicy(Qt::ActionsContextMenu);
        if (m_cmdShowSatellite)
            chart->addAction(m_cmdShowSatellite);
        chart->addAction(m_exportAction);
    }
    CreateZoomButtons();
}

bool TFormGraphBase::SeriesOf(ProcessValue value, int *chart, int *series) const
{
    for (int k = 0; k < m_spec.charts.size(); ++k) {
        // The first chart whose columns contain the value wins. On false the outputs are left
        // untouched.
        const qsizetype found = m_spec.charts.at(k).columns.indexOf(value);
        if (found >= 0) {
            *chart = k;
            *series = int(found);
            return true;
        }
    }
    return false;
}

void TFormGraphBase::CreateZoomButtons()
{
    // Charts without a zoom button keep nullptr, which FormResize checks.
    m_zoomButtons.fill(nullptr, m_charts.size());
    for (const ZoomButtonSpec &zoom : std::as_const(m_spec.zoomButtons)) {
        auto *button = new QToolButton(m_charts.at(zoom.chartIndex));
        button->setObjectName(zoom.name);
        button->setText(QStringLiteral("[]"));
        button->setFont(PixelFont(QStringLiteral("Courier New"), 11, true));
        button->setToolTip(QStringLiteral("Развернуть график на весь экран"));
        // The x position is only a start; FormResize moves the button to the right edge.
        button->setGeometry(769, 3, 18, 14);
        button->setFocusPolicy(Qt::NoFocus);
        const int index = zoom.chartIndex;
        connect(button, &QToolButton::clicked, this, [this, index] { InverseZoom(index); });
        m_zoomButtons[index] = button;
    }
}

void TFormGraphBase::SetupElements()
{
    for (TArrow *arrow : findChildren<TArrow *>()) {
        // The config name must be set before LoadConfig runs.
        arrow->SetConfigName(m_settingsFile);
        arrow->LoadConfig(QString());
    }
    for (TLabel *label : findChildren<TLabel *>()) {
        // An exact meta-object match leaves out TLabel subclasses.
        if (label->metaObject() == &TLabel::staticMetaObject)
            DiagramAppearance::LoadLabelFont(*label);
    }
}

// Series 0 of every chart takes the window's series colour; then the legend arrows
// "ArrowLegend<k+1><j>" give their colour and width to series j-1 of chart k. The work
// pen carries the last width given to it from one chart to the next.
void TFormGraphBase::SetupSeriesPens()
{
    ElementPen work(m_spec.seriesPenColor, m_spec.seriesPenWidth);
    for (int k = 0; k < m_charts.size(); ++k) {
        TLevelGraph *chart = m_charts.at(k);
        work.SetColor(m_spec.seriesPenColor);
        chart->SetGraphPen(0, &work);
        for (int j = 1; j <= kMaxLegendSeries; ++j) {
            // Example: chart 0's first arrow is "ArrowLegend11". It sets series 0 again,
            // overriding the window colour just given. The loop stops at the first missing arrow.
            const auto *arrow = findChild<TArrow *>(QStringLiteral("ArrowLegend%1%2").arg(k + 1).arg(j));
            if (!arrow)
                break;
            work.SetWidth(arrow->GetArrowWidth());
            work.SetColor(arrow->GetColor());
            chart->SetGraphPen(j - 1, &work);
        }
    }
}

void TFormGraphBase::ReadSettings()
{
    const IniFile ini(m_settingsFile);
    for (TLevelGraph *chart : std::as_const(m_charts)) {
        const QString section = LimitsSection(chart);
        // The current values serve as defaults, so missing keys keep the layout's limits.
        // Right-scale keys are read only for charts that show that scale.
        chart->SetYMin(ini.ReadFloat(section, QStringLiteral("YMin"), chart->GetYMin()));
        chart->SetYMax(ini.ReadFloat(section, QStringLiteral("YMax"), chart->GetYMax()));
        chart->SetYLabelStep(ini.ReadFloat(section, QStringLiteral("YLabelStep"), chart->GetYLabelStep()));
        if (!chart->GetShowRightScale())
            continue;
        chart->SetRightYMin(ini.ReadFloat(section, QStringLiteral("RightYMin"), chart->GetRightYMin()));
        chart->SetRightYMax(ini.ReadFloat(section, QStringLiteral("RightYMax"), chart->GetRightYMax()));
        chart->SetRightScaleStep(ini.ReadFloat(section, QStringLiteral("RightScaleStep"), chart->GetRightScaleStep()));
    }
}

void TFormGraphBase::WriteSettings() const
{
    IniFile ini(m_settingsFile);
    for (const TLevelGraph *chart : m_charts) {
        const QString section = LimitsSection(chart);
        ini.WriteFloat(section, QStringLiteral("YMin"), chart->GetYMin());
        ini.WriteFloat(section, QStringLiteral("YMax"), chart->GetYMax());
        ini.WriteFloat(section, QStringLiteral("YLabelStep"), chart->GetYLabelStep());
        if (!chart->GetShowRightScale())
            continue;
        ini.WriteFloat(section, QStringLiteral("RightYMin"), chart->GetRightYMin());
        ini.WriteFloat(section, QStringLiteral("RightYMax"), chart->GetRightYMax());
        ini.WriteFloat(section, QStringLiteral("RightScaleStep"), chart->GetRightScaleStep());
    }
    // The keys written above take effect only when this call writes the file.
    ini.UpdateFile();
}

void TFormGraphBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// A quarter of the free height for each chart docked at the top or bottom (the
// client-docked one takes the rest), the zoom buttons at the right edge, the wait
// panel in the middle and the legends in a column at the right.
void TFormGraphBase::FormResize()
{
    // Example: height 700 and a top panel of 40 give (700 - 40 - 10) / 4 = 162 for each chart. The
    // client-docked chart is then stretched by Realign.
    const int share = (height() - m_panelTop->height() - 10) / 4;
    for (int k = 0; k < m_charts.size(); ++k) {
        m_charts.at(k)->resize(m_charts.at(k)->width(), share);
        if (QToolButton *button = m_zoomButtons.at(k))
            button->move(width() - button->width() - kZoomButtonMargin, button->y());
    }
    m_waitPanel->move((width() - m_waitPanel->width()) / 2, (height() - m_waitPanel->height()) / 2);
    // The legend column is placed using LabelLegend11's width. Every widget whose name contains
    // "Legend" moves to that x and keeps its y.
    if (const auto *first = findChild<TLabel *>(QStringLiteral("LabelLegend11"))) {
        const int x = width() - first->width() - kLegendColumnMargin;
        for (QWidget *widget : findChildren<QWidget *>()) {
            if (widget->objectName().contains(QStringLiteral("Legend")))
                widget->move(x, widget->y());
        }
    }
    // Realign runs last so the docked charts pick up the new heights.
    m_windowAlign->Realign();
}

void TFormGraphBase::LayoutCharts()
{
    const qsizetype count = m_spec.fullLayout.size();
    if (count == 0)
        return;
    // Example: height 700, panel 40, and three charts give 213 each, plus each placement's extra
    // height.
    const int share = (height() - m_panelTop->height() - 20) / int(count);
    for (qsizetype k = 0; k < count; ++k) {
        TLevelGraph *chart = m_charts.at(k);
        const Placement &place = m_spec.fullLayout.at(k);
        // Only the bottom chart draws the time scale and gets the taller sub height of 30.
        const bool bottom = k == count - 1;
        m_windowAlign->SetAlign(chart, place.align);
        chart->resize(chart->width(), share + place.extraHeight);
        chart->SetGraphSubHeight(bottom ? 30 : 10);
        chart->SetShowScaleX(bottom);
        chart->show();
    }
    m_windowAlign->Realign();
}

void TFormGraphBase::ZoomOn(int ix)
{
    for (int k = 0; k < m_charts.size(); ++k) {
        TLevelGraph *chart = m_charts.at(k);
        const bool zoomed = k == ix;
        // Charts that are not zoomed are undocked and hidden, so Realign skips them.
        m_windowAlign->SetAlign(chart, zoomed ? ControlAlign::alClient : ControlAlign::alNone);
        chart->setVisible(zoomed);
        chart->SetShowScaleX(zoomed);
        chart->SetGraphSubHeight(zoomed ? 30 : 10);
    }
    m_windowAlign->Realign();
}

void TFormGraphBase::InverseZoom(int ix)
{
    if (ix < 0 || ix > kMaxZoomIndex || ix >= m_charts.size())
        return;
    try {
        // A set flag means this chart is zoomed, so the press restores the full layout. The flag
        // flips only when no exception was thrown.
        if (m_zoomFlags.at(ix))
            LayoutCharts();
        else
            ZoomOn(ix);
        m_zoomFlags[ix] = !m_zoomFlags.at(ix);
    } catch (const std::exception &) {
        LogError(FailureText("InverseZoom( int ix )"));
    }
}

bool TFormGraphBase::ZoomFlag(int ix) const
{
    return ix >= 0 && ix < m_zoomFlags.size() && m_zoomFlags.at(ix);
}

// The operator moved the cursor of one chart: the others follow. Writing CursorTime
// fires no OnChange, so this does not echo.
void TFormGraphBase::OnCursorMove(TLevelGraph *sender)
{
    for (TLevelGraph *chart : std::as_const(m_charts)) {
        if (chart != sender)
            chart->SetCursorTime(sender->GetCursorTime());
    }
}

void TFormGraphBase::ActiveViewChanged(QWidget *view)
{
    m_activeViewKnown = true;
    m_activeView = view;
}

bool TFormGraphBase::IsActiveView() const
{
    // True when the active view is this window or one of its ancestors.
    return m_activeView && (m_activeView == this || m_activeView->isAncestorOf(this));
}

void TFormGraphBase::CmdShowSatelliteClick()
{
    if (!m_spec.createPointWindow)
        return;
    // The point window is created once and reused on later clicks.
    if (!m_pointWindow)
        m_pointWindow = m_spec.createPointWindow(this);
    m_pointWindow->show();
}

void TFormGraphBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_butReload->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormGraphBase::Reload()
{
    // A pending reload is consumed here, before the busy check.
    m_reloadPending = false;
    if (ComboBox1()->currentIndex() < 0)
        ComboBox1()->setCurrentIndex(2);
    // m_loading keeps loads from overlapping; RowsArrived clears it.
    if (m_loading)
        return;
    m_loading = true;
    m_everLoaded = true;
    ChoosePeriod();
    // One minute before the start, so the tick's "more than a minute since last loaded" test still
    // holds until rows arrive.
    m_lastLoaded = m_periodStart - kOneMinute;
    ShowWaitPanel(true);
    LoadRows(m_periodStart, "Reload()");
}

void TFormGraphBase::ChoosePeriod()
{
    m_shiftNo = ComboBox1()->currentIndex() + 1;
    m_periodDate = m_picker->Day();
    const Period period = ShiftCalendar::Current().PeriodOf(m_periodDate, ShiftCalendar::KindOfChoice(m_shiftNo));
    m_periodStart = DateTimeToDays(period.start);
    m_periodStop = DateTimeToDays(period.end);
    SetIntervals();
}

// Every chart gets the period as its interval, the cursor in the middle, an empty
// table and a time grid of one hour for a shift or two hours for the whole day.
void TFormGraphBase::SetIntervals()
{
    // Example: shift 3 gives 2/24 ≈ 0.083 day, two hours.
    const double gridStep = (m_shiftNo == 3 ? 2 : 1) / 24.0;
    for (TLevelGraph *chart : std::as_const(m_charts)) {
        chart->SetXLabelStep(gridStep);
        // The new start, stop and cursor times are written while the interval is marked not
        // accepted, then accepted together.
        chart->SetNewIntervalAccepted(false);
        chart->SetNewStartTime(m_periodStart);
        chart->SetNewStopTime(m_periodStop);
        chart->SetNewCursorTime((m_periodStart + m_periodStop) / 2);
        chart->SetNewIntervalAccepted(true);
        chart->ResetData();
        chart->CalcRegion();
    }
}

void TFormGraphBase::CheckForUpdates()
{
    if (m_loading)
        return;
    m_loading = true;
    // Only rows from the last merged moment up to the period's stop are requested.
    LoadRows(m_lastLoaded, "CheckForUpdates().");
}

void TFormGraphBase::TimerUpdateTimer()
{
    // m_timerBusy turns away a tick that arrives while one is still running.
    if (!m_gateway.Connected() || m_timerBusy)
        return;
    m_timerBusy = true;
    try {
        if (m_tickCount++ == kFifthTick)
            m_reloadPending = true;
        if (m_reloadPending) {
            Reload();
        } else {
            const double now = DateTimeToDays(StationClock::Now());
            // An incremental load runs only while the current moment lies inside the period and
            // more than a minute has passed since the last merged row.
            if (m_periodStart < now && now < m_periodStop && now - m_lastLoaded > kOneMinute)
                CheckForUpdates();
        }
    } catch (const std::exception &) {
        LogError(FailureText("TimerUpdateTimer"));
    }
    m_timerBusy = false;
}

// The first showing loads the period; when the session has not come up yet, its
// coming up does.
void TFormGraphBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // exchange returns the old flag, so only the first showing calls Connected.
    if (!std::exchange(m_shown, true))
        Connected();
}

void TFormGraphBase::Connected()
{
    // Loads once, on whichever of first showing or connection comes last.
    if (m_shown && !m_everLoaded && m_gateway.Connected())
        Reload();
}

// The new shift day's charts start when it begins; a load under way is followed by it.
void TFormGraphBase::RunningDayBegan()
{
    if (m_loading)
        m_reloadPending = true;
    else
        Reload();
}

void TFormGraphBase::ShowWaitPanel(bool show)
{
    m_waitPanel->setVisible(show);
    if (show)
        m_waitPanel->raise();
}

void TFormGraphBase::LoadRows(double from, const char *method)
{
    const Period period{DaysToDateTime(from), DaysToDateTime(m_periodStop)};
    // The method name is carried into RowsArrived for the error text.
    m_gateway.LoadProcessRows(period, this, [this, method](const ReadResult &result) { RowsArrived(result, method); });
}

// A period without rows leaves the charts empty with their axes and grid drawn; a
// failure keeps what they showed and is written to the error log.
void TFormGraphBase::RowsArrived(const ReadResult &result, const char *method)
{
    // In every outcome the wait panel closes, m_loading is cleared and LoadFinished is emitted.
    ShowWaitPanel(false);
    // Either a failed read or a failed merge is logged, and the charts keep their points.
    if (!result.ok || !MergeRows(result.rows))
        LogError(FailureText(method));
    else if (result.rows.RowCount() > 0)
        FinishCharts();
    else
        RepaintCharts();
    m_loading = false;
    emit LoadFinished();
}

bool TFormGraphBase::MergeRows(const RowTable &rows)
{
    // One feed per spec column, in chart and then series order.
    QList<SeriesFeed> feeds;
    for (int k = 0; k < m_charts.size(); ++k) {
        const QList<ProcessValue> &columns = m_spec.charts.at(k).columns;
        for (int series = 0; series < columns.size(); ++series)
            feeds.append({k, series, columns.at(series)});
    }
    const MergeResult merged = MergeTrendRows(rows, feeds, [this](const SeriesFeed &feed, double moment, double value) {
        m_charts.at(feed.chart)->AddPoint(feed.series, moment, value, false);
    });
    if (!merged.ok)
        return false;
    if (merged.rows > 0) {
        // The last merged moment becomes the start of the next CheckForUpdates load. RowsLoaded is
        // emitted only when rows were merged.
        m_lastLoaded = merged.lastMerged;
        emit RowsLoaded();
    }
    return true;
}

void TFormGraphBase::RepaintCharts()
{
    for (TLevelGraph *chart : std::as_const(m_charts))
        chart->UpdateChanges();
}

// After a batch: repaint, and keep at least 5 as the top of every value axis.
void TFormGraphBase::FinishCharts()
{
    for (TLevelGraph *chart : std::as_const(m_charts)) {
        chart->UpdateChanges();
        // A top below 5 is raised to 5; higher tops are kept.
        if (chart->GetYMax() < kLowestYMax)
            chart->SetYMax(kLowestYMax);
    }
}

QString TFormGraphBase::FailureText(const char *method) const
{
    // The runtime class name is used, so a subclass reports its own name.
    return QStringLiteral("Ошибка в %1::%2").arg(QLatin1String(metaObject()->className()), QLatin1String(method));
}

QString TFormGraphBase::ExportFileName() const
{
    // Before the first reload the period is the one the boxes show.
    const QDate day = m_periodDate.isValid() ? m_periodDate : m_picker->Day();
    // fileWord takes the place of the window name when set.
    return ExportName::OfShift(m_spec.fileWord.isEmpty() ? m_spec.name : m_spec.fileWord, day,
                               ShiftCalendar::KindOfChoice(m_shiftNo));
}

QList<CsvColumn> TFormGraphBase::ExportColumns() const
{
    QList<ProcessValue> values;
    // The columns of all charts are joined in chart order.
    for (const ChartSpec &chart : m_spec.charts)
        values.append(chart.columns);
    return ProcessExport::Columns(values, &ProcessExport::CaptionTitle);
}

void TFormGraphBase::ExportCsv()
{
    // A second export is ignored while one is running.
    if (m_exporting)
        return;
    const QString fileName = ChooseSaveFile(this, QStringLiteral("Экспорт в CSV…"),
                                            ExportFileName() + QStringLiteral(".csv"),
                                            QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral("csv"));
    if (!fileName.isEmpty())
        ExportTo(fileName);
}

bool TFormGraphBase::ExportTo(const QString &fileName)
{
    if (m_exporting)
        return false;
    if (!m_gateway.Connected()) {
        MessageBoxes::ShowError(this, QStringLiteral("Не удается подключиться к MySQL серверу."));
        return false;
    }
    QString error;
    const bool started = ProcessExport::Start(
        m_gateway, fileName, DaysToDateTime(m_periodStart), DaysToDateTime(m_periodStop), ExportColumns(), nullptr,
        this,
        [this](const StreamOutcome &outcome) {
            // The completion callback re-enables the action and emits Exported with the outcome.
            m_exporting = false;
            m_exportAction->setEnabled(true);
            if (!outcome.ok)
                MessageBoxes::ShowError(this, outcome.error);
            emit Exported(outcome.ok);
        },
        &error);
    // When the export cannot start, the error is shown, Exported(false) is emitted, and the busy
    // flags stay unchanged.
    if (!started) {
        MessageBoxes::ShowError(this, error);
        emit Exported(false);
        return false;
    }
    m_exporting = true;
    m_exportAction->setEnabled(false);
    return true;
}
