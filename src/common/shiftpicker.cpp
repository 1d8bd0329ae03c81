// SPDX-License-Identifier: MIT
#include "shiftpicker.h"

#include "shiftcalendar.h"
#include "stationclock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
// The picker looks again at least this often: a clock put right or a shift start
// changed in the settings moves the next shift day.
constexpr qint64 kLongestWaitMs = 60 * 1000;

QDate RunningShiftDay()
{
    return ShiftCalendar::Current().ShiftDayAt(StationClock::Now());
}
}

TShiftPicker::TShiftPicker(ShiftBox shiftBox, QWidget *parent)
    : QWidget(parent)
    , m_check(new QTimer(this))
{
    setObjectName(QStringLiteral("ShiftPicker"));
    m_datePicker = new QDateEdit;
    m_datePicker->setObjectName(QStringLiteral("DateTimePicker1"));
    m_datePicker->setCalendarPopup(true);
    m_datePicker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_datePicker->installEventFilter(this);
    connect(m_datePicker, &QDateEdit::dateChanged, this, &TShiftPicker::DayEdited);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(StepButton(QStringLiteral("ButPrevDay"), Qt::LeftArrow, QStringLiteral("Предыдущие сутки (PgUp)"),
                                 -1));
    layout->addWidget(m_datePicker);
    layout->addWidget(StepButton(QStringLiteral("ButNextDay"), Qt::RightArrow, QStringLiteral("Следующие сутки (PgDn)"),
                                 1));
    if (shiftBox != ShiftBox::None) {
        m_shiftBox = new QComboBox;
        m_shiftBox->setObjectName(QStringLiteral("ComboBox1"));
        m_shiftBox->addItems({QStringLiteral("Смена №1"), QStringLiteral("Смена №2"), QStringLiteral("Обе смены")});
        m_shiftBox->setCurrentIndex(2);
        if (shiftBox == ShiftBox::EditableList) {
            m_shiftBox->setEditable(true);
            m_shiftBox->setInsertPolicy(QComboBox::NoInsert);
        }
        m_shiftBox->installEventFilter(this);
        layout->addSpacing(4);
        layout->addWidget(m_shiftBox);
    }

    m_check->setSingleShot(true);
    connect(m_check, &QTimer::timeout, this, &TShiftPicker::CheckRunningDay);
    m_runningDay = RunningShiftDay();
    ShowDay(m_runningDay);
    ScheduleCheck();
}

QToolButton *TShiftPicker::StepButton(const QString &name, Qt::ArrowType arrow, const QString &hint, int days)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, days] { StepDay(days); });
    return button;
}

QDate TShiftPicker::Day() const
{
    return m_datePicker->date();
}

void TShiftPicker::SetDay(const QDate &day)
{
    m_datePicker->setDate(day);
    DayEdited();
}

void TShiftPicker::ShowDay(const QDate &day)
{
    m_showing = true;
    m_datePicker->setDate(day);
    m_showing = false;
}

void TShiftPicker::DayEdited()
{
    if (!m_showing)
        m_following = Day() == RunningShiftDay();
}

void TShiftPicker::StepDay(int days)
{
    SetDay(Day().addDays(days));
    emit Chosen();
}

void TShiftPicker::CheckRunningDay()
{
    const QDate running = RunningShiftDay();
    const bool began = running != m_runningDay;
    m_runningDay = running;
    if (began && m_following && Day() != running) {
        ShowDay(running);
        emit RunningDayBegan();
    }
    ScheduleCheck();
}

void TShiftPicker::ScheduleCheck()
{
    const QDateTime now = StationClock::Now();
    const qint64 untilNext = now.msecsTo(ShiftCalendar::Current().NextShiftDayStart(now));
    m_check->start(int(std::clamp<qint64>(untilNext, 0, kLongestWaitMs)));
}

bool TShiftPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit Chosen();
            return true;
        case Qt::Key_PageUp:
            StepDay(-1);
            return true;
        case Qt::Key_PageDown:
            StepDay(1);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
