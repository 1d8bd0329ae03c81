// SPDX-License-Identifier: MIT
#include "formerrorlog.h"

#include "common/eventfifo.h"
#include "common/formatdatetime.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

TFormErrorLog::TFormErrorLog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormErrorLog"));
    setWindowTitle(QStringLiteral("Журнал ошибок программы"));
    resize(720, 420);
    auto *layout = new QVBoxLayout(this);
    const TEventFIFO &log = ErrorLog();
    // The count and capacity are read once, when the box is built; the label does not follow
    // records added later.
    auto *count = new QLabel(QStringLiteral("Записей: %1 из %2").arg(log.Count()).arg(log.Capacity()), this);
    count->setObjectName(QStringLiteral("LabelCount"));
    layout->addWidget(count);
    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("TableErrors"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Время"), QStringLiteral("Сообщение")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-row selection is what CopyText reads back through selectedRows.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_table);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *copy = buttons->addButton(QStringLiteral("Копировать"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("ButCopy"));
    buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    connect(copy, &QPushButton::clicked, this, &TFormErrorLog::Copy);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Fill runs only here, so the table shows the log as it was when the box opened.
    Fill();
}

// The store only grows and never wraps: its records are the slots 0..count-1, oldest
// first.
void TFormErrorLog::Fill()
{
    const TEventFIFO &log = ErrorLog();
    const int count = log.Count();
    m_table->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        // Row 0 shows the newest record: with three records, row 0 reads slot 2 and row 2 reads
        // slot 0.
        const TEventFIFO_Rec &record = log.At(count - 1 - row);
        m_table->setItem(row, 0, new QTableWidgetItem(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"),
                                                                     record.moment)));
        m_table->setItem(row, 1, new QTableWidgetItem(record.text));
    }
    // Only the time column is fitted to its contents; the message column stretches over the rest
    // of the width.
    m_table->resizeColumnToContents(0);
}

QString TFormErrorLog::CopyText() const
{
    // A sorted set keeps each selected row once and in table order, newest first, whatever order
    // the rows were selected in.
    std::set<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.insert(index.row());
    // With nothing selected, every row is copied.
    if (rows.empty()) {
        for (int row = 0; row < m_table->rowCount(); ++row)
            rows.insert(row);
    }
    QStringList lines;
    for (const int row : rows)
        lines.append(m_table->item(row, 0)->text() + QLatin1Char('\t') + m_table->item(row, 1)->text());
    // Each row becomes one line of time, a tab and the message; lines are joined by LF with no
    // final line break.
    return lines.join(QLatin1Char('\n'));
}

void TFormErrorLog::Copy() const
{
    QApplication::clipboard()->setText(CopyText());
}
