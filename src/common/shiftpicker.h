// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QTimer;
class QToolButton;

// The choice of a shift day, and of its shift where the window has one: the buttons of
// the previous and the next shift day (also PgUp and PgDn), the date picker
// "DateTimePicker1" and the shift box "ComboBox1" ("Смена №1", "Смена №2",
// "Обе смены"). Enter in it, or a step to another day, asks the window to load.
//
// It starts on the shift day running now (before the morning's shift change that is
// the one that began the day before) and moves on to the next one by itself when it
// begins, as long as the operator has not chosen another day.
class TShiftPicker : public QWidget
{
    Q_OBJECT

public:
    enum class ShiftBox { None, List, EditableList };

    explicit TShiftPicker(ShiftBox shiftBox, QWidget *parent = nullptr);

    QDate Day() const;
    // Chooses a day as the operator would: the picker follows the running shift day
    // again only when that is the day chosen.
    void SetDay(const QDate &day);
    QDateEdit *DatePicker() const { return m_datePicker; }
    QComboBox *ShiftChoice() const { return m_shiftBox; }
    bool FollowsRunningDay() const { return m_following; }

    // Moves on to the shift day running now when the picker follows it and a new one
    // has begun; its timer runs this when the next shift day is due (and once a minute,
    // so that a clock or setting changed meanwhile is seen).
    void CheckRunningDay();

signals:
    // Enter, or a step to the previous or next day: the window loads its choice.
    void Chosen();
    // The picker has moved on to the shift day that has just begun: the window loads it.
    void RunningDayBegan();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *StepButton(const QString &name, Qt::ArrowType arrow, const QString &hint, int days);
    void StepDay(int days);
    void ShowDay(const QDate &day);
    void DayEdited();
    void ScheduleCheck();

    QDateEdit *m_datePicker = nullptr;
    QComboBox *m_shiftBox = nullptr;
    QTimer *m_check = nullptr;
    QDate m_runningDay;
    bool m_following = true;
    bool m_showing = false;
};
