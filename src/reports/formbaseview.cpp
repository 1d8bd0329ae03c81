// SPDX-License-Identifier: MIT
#include "formbaseview.h"

#include "common/exportname.h"
#include "common/messageboxes.h"
#include "common/shiftcalendar.h"
#include "common/stationclock.h"
#include "groupheaderview.h"
#include "plantdata/plantgateway.h"
#include "reportexport.h"
#include "reportgrid.h"
#include "reportstyle.h"
#include "waitpanel.h"

#include <QAction>
#include <QDateEdit>
#include <QLocale>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
constexpr int kPanelHeight = 41;

// The moment, then every process value as the process column table lays it out.
QList<GridColumn> BaseColumns()
{
    // The moment column comes first, 170 wide. The process columns follow in the order
    // ProcessColumns::All gives them, right-aligned, each with its own grid picture.
    QList<GridColumn> columns = {{ProcessColumns::kMoment, QStringLiteral("Дата, время"), 170}};
    for (const ProcessColumn &column : ProcessColumns::All())
        columns.append({column.name, column.gridTitle, column.gridWidth, Qt::AlignRight, column.gridPicture});
    return columns;
}

QDateEdit *DatePicker(QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return picker;
}

QTimeEdit *TimePicker(QWidget *parent)
{
    auto *picker = new QTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}
}

TFormBaseView::TFormBaseView(PlantGateway &gateway, QWidget *parent)
    : QWidget(parent)
    , m_gateway(gateway)
{
    setWindowTitle(QStringLiteral("Просмотр базы данных"));
    setFont(ReportStyle::Font(ReportStyle::kMono, 16));
    ReportStyle::SetNavyText(this);

    // The grid is made without a parent. The tab widget takes it when it is added below.
    m_grid = new ReportGrid(BaseColumns());
    m_grid->setFont(ReportStyle::Font(ReportStyle::kMono, 13));
    m_grid->GroupHeader()->setFont(ReportStyle::Font(ReportStyle::kMono, 16));
    m_grid->SetRowLines(1);
    auto *pages = new QTabWidget;
    pages->addTab(m_grid, QStringLiteral("Основная база данных"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CreatePeriodPanel());
    layout->addWidget(pages);
    m_waitPanel = new TWaitPanel(24, this);
    // Enter in the window starts a load, the same as the button.
    ReportStyle::OnEnter(this, [this] { Load(); });

    m_exportAction = new QAction(ReportExport::kCsvCaption, this);
    m_exportAction->setObjectName(QStringLiteral("ActionExportCsv"));
    connect(m_exportAction, &QAction::triggered, this, &TFormBaseView::ExportCsv);
    // The context menu lists the widget's actions, which here is only the export.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(m_exportAction);
    m_exportTimer = new QTimer(this);
    // Progress is redrawn every 250 ms while an export runs.
    m_exportTimer->setInterval(250);
    connect(m_exportTimer, &QTimer::timeout, this, &TFormBaseView::ShowExportProgress);
}

// An export under way stops: its file is not written.
TFormBaseView::~TFormBaseView()
{
    // Only the cancel flag on the shared progress is set. m_export is non-null only between a
    // successful Start and its completion callback.
    if (m_export)
        m_export->cancel = true;
}

QWidget *TFormBaseView::CreatePeriodPanel()
{
    auto *panel = new QWidget;
    panel->setFixedHeight(kPanelHeight);
    auto *label1 = new QLabel(QStringLiteral("Интервал\nпросмотра:"), panel);
    label1->setFont(ReportStyle::Font(ReportStyle::kMono, 14));
    m_fromDate = DatePicker(panel);
    m_fromTime = TimePicker(panel);
    m_toDate = DatePicker(panel);
    m_toTime = TimePicker(panel);
    // At first the shift day running now.
    const ShiftCalendar calendar = ShiftCalendar::Current();
    // This is the whole shift day containing the station clock's current moment.
    const Period running = calendar.PeriodOf(calendar.ShiftDayAt(StationClock::Now()), PeriodKind::WholeDay);
    // SetPeriod writes into all four pickers, so they must exist by this point.
    SetPeriod(running.start, running.end);
    auto *butLoad = new QPushButton(QStringLiteral("Загрузить"), panel);
    connect(butLoad, &QPushButton::clicked, this, &TFormBaseView::Load);

    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 2, 8, 2);
    row->addWidget(label1);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("от:"), panel));
    row->addWidget(m_fromDate);
    row->addWidget(m_fromTime);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("до:"), panel));
    row->addWidget(m_toDate);
    row->addWidget(m_toTime);
    row->addSpacing(12);
    row->addWidget(butLoad);
    row->addStretch();
    return panel;
}

QDateTime TFormBaseView::From() const
{
    return QDateTime(m_fromDate->date(), m_fromTime->time());
}

QDateTime TFormBaseView::To() const
{
    return QDateTime(m_toDate->date(), m_toTime->time());
}

void TFormBaseView::SetPeriod(const QDateTime &from, const QDateTime &to)
{
    m_fromDate->setDate(from.date());
    m_fromTime->setTime(from.time());
    m_toDate->setDate(to.date());
    m_toTime->setTime(to.time());
}

// No check of the period: an end before the start simply finds no rows.
void TFormBaseView::Load()
{
    // A load asked for during a load is dropped, not queued.
    if (m_loading)
        return;
    // Without a connection, the grid is emptied and the error is shown. The shown period stays as
    // it was.
    if (!m_gateway.Connected()) {
        m_grid->Clear();
        MessageBoxes::ShowError(this, QStringLiteral("Не удается подключиться к MySQL серверу."));
        return;
    }
    m_loading = true;
    m_waitPanel->ShowOver(m_grid, true);
    // The bounds are taken now. Editing the pickers during the load cannot change the period the
    // callback records.
    const QDateTime from = From();
    const QDateTime to = To();
    m_gateway.LoadBrowserRows(from, to, this, [this, from, to](const ReadResult &result) {
        m_waitPanel->ShowOver(m_grid, false);
        m_loading = false;
        // A failed load leaves the grid empty and says why.
        m_grid->SetRows(result.rows);
        // The period is kept only after a successful load. An invalid QDateTime makes ExportFrom
        // and ExportTo fall back to the pickers.
        m_shownFrom = result.ok ? from : QDateTime();
        m_shownTo = result.ok ? to : QDateTime();
        if (!result.ok)
            MessageBoxes::ShowError(this, result.error);
        emit Loaded();
    });
}

QDateTime TFormBaseView::ExportFrom() const
{
    // After loading 07:00–06:59 and then changing the pickers, an export still writes the loaded
    // period.
    return m_shownFrom.isValid() ? m_shownFrom : From();
}

QDateTime TFormBaseView::ExportTo() const
{
    return m_shownTo.isValid() ? m_shownTo : To();
}

QString TFormBaseView::ExportFileName() const
{
    return ExportName::OfRange(QStringLiteral("База"), ExportFrom(), ExportTo());
}

void TFormBaseView::ExportCsv()
{
    // Only one export runs at a time. The action is also disabled while one runs.
    if (m_export)
        return;
    const QString fileName = ReportExport::AskCsvFile(this, ExportFileName());
    if (!fileName.isEmpty())
        ExportTo(fileName);
}

bool TFormBaseView::ExportTo(const QString &fileName)
{
    // This is checked again here for callers that bypass ExportCsv.
    if (m_export)
        return false;
    if (!m_gateway.Connected()) {
        MessageBoxes::ShowError(this, QStringLiteral("Не удается подключиться к MySQL серверу."));
        return false;
    }
    QList<ProcessValue> values;
    // Values are collected in the same order as the grid's process columns, without the moment
    // column.
    for (const ProcessColumn &column : ProcessColumns::All())
        values.append(column.value);
    auto progress = std::make_shared<ProcessExport::Progress>();
    QString error;
    const bool started = ProcessExport::Start(
        m_gateway, fileName, ExportFrom(), ExportTo(), ProcessExport::Columns(values, &ProcessExport::NamedTitle),
        progress, this,
        [this](const StreamOutcome &outcome) {
            // The export state is cleared before Exported is emitted, so a receiver can start
            // another export at once.
            m_export.reset();
            m_exportTimer->stop();
            m_exportAction->setEnabled(true);
            // The wait panel is shared with loading. Its load text is restored, and the panel
            // stays visible only if a load is under way.
            m_waitPanel->setText(QStringLiteral("Дождитесь загрузки данных"));
            m_waitPanel->resize(m_waitPanel->sizeHint() + QSize(60, 40));
            m_waitPanel->ShowOver(m_grid, m_loading);
            // A cancelled export ends silently. Only other failures show an error.
            if (!outcome.ok && !outcome.stopped)
                MessageBoxes::ShowError(this, outcome.error);
            emit Exported(outcome.ok);
        },
        &error);
    // A failed start still emits Exported(false), after the error box.
    if (!started) {
        MessageBoxes::ShowError(this, error);
        emit Exported(false);
        return false;
    }
    // m_export is set only after Start succeeded. Progress is shown at once instead of waiting for
    // the first tick.
    m_export = progress;
    m_exportAction->setEnabled(false);
    ShowExportProgress();
    m_exportTimer->start();
    return true;
}

// The rows written so far, on the wait panel; the window stays usable meanwhile.
void TFormBaseView::ShowExportProgress()
{
    // While a load runs, the panel belongs to the load. The export text returns on the first tick
    // after the load ends.
    if (!m_export || m_loading)
        return;
    // The row counter is read with an atomic load and shown with the locale's digit grouping.
    m_waitPanel->setText(QStringLiteral("Экспорт в CSV: записано строк %1").arg(QLocale().toString(m_export->rows.load())));
    m_waitPanel->resize(m_waitPanel->sizeHint() + QSize(60, 40));
    m_waitPanel->ShowOver(m_grid, true);
}
