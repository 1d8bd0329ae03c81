// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QTableWidget;

// "Журнал ошибок программы": the records of the program's error log, newest first, each
// with its time and text; "Копировать" puts the chosen records (all when none is
// chosen) on the clipboard as lines of time, tab and text.
class TFormErrorLog : public QDialog
{
    Q_OBJECT

public:
    explicit TFormErrorLog(QWidget *parent = nullptr);

    QTableWidget *Table() const { return m_table; }
    // The records as copied: the chosen ones, or all when none is chosen.
    QString CopyText() const;
    void Copy() const;

private:
    void Fill();

    QTableWidget *m_table;
};
