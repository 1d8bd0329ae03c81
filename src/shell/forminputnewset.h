// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The small modal dialog in which the operator types a new set value: the prompt, the
// entry with the unit beside it, the present set value and, where the plant's
// constants give one, the allowed range.
class TFormInputNewSet : public QDialog
{
    Q_OBJECT

public:
    explicit TFormInputNewSet(QWidget *parent = nullptr);

    // Sets the texts and empties the entry; an empty range hides its line.
    void Prepare(const QString &prompt, const QString &unit = QString(), const QString &present = QString(),
                 const QString &range = QString());
    QString Text() const;
    QLineEdit *EditInput() const { return m_editInput; }
    QLabel *LabelParName() const { return m_labelParName; }
    QLabel *LabelUnit() const { return m_labelUnit; }
    QLabel *LabelPresent() const { return m_labelPresent; }
    QLabel *LabelRange() const { return m_labelRange; }

private:
    QLabel *m_labelParName;
    QLineEdit *m_editInput;
    QLabel *m_labelUnit;
    QLabel *m_labelPresent;
    QLabel *m_labelRange;
};
