// SPDX-License-Identifier: MIT
#include "formlogview.h"

#include "common/datetimedays.h"
#include "common/exportname.h"
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "common/shiftcalendar.h"
#include "common/shiftpicker.h"
#include "plantdata/plantgateway.h"
#include "reportexport.h"
#include "reportgrid.h"
#include "reportstyle.h"
#include "waitpanel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
// This is the interval at which the newest log moment is polled.
constexpr int kTimerInterval = 37000;
constexpr int kPanelHeight = 41;
// The moment column's width. LayoutTop gives the message column the width left over after it.
constexpr int kMomentWidth = 192;
constexpr int kSpacing = 5;

// [StartTime] and [StopTime] are left for the printer's substitutions. PrintLog replaces [FILTER]
// itself.
const char *const kPrintHeader = "<p style=\"font-family:Arial; font-size:8pt;\">&nbsp;<br>&nbsp;</p>"
                                 "<p align=\"center\" style=\"font-family:'Times New Roman'; font-size:16pt;\">"
                                 "Журнал регистрации режимов работы тяжелосредного гидроциклона<br>"
                                 "за период с [StartTime] по [StopTime]</p>"
                                 "[FILTER]"
                                 "<p style=\"font-family:Arial; font-size:8pt;\">&nbsp;<br>&nbsp;</p>";
// %1 receives the filter note, HTML-escaped.
const char *const kFilterLine = "<p align=\"center\" style=\"font-family:Arial; font-size:11pt;\">%1</p>";

QList<GridColumn> LogColumns()
{
    return {
        {QStringLiteral("RecMoment"), QStringLiteral("Дата, время"), kMomentWidth, Qt::AlignHCenter},
        {QStringLiteral("MessageText"), QStringLiteral("Текст сообщения"), 500},
    };
}
}

TFormLogView::TFormLogView(PlantGateway &gateway, QWidget *parent)
    : QWidget(parent)
    , m_gateway(gateway)
    , m_newestSeen(ZeroDateTime())
{
    CreateControls();
    // The initial period is the whole shift day of the picker's day. Reload replaces it with the
    // chosen shift's bounds.
    const Period today = ShiftCalendar::Current().PeriodOf(Day(), PeriodKind::WholeDay);
    m_periodStart = today.start;
    m_periodEnd = today.end;

    m_timerAutoRefresh = new QTimer(this);
    m_timerAutoRefresh->setInterval(kTimerInterval);
    connect(m_timerAutoRefresh, &QTimer::timeout, this, &TFormLogView::TimerAutoRefreshTimer);
    // The timer runs from construction. Each tick is ignored until a load has made a shift choice
    // above 0.
    m_timerAutoRefresh->start();
    connect(&m_gateway, &PlantGateway::ConnectedChanged, this, &TFormLogView::Connected);
}

void TFormLogView::CreateControls()
{
    setWindowTitle(QStringLiteral("Журнал работы отсадочных машин"));
    setFont(ReportStyle::Font(ReportStyle::kMono, 15));
    ReportStyle::SetNavyText(this);

    m_panelTop = new QWidget(this);
    m_panelTop->setFixedHeight(kPanelHeight);
    // Resizes of the top strip are caught in eventFilter to reposition the heading and picker.
    m_panelTop->installEventFilter(this);
    m_heading = new QLabel(QStringLiteral("Журнал регистрации событий за"), m_panelTop);
    m_heading->setFont(ReportStyle::Font(ReportStyle::kSerif, 19));
    m_heading->adjustSize();
    m_picker = new TShiftPicker(TShiftPicker::ShiftBox::EditableList, m_panelTop);
    m_picker->ShiftChoice()->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_picker->adjustSize();
    connect(m_picker, &TShiftPicker::Chosen, this, &TFormLogView::Reload);
    connect(m_picker, &TShiftPicker::RunningDayBegan, this, &TFormLogView::RunningDayBegan);

    m_grid = new ReportGrid(LogColumns(), this);
    m_grid->SetRowLines(1);
    m_exportAction = new QAction(ReportExport::kCsvCaption, this);
    m_exportAction->setObjectName(QStringLiteral("ActionExportCsv"));
    connect(m_exportAction, &QAction::triggered, this, &TFormLogView::ExportCsv);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(m_exportAction);

    // The search strip above the log.
    auto *searchStrip = new QWidget(this);
    auto *searchRow = new QHBoxLayout(searchStrip);
    searchRow->setContentsMargins(8, 2, 8, 4);
    auto *searchLabel = new QLabel(QStringLiteral("Поиск:"), searchStrip);
    m_search = new QLineEdit(searchStrip);
    m_search->setObjectName(QStringLiteral("EditSearch"));
    m_search->setPlaceholderText(QStringLiteral("текст сообщения (Ctrl+F; Esc — очистить)"));
    m_search->setClearButtonEnabled(true);
    m_search->setFont(ReportStyle::Font(ReportStyle::kMono, 15, false));
    // Esc in the search box is handled in eventFilter.
    m_search->installEventFilter(this);
    searchLabel->setBuddy(m_search);
    m_searchCount = new QLabel(searchStrip);
    m_searchCount->setObjectName(QStringLiteral("LabelSearchCount"));
    m_searchCount->setMinimumWidth(180);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_searchCount);
    connect(m_search, &QLineEdit::textChanged, this, &TFormLogView::Filter);
    // Ctrl+F works while focus is anywhere inside this window.
    auto *find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_panelTop);
    layout->addWidget(searchStrip);
    layout->addWidget(m_grid);
    // The count shows "0 из 0" before the first load.
    ShowCount();
    // The wait panel is created after the laid-out widgets. As a later sibling, it stacks above
    // them.
    m_waitPanel = new TWaitPanel(24, this);
}

QDate TFormLogView::Day() const
{
    return m_picker->Day();
}

void TFormLogView::SetDay(const QDate &day)
{
    m_picker->SetDay(day);
}

// The heading and the shift choice centred in the strip; the message column takes the
// rest of the width.
void TFormLogView::LayoutTop()
{
    const int width = m_panelTop->width();
    // For example, a width of 1000, a heading of 400 and a picker of 200 give s = (1000 - 400 -
    // 200 - 5) / 2 = 197.
    const int s = (width - m_heading->width() - m_picker->width() - kSpacing) / 2;
    // Widgets are centred vertically in the fixed 41-pixel strip.
    const auto middle = [](const QWidget *w) { return (kPanelHeight - w->height()) / 2; };
    m_heading->move(s, middle(m_heading));
    m_picker->move(s + m_heading->width() + kSpacing, middle(m_picker));
    // The message column gets the strip width minus the moment column and 50 more pixels.
    m_grid->setColumnWidth(1, width - kMomentWidth - 50);
}

bool TFormLogView::eventFilter(QObject *watched, QEvent *event)
{
    // There is no return here, so the resize still passes on to the base filter.
    if (watched == m_panelTop && event->type() == QEvent::Resize)
        LayoutTop();
    // Esc is taken only when there is text to clear. On an empty box, the key goes on as usual.
    if (watched == m_search && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && !m_search->text().isEmpty()) {
        m_search->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The new shift day's log is shown when it begins; a load under way is followed by it.
void TFormLogView::RunningDayBegan()
{
    // The flag is read once in the load callback, which then reloads a single time for the new
    // day.
    if (m_busy)
        m_reloadWhenDone = true;
    else
        Reload();
}

void TFormLogView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shown = true;
    // The first showing loads unless a load has already been made. Later showings keep the rows on
    // show.
    if (m_shiftChoice < 0)
        Reload();
}

// The session came up after the window was first shown: that showing's load is made now.
void TFormLogView::Connected()
{
    if (m_shown && m_shiftChoice < 0)
        Reload();
}

void TFormLogView::Reload()
{
    // A request while disconnected or loading is dropped here. Only RunningDayBegan queues one.
    if (!m_gateway.Connected() || m_busy)
        return;
    m_busy = true;
    // A typed text that is no list item gives 0: the whole shift day.
    QComboBox *shiftBox = m_picker->ShiftChoice();
    // findText gives -1 for no match, so +1 makes it 0, the whole shift day. List item i gives i +
    // 1. MatchFixedString ignores case.
    m_shiftChoice = shiftBox->findText(shiftBox->currentText(), Qt::MatchFixedString) + 1;
    const Period period = ShiftCalendar::Current().PeriodOf(Day(), ShiftCalendar::KindOfChoice(m_shiftChoice));
    m_periodStart = period.start;
    m_periodEnd = period.end;
    // The loaded day is kept for the export name, even if the picker changes afterwards.
    m_periodDay = Day();
    m_waitPanel->ShowOver(m_grid, true);
    m_gateway.LoadLogRows(period, this, [this](const ReadResult &result) {
        // A failed load leaves an empty grid and is not reported.
        if (result.ok)
            m_grid->SetRows(result.rows);
        else
            m_grid->Clear();
        ShowCount();
        m_waitPanel->ShowOver(m_grid, false);
        m_busy = false;
        emit Reloaded();
        // std::exchange clears the flag before Reload, so one queued request causes exactly one
        // more load.
        if (std::exchange(m_reloadWhenDone, false))
            Reload();
    });
}

void TFormLogView::TimerAutoRefreshTimer()
{
    // The check is skipped while a load or another check runs. It is also skipped for the whole
    // shift day (0) and before the first load.
    if (m_busy || m_checkingNewest || !m_gateway.Connected() || m_shiftChoice <= 0)
        return;
    m_checkingNewest = true;
    m_gateway.ReadNewestLogMoment(this, [this](const ReadResult &result) {
        if (!result.ok) {
            // Reported like any unexpected failure; one box at a time, the next tick retries.
            MessageBoxes::ShowError(this, result.error);
        } else if (result.rows.RowCount() > 0 && !result.rows.IsNull(0, 0)) {
            const QDateTime newest = result.rows.Moment(0, 0);
            // A reload happens only for a newest entry inside the shown period and later than the
            // last one that caused a reload. An entry made today does not reload a past day's log.
            if (newest >= m_periodStart && newest <= m_periodEnd && newest > m_newestSeen) {
                m_newestSeen = newest;
                Reload();
            }
        }
        m_checkingNewest = false;
    });
}

void TFormLogView::PrintLog(const GridPrinter::Substitutions &substitutions)
{
    GridPrinter printer(*m_grid);
    const QString note = FilterNote();
    QString header = QString::fromUtf8(kPrintHeader);
    // The filter line appears only under a filter. Otherwise the placeholder is removed.
    header.replace(QStringLiteral("[FILTER]"),
                   note.isEmpty() ? QString() : QString::fromUtf8(kFilterLine).arg(note.toHtmlEscaped()));
    printer.SetHeaderHtml(header);
    printer.SetSubstitutions(substitutions);
    printer.SetFileName(ExportFileName());
    printer.SetFitToWidth(true);
    printer.SetMargins(2.0);
    printer.Preview(&GridPrinter::SharedPrinter(), this);
}

void TFormLogView::Filter(const QString &text)
{
    m_grid->Model().SetFilterText(text);
    ShowCount();
}

void TFormLogView::ShowCount()
{
    const GridColumnsModel &model = m_grid->Model();
    // Rows shown, then all rows loaded, for example "12 из 340".
    m_searchCount->setText(QStringLiteral("%1 из %2").arg(model.rowCount()).arg(model.Rows().RowCount()));
}

QString TFormLogView::FilterNote() const
{
    const GridColumnsModel &model = m_grid->Model();
    if (!model.Filtered())
        return QString();
    return QStringLiteral("Отбор: записи, содержащие «%1» (%2 из %3)")
        .arg(model.FilterText())
        .arg(model.rowCount())
        .arg(model.Rows().RowCount());
}

QString TFormLogView::ExportFileName() const
{
    // Before any load, m_periodDay is invalid and the picker's day names the file.
    const QDate day = m_periodDay.isValid() ? m_periodDay : Day();
    const QString name =
        ExportName::OfShift(QStringLiteral("Журнал"), day, ShiftCalendar::KindOfChoice(std::max(m_shiftChoice, 0)));
    return m_grid->Model().Filtered() ? name + QStringLiteral("_отбор") : name;
}

// The entries on show; under a filter the message column's title names it.
void TFormLogView::ExportCsv()
{
    QList<CsvColumn> columns = m_grid->CsvColumns();
    const QString note = FilterNote();
    if (!note.isEmpty())
        columns.last().title += QStringLiteral(" (") + note + QLatin1Char(')');
    ReportExport::ExportGrid(this, *m_grid, columns, ExportFileName());
}
