// SPDX-License-Identifier: MIT
#include "setpointrequests.h"

#include "common/messageboxes.h"
#include "forminputnewset.h"
#include "plantdata/livestate.h"
#include "plantdata/plantgateway.h"

#include <QLocale>
#include <QMainWindow>
#include <QStatusBar>

#include <cmath>
#include <memory>
#include <utility>

namespace {
// Reads that keep failing past the deadline: the request is reported as not taken
// this much later.
constexpr int kUnreadGraceMs = 10000;

// The entry as a number in the user's locale: blanks around it allowed, no thousands
// separators, nothing that is not a finite number.
bool ParseSetValue(const QString &text, double *value)
{
    // Uses the default locale, so the decimal separator is the user's, e.g. "1,5" reads as 1.5
    // where the comma is the separator.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    *value = locale.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(*value);
}

// Any kind other than Density is treated as the level.
QString Prompt(SetPoint kind)
{
    return kind == SetPoint::Density ? QStringLiteral("Заданная плотность суспензии:")
                                     : QStringLiteral("Заданный уровнь в сборнике НС:");
}
}

// Parented to the window, so this object is deleted with it. The gateway and live-state references
// must outlive it.
TSetPointRequests::TSetPointRequests(PlantGateway &gateway, const LiveState &live, TFormInputNewSet *dialog,
                                     QMainWindow *window)
    : QObject(window)
    , m_gateway(gateway)
    , m_live(live)
    , m_dialog(dialog)
    , m_window(window)
{
    // The timer only gets its interval here; Sent starts it when the first request is being
    // watched.
    m_watchTimer.setInterval(kWatchIntervalMs);
    connect(&m_watchTimer, &QTimer::timeout, this, &TSetPointRequests::WatchTick);
}

QString TSetPointRequests::Unit(SetPoint kind)
{
    return kind == SetPoint::Density ? QStringLiteral("кг/м3") : QStringLiteral("%");
}

QString TSetPointRequests::NumberText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // 'g' with FloatingPointShortest gives the fewest digits that read back to the same double.
    // OmitGroupSeparator keeps 1500 as "1500".
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

QString TSetPointRequests::RangeText(const SetPointRange &range, const QString &unit)
{
    // Either bound can be absent; with neither, the empty result makes AskValue leave out the
    // "Допустимо" line.
    if (range.min && range.max)
        return QStringLiteral("от %1 до %2 %3").arg(NumberText(*range.min), NumberText(*range.max), unit);
    if (range.min)
        return QStringLiteral("не менее %1 %2").arg(NumberText(*range.min), unit);
    if (range.max)
        return QStringLiteral("не более %1 %2").arg(NumberText(*range.max), unit);
    return QString();
}

QString TSetPointRequests::Describe(SetPoint kind, double value)
{
    const QString what = kind == SetPoint::Density ? QStringLiteral("Задание плотности суспензии ")
                                                   : QStringLiteral("Задание уровня в сборнике НС ");
    return what + NumberText(value) + QLatin1Char(' ') + Unit(kind);
}

void TSetPointRequests::Status(const QString &text)
{
    // No timeout is given, so the message stays until it is replaced or cleared.
    m_window->statusBar()->showMessage(text);
}

// First the range the constants give, on the database thread; the dialog opens with
// the answer. A server that does not answer within the time a request has to reach it
// is reported as a request not sent, and a late answer opens nothing.
void TSetPointRequests::Request(SetPoint kind)
{
    // m_asking blocks a second request while a range read or the dialog is in progress.
    if (!m_gateway.Connected() || !m_dialog || m_asking)
        return;
    m_asking = true;
    Status(QStringLiteral("Чтение допустимого диапазона задания…"));
    // Shared between the reply and the timer, so whichever comes first proceeds and the other
    // returns. std::exchange sets the flag and returns its previous value.
    auto answered = std::make_shared<bool>(false);
    m_gateway.ReadSetPointRange(kind, this, [this, kind, answered](const RangeResult &range) {
        if (std::exchange(*answered, true))
            return;
        AskValue(kind, range);
    });
    QTimer::singleShot(PlantGateway::kSetPointDeadlineMs, this, [this, answered] {
        if (std::exchange(*answered, true))
            return;
        AskValue(SetPoint::Density, RangeResult{false, QStringLiteral("сервер не ответил"), {}});
    });
}

QString TSetPointRequests::PresentText(SetPoint kind) const
{
    // The present value is shown only when a last row exists and the link is Good or Late;
    // otherwise the text says "нет данных".
    const LiveState::Link link = m_live.LinkState();
    const bool live = m_live.HasLastRow() && (link == LiveState::Link::Good || link == LiveState::Link::Late);
    const double value = m_live.Value(kind == SetPoint::Density ? ProcessValue::PLSZ : ProcessValue::URNSZ);
    return QStringLiteral("Текущее задание: ")
           + (live ? NumberText(value) + QLatin1Char(' ') + Unit(kind) : QStringLiteral("нет данных"));
}

// Runs once per Request, from either the range reply or the timeout. Clearing m_asking first
// allows a new request after an error box.
void TSetPointRequests::AskValue(SetPoint kind, const RangeResult &range)
{
    m_asking = false;
    m_window->statusBar()->clearMessage();
    if (!range.ok) {
        MessageBoxes::ShowError(m_window, QStringLiteral("Задание не отправлено: нет связи с MySQL сервером "
                                                         "(не удалось прочитать допустимый диапазон задания)."));
        return;
    }
    const QString unit = Unit(kind);
    const QString allowed = RangeText(range.range, unit);
    m_dialog->Prepare(Prompt(kind), unit, PresentText(kind),
                      allowed.isEmpty() ? QString() : QStringLiteral("Допустимо: ") + allowed);
    // m_asking is set again for the whole modal run, so a click that reaches Request meanwhile is
    // ignored.
    m_asking = true;
    const int answer = MessageBoxes::ExecModal(m_dialog);
    m_asking = false;
    if (answer != QDialog::Accepted)
        return;
    double value = 0;
    if (!ParseSetValue(m_dialog->Text(), &value)) {
        MessageBoxes::ShowError(m_window, QStringLiteral("Правильно вводите числа."));
        return;
    }
    // Allows decides what counts as inside; a range with no bounds is passed as it stands.
    if (!range.range.Allows(value)) {
        MessageBoxes::ShowError(m_window, QStringLiteral("%1 вне допустимого диапазона: %2. Задание не отправлено.")
                                              .arg(Describe(kind, value), allowed));
        return;
    }
    Status(QStringLiteral("Задание отправляется…"));
    // The reply is handled in Sent, with the kind and value captured for its messages.
    m_gateway.SendSetPoint(kind, value, this,
                           [this, kind, value](const WriteOutcome &outcome) { Sent(kind, value, outcome); });
}

void TSetPointRequests::Sent(SetPoint kind, double value, const WriteOutcome &outcome)
{
    const QString what = Describe(kind, value);
    m_window->statusBar()->clearMessage();
    switch (outcome.result) {
    case DbConnection::WriteResult::Written:
        // A negative id gives no row to watch, so the write is reported as done and not followed.
        if (outcome.id < 0) {
            Status(what + QStringLiteral(" записано."));
            break;
        }
        Status(what + QStringLiteral(" записано, ожидается ответ сервера управления…"));
        // The elapsed timer starts right after the append, so each watch's clock runs from the
        // moment the write was confirmed.
        m_watched.append({outcome.id, kind, value, {}, -1});
        m_watched.last().since.start();
        // Only one timer serves all watches; it is started when the list gains its first entry.
        if (!m_watchTimer.isActive())
            m_watchTimer.start();
        break;
    case DbConnection::WriteResult::NotSent:
        MessageBoxes::ShowError(m_window, what + QStringLiteral(" не отправлено: нет связи с MySQL сервером."));
        break;
    case DbConnection::WriteResult::Refused: MessageBoxes::ShowError(m_window, outcome.error); break;
    case DbConnection::WriteResult::Unconfirmed:
        MessageBoxes::ShowError(m_window, what
                                              + QStringLiteral(" отправлено, но связь с MySQL сервером прервалась "
                                                               "до ответа. Проверьте, принято ли оно, прежде чем "
                                                               "задавать его снова."));
        break;
    }
}

// Once a second while requests wait: a look at whether the control server took them.
// A request counts as not taken when a look asked for after its deadline finds it
// unhandled, or when no look has been answered for a while past it.
void TSetPointRequests::WatchTick()
{
    // Walks backwards so takeAt does not skip the entry after a removed one. Example: deadline
    // 60000 and grace 10000 drop a request at 70 s when no look at it was ever answered.
    for (qsizetype i = m_watched.size() - 1; i >= 0; --i) {
        if (m_watched.at(i).since.elapsed() >= m_deadlineMs + kUnreadGraceMs) {
            const Watch overdue = m_watched.takeAt(i);
            NotTaken(overdue);
        }
    }
    if (m_watched.isEmpty()) {
        // With nothing to watch the timer stops, and the next Written outcome restarts it.
        m_watchTimer.stop();
        return;
    }
    // Only one handled-read is in flight at a time; ticks wait until HandledRead clears the flag.
    if (m_readPending)
        return;
    m_readPending = true;
    QList<qint64> ids;
    for (Watch &watch : m_watched) {
        // The time each look is asked for is recorded, so a late answer is judged by when it was
        // asked, not by when it arrived.
        watch.askedAtMs = watch.since.elapsed();
        ids.append(watch.id);
    }
    // The reply goes to HandledRead, which clears m_readPending.
    m_gateway.ReadSetPointsHandled(ids, this, [this](const ReadResult &result) { HandledRead(result); });
}

void TSetPointRequests::HandledRead(const ReadResult &result)
{
    // The flag is cleared even for a failed read, so the next tick can ask again. A failed read
    // decides nothing.
    m_readPending = false;
    if (!result.ok)
        return;
    const RowTable &rows = result.rows;
    QList<qint64> taken;
    for (int row = 0; row < rows.RowCount(); ++row) {
        // Column 0 is the request id and column 1 is non-zero once the control server has handled
        // it.
        if (rows.Number(row, 1) != 0)
            taken.append(qint64(rows.Number(row, 0)));
    }
    QList<Watch> notTaken;
    for (qsizetype i = m_watched.size() - 1; i >= 0; --i) {
        const Watch &watch = m_watched.at(i);
        if (taken.contains(watch.id)) {
            const Watch done = m_watched.takeAt(i);
            Status(Describe(done.kind, done.value) + QStringLiteral(" принято сервером управления."));
            emit Taken(done.kind, done.value);
        } else if (watch.askedAtMs >= m_deadlineMs) {
            // prepend while walking backwards keeps the list in its original order.
            notTaken.prepend(m_watched.takeAt(i));
        }
    }
    // Warnings are shown after the loop, once m_watched is already updated.
    for (const Watch &watch : std::as_const(notTaken))
        NotTaken(watch);
}

void TSetPointRequests::NotTaken(const Watch &watch)
{
    const QString what = Describe(watch.kind, watch.value);
    Status(what + QStringLiteral(" не принято сервером управления."));
    // The deadline is shown in whole seconds, e.g. 60000 ms gives 60.
    MessageBoxes::Show(m_window, {QStringLiteral("Задание"),
                                  what
                                      + QStringLiteral(" не принято сервером управления за %1 с. Проверьте работу "
                                                       "сервера управления, прежде чем задавать его снова.")
                                            .arg(m_deadlineMs / 1000),
                                  QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok});
}
