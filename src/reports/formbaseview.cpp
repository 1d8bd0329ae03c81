// SPDX-License-Identifier: MIT
#include "formbaseview.h"

#include "common/messageboxes.h"
#include "common/shiftcalendar.h"
#include "common/stationclock.h"
#include "groupheaderview.h"
#include "plantdata/plantgateway.h"
#include "reportgrid.h"
#include "reportstyle.h"
#include "waitpanel.h"

#include <QDateEdit>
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
    ReportStyle::OnEnter(this, [this] { Load(); });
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
    const Period running = calendar.PeriodOf(calendar.ShiftDayAt(StationClock::Now()), PeriodKind::WholeDay);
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
    if (m_loading)
        return;
    if (!m_gateway.Connected()) {
        m_grid->Clear();
        MessageBoxes::ShowError(this, QStringLiteral("Не удается подключиться к MySQL серверу."));
        return;
    }
    m_loading = true;
    m_waitPanel->ShowOver(m_grid, true);
    m_gateway.LoadBrowserRows(From(), To(), this, [this](const ReadResult &result) {
        m_waitPanel->ShowOver(m_grid, false);
        m_loading = false;
        // A failed load leaves the grid empty and says why.
        m_grid->SetRows(result.rows);
        if (!result.ok)
            MessageBoxes::ShowError(this, result.error);
        emit Loaded();
    });
}
