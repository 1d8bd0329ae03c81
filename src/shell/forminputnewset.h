// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The small modal dialog in which the operator types a new set value.
class TFormInputNewSet : public QDialog
{
    Q_OBJECT

public:
    explicit TFormInputNewSet(QWidget *parent = nullptr);

    void Prepare(const QString &prompt);   // sets the prompt and empties the entry
    QString Text() const;
    QLineEdit *EditInput() const { return m_editInput; }
    QLabel *LabelParName() const { return m_labelParName; }

private:
    QLabel *m_labelParName;
    QLineEdit *m_editInput;
};
