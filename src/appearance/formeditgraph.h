// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TLevelGraph;

// "Параметры шкалы графика": the value scale of a trend chart. "Основная шкала:" has
// minimum, maximum and step, each either automatic ("Автомат", which hides its edit)
// or typed; "Шкала справа:" switches the right-hand scale and gives its minimum and
// step (shown only while it is on). "Установить" checks every edit first: a text that is
// not a number is reported ("Правильно вводите числа.") and the chart stays as it was;
// otherwise the numbers, then the switches, go to the chart.
class TFormEditGraph : public QDialog
{
    Q_OBJECT

public:
    // Creates the dialog for the chart, shows it modally (centred on `parent`) and
    // destroys it; true when the chart took new settings.
    static bool Execute(TLevelGraph *chart, QWidget *parent);

    TFormEditGraph(TLevelGraph *chart, QWidget *parent = nullptr);

    // Checks the edits and gives the settings to the chart; false after the message,
    // with the chart unchanged.
    bool ApplyToChart();

private:
    QWidget *CreateMainScale();
    QWidget *CreateRightScale();
    QLineEdit *NumberEdit(const QString &objectName, double value);
    QCheckBox *AutoCheck(const QString &objectName, bool checked, QLineEdit *edit);
    void ButOkClick();

    TLevelGraph *m_chart;
    QCheckBox *m_autoYMin = nullptr;
    QCheckBox *m_autoYMax = nullptr;
    QCheckBox *m_autoYScale = nullptr;
    QCheckBox *m_showRightScale = nullptr;
    QLineEdit *m_editYMin = nullptr;
    QLineEdit *m_editYMax = nullptr;
    QLineEdit *m_editYLabelStep = nullptr;
    QLineEdit *m_editRightYMin = nullptr;
    QLineEdit *m_editRightScaleStep = nullptr;
};
