// SPDX-License-Identifier: MIT
#include "formsvodtable.h"

#include "common/colorvalues.h"
#include "common/eventfifo.h"
#include "common/exportname.h"
#include "common/formatdatetime.h"
#include "common/programstate.h"
#include "common/shiftcalendar.h"
#include "common/shiftpicker.h"
#include "common/stationclock.h"
#include "gridprinter.h"
#include "groupheaderview.h"
#include "plantdata/plantgateway.h"
#include "reportexport.h"
#include "reportgrid.h"
#include "reportstyle.h"
#include "waitpanel.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPrinter>
#include <QTimer>

#include <exception>
#include <utility>

namespace {
// A tick every 45 s against the 60-second gap TimerUpdateTimer requires: a reload in a running
// period fires on every second tick, 90 s apart.
constexpr int kTimerInterval = 45000;
constexpr int kTopGap = 24;   // the caption rests this far above the table
constexpr int kCaptionSpacing = 10;
// Each row is three text lines tall.
constexpr int kRowLines = 3;
// Four rows: first shift, second shift, shift day and month. GridHeight sizes the table to exactly
// these, so it needs no scroll bars.
constexpr int kRowCount = 4;

// Print replaces "[CAPTION]" with the caption and the chosen date.
const char *const kPrintHeader =
    "<p>&nbsp;</p>"
    "<p align=\"center\" style=\"font-family:'Times New Roman'; font-size:20pt; white-space:pre-wrap;\">"
    "[CAPTION]</p>"
    "<p style=\"font-family:Arial; font-size:8pt;\">&nbsp;</p>";

// Each entry gives the field name, the title, the width, the alignment, and optionally a number
// format and a colour. The text before "|" is the group heading the three hydrocyclone columns
// share.
QList<GridColumn> SvodColumns()
{
    const QString hydrocyclone = QStringLiteral("Гидроциклон|");
    return {
        {QStringLiteral("time_name"), QStringLiteral("Интервал"), 160, Qt::AlignHCenter, QString(),
         ColorValues::clScrollBar},
        {QStringLiteral("C1"), hydrocyclone + QStringLiteral("Под нагрузкой, часы:минуты"), 180, Qt::AlignHCenter},
        {QStringLiteral("C2"), hydrocyclone + QStringLiteral("Без нагрузки, часы:минуты"), 180, Qt::AlignHCenter},
        {QStringLiteral("C3"), hydrocyclone + QStringLiteral("Общее время работы, часы:минуты"), 180, Qt::AlignHCenter},
        {QStringLiteral("C4"), QStringLiteral("Весы|Поступило на ОФ рядового угля, тонн"), 180, Qt::AlignRight,
         QStringLiteral("### ### ##0.00")},
    };
}
}

TFormSvodTable::TFormSvodTable(PlantGateway &gateway, QWidget *parent)
    : QWidget(parent)
    , m_gateway(gateway)
{
    // CreateControls must come first: Day() reads the date picker it creates. Until the first
    // Reload stores the month interval, the timer's "still running" check uses the whole current
    // shift day as the period.
    CreateControls();
    const QDateTime now = StationClock::Now();
    const Period today = ShiftCalendar::Current().PeriodOf(Day(), PeriodKind::WholeDay);
    m_periodStart = today.start;
    m_periodEnd = today.end;
    m_lastReload = now;

    m_timerUpdate = new QTimer(this);
    m_timerUpdate->setInterval(kTimerInterval);
    connect(m_timerUpdate, &QTimer::timeout, this, &TFormSvodTable::TimerUpdateTimer);
    m_timerUpdate->start();
    connect(&m_gateway, &PlantGateway::ConnectedChanged, this, &TFormSvodTable::Connected);
}

void TFormSvodTable::CreateControls()
{
    setWindowTitle(QStringLiteral("Таблица учета работы обогатительного  гидроциклона"));
    ReportStyle::SetNavyText(this);

    m_panelTop = new QWidget(this);
    m_labelCaption = new QLabel(QStringLiteral("Таблица учета работы обогатительного  гидроциклона за"), m_panelTop);
    m_labelCaption->setFont(ReportStyle::Font(ReportStyle::kSerif, 24));
    m_labelCaption->adjustSize();
    m_picker = new TShiftPicker(TShiftPicker::ShiftBox::None, m_panelTop);
    m_picker->DatePicker()->setFont(ReportStyle::Font(ReportStyle::kSerif, 20));
    m_picker->adjustSize();
    connect(m_picker, &TShiftPicker::Chosen, this, &TFormSvodTable::Reload);
    connect(m_picker, &TShiftPicker::RunningDayBegan, this, &TFormSvodTable::RunningDayBegan);

    m_grid = new ReportGrid(SvodColumns(), this);
    m_grid->setFont(ReportStyle::Font(ReportStyle::kSerif, 24));
    m_grid->GroupHeader()->setFont(ReportStyle::Font(ReportStyle::kSerif, 27));
    m_grid->SetRowLines(kRowLines);
    // Both scroll bars are off because GridHeight already fits the header and all kRowCount rows.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Display only: no focus, no selection, clicks pass through.
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    // With mouse events passing through, a right click reaches the window, whose
    // ActionsContextMenu shows the export action added below.
    m_grid->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_waitPanel = new TWaitPanel(24, this);

    // The grid lets the clicks through: the window holds the context menu.
    m_exportAction = new QAction(ReportExport::kCsvCaption, this);
    m_exportAction->setObjectName(QStringLiteral("ActionExportCsv"));
    connect(m_exportAction, &QAction::triggered, this, &TFormSvodTable::ExportCsv);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(m_exportAction);

    ReportStyle::OnEnter(this, [this] { Reload(); });
}

QDate TFormSvodTable::Day() const
{
    return m_picker->Day();
}

void TFormSvodTable::SetDay(const QDate &day)
{
    m_picker->SetDay(day);
}

QString TFormSvodTable::Caption() const
{
    return m_labelCaption->text();
}

int TFormSvodTable::GridHeight() const
{
    // Worked example: a group header 80 px high, rows of 60 px and a 1 px frame give 80 + 4·60 +
    // 2·1 = 322 px.
    return m_grid->GroupHeader()->sizeHint().height() + kRowCount * m_grid->verticalHeader()->defaultSectionSize()
           + 2 * m_grid->frameWidth();
}

// The table keeps its size and stays in the middle of the window; the caption and the
// date picker sit centred right above it.
void TFormSvodTable::LayoutPanels()
{
    const int gridWidth = m_grid->horizontalHeader()->length() + 2 * m_grid->frameWidth();
    const int gridHeight = GridHeight();
    const int h = qMax(m_labelCaption->height(), m_picker->height());
    // The grid's top edge sits either halfway down the free height or low enough for the caption
    // plus kTopGap, whichever is lower. For example, a height of 800 with a grid of 322 gives 239;
    // with a caption height of 40, the minimum is 64, so the result is 239.
    const int topHeight = qMax((height() - gridHeight) / 2, h + kTopGap);
    m_panelTop->setGeometry(0, 0, width(), topHeight);
    // qMax keeps the grid at the left edge rather than at a negative x when the window is narrower
    // than the grid.
    m_grid->setGeometry(qMax(0, (width() - gridWidth) / 2), topHeight, gridWidth, gridHeight);

    // Centres the caption and the picker as one block; the y values below align their middles in a
    // band of height h that ends kTopGap above the grid.
    const int x = (width() - m_labelCaption->width() - m_picker->width() - kCaptionSpacing) / 2;
    m_labelCaption->move(x, (h - m_labelCaption->height()) / 2 + topHeight - h - kTopGap);
    m_picker->move(x + m_labelCaption->width() + kCaptionSpacing,
                      (h - m_picker->height()) / 2 + topHeight - h - kTopGap);
    // Puts the wait panel back over the grid at the grid's new place, keeping the current loading
    // state.
    m_waitPanel->ShowOver(m_grid, m_loading);
}

// The table is filled when the window is first shown, or when the session comes up
// after that.
void TFormSvodTable::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // std::exchange returns the old value, so only the first show tries a load.
    if (!std::exchange(m_shown, true))
        Connected();
}

void TFormSvodTable::Connected()
{
    // Called both from the first show and from the gateway's connection change. It loads only once
    // the window is shown, connected and not yet filled, so a reconnect after a good load does not
    // reload.
    if (m_shown && !m_filled && m_gateway.Connected())
        Reload();
}

// The new shift day's figures are shown when it begins.
void TFormSvodTable::RunningDayBegan()
{
    // Reload would ignore the call during a load; the flag makes the next timer tick reload
    // instead.
    if (m_loading)
        m_reloadRequested = true;
    else
        Reload();
}

void TFormSvodTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutPanels();
}

// A failure is written to the error log and leaves the table empty: figures of another
// day under the chosen date would mislead.
void TFormSvodTable::Reload()
{
    // Only one load runs at a time; a call during a load is dropped.
    if (m_loading)
        return;
    const SvodPeriods periods = SvodTablePeriods(Day(), ShiftCalendar::Current());
    // The interval is stored before the connection check, so the timer's running test follows the
    // chosen date even while offline.
    m_periodStart = periods.month.start;
    m_periodEnd = periods.month.end;
    if (!m_gateway.Connected()) {
        LogError(QStringLiteral("Ошибка в TFormSvodTable::Reload()"));
        // Reloaded is still emitted, so whoever waits for it learns that the call has ended; the
        // grid keeps its rows.
        emit Reloaded();
        return;
    }
    m_loading = true;
    m_waitPanel->ShowOver(m_grid, true);
    m_gateway.LoadSummary(periods, this, [this](const ReadResult &result) {
        // The result's rows replace the grid's whether or not the read succeeded. m_filled turns
        // true on the first good result and stays true.
        m_grid->SetRows(result.rows);
        m_filled = m_filled || result.ok;
        if (!result.ok)
            LogError(QStringLiteral("Ошибка в TFormSvodTable::Reload()"));
        m_waitPanel->ShowOver(m_grid, false);
        m_loading = false;
        emit Reloaded();
    });
}

// Reloads on the first two ticks, then (at most every second tick, as a reload needs a
// minute since the last one) while now lies inside the shown interval.
void TFormSvodTable::TimerUpdateTimer()
{
    // m_timerBusy stops a tick from running while an earlier one is still in its body.
    if (!m_gateway.Connected() || m_timerBusy)
        return;
    m_timerBusy = true;
    try {
        // m_reloadRequested starts true, so tick 1 (45 s) reloads. Tick 2 (90 s) sets the flag
        // again. After that, a reload needs now inside the period and more than 60 s since the
        // last one.
        if (++m_tickCount == 2)
            m_reloadRequested = true;
        const QDateTime now = StationClock::Now();
        if (now > m_periodStart && now < m_periodEnd && m_lastReload.msecsTo(now) > 60000)
            m_reloadRequested = true;
        if (m_reloadRequested) {
            // The time is recorded even when Reload returns early because a load is running.
            m_lastReload = now;
            m_reloadRequested = false;
            Reload();
        }
    } catch (const std::exception &) {
        LogError(QStringLiteral("Ошибка в TFormSvodTable::TimerUpdateTimer"));
    }
    m_timerBusy = false;
}

void TFormSvodTable::Print()
{
    GridPrinter printer(*m_grid);
    printer.SetHeaderHtml(QLatin1String(kPrintHeader));
    printer.SetSubstitutions(
        {{QStringLiteral("[CAPTION]"),
          Caption() + QLatin1Char(' ') + FormatDateTime(QStringLiteral("dd.mm.yyyy"), QDateTime(Day(), QTime(0, 0)))}});
    // No fitting to the page: the table prints at its own size on a landscape page.
    printer.SetFitToWidth(false);
    printer.SetFileName(ExportFileName());
    QPrinter &target = GridPrinter::SharedPrinter();
    target.setPageOrientation(QPageLayout::Landscape);
    printer.Preview(&target, this);
}

QString TFormSvodTable::ExportFileName() const
{
    return ExportName::OfDay(QStringLiteral("Таблица учета"), Day());
}

void TFormSvodTable::ExportCsv()
{
    // The columns come from the grid's own CSV list, and the proposed name is the one the print
    // uses.
    ReportExport::ExportGrid(this, *m_grid, m_grid->CsvColumns(), ExportFileName());
}
