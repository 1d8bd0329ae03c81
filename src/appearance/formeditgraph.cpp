// SPDX-License-Identifier: MIT
#include "formeditgraph.h"

#include "common/messageboxes.h"
#include "trendchart/levelgraph.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <optional>

namespace {
// A number typed with the locale's decimal separator, or with a point.
std::optional<double> ParseNumber(const QString &text)
{
    // Tries the user's locale first, then the C locale. In a locale with a comma as decimal
    // separator, "2.5" fails the first pass and succeeds in the second. Leading and trailing
    // spaces are trimmed for both passes.
    bool ok = false;
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    // Anything unparsed, and any infinite or NaN result, is reported as not a number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
}

bool TFormEditGraph::Execute(TLevelGraph *chart, QWidget *parent)
{
    // The dialog lives on the stack and is destroyed when Execute returns. Accepted comes only
    // from ButOkClick after the chart has taken the values; cancel rejects.
    TFormEditGraph dialog(chart, parent);
    return MessageBoxes::ExecModal(&dialog) == QDialog::Accepted;
}

TFormEditGraph::TFormEditGraph(TLevelGraph *chart, QWidget *parent)
    : QDialog(parent)
    , m_chart(chart)
{
    setObjectName(QStringLiteral("FormEditGraph"));
    setWindowTitle(QStringLiteral("Параметры шкалы графика"));
    auto *buttons = new QDialogButtonBox;
    auto *ok = buttons->addButton(QStringLiteral("Установить"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ButOk"));
    buttons->addButton(QStringLiteral("Отменить"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("ButCancel"));
    // "Установить" is wired to ButOkClick rather than to the box's accepted signal. The dialog
    // therefore closes only once every edit has parsed.
    connect(ok, &QPushButton::clicked, this, &TFormEditGraph::ButOkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateMainScale());
    layout->addWidget(CreateRightScale());
    layout->addWidget(buttons);
    // A fixed-size constraint keeps the window at its layout's size hint. Hiding or showing edits
    // resizes it to fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TFormEditGraph::CreateMainScale()
{
    auto *group = new QGroupBox(QStringLiteral("Основная шкала:"));
    // The edits are built before the check boxes, because AutoCheck connects each box to its edit.
    m_editYMin = NumberEdit(QStringLiteral("EditYMin"), m_chart->GetYMin());
    m_editYMax = NumberEdit(QStringLiteral("EditYMax"), m_chart->GetYMax());
    m_editYLabelStep = NumberEdit(QStringLiteral("EditYLabelStep"), m_chart->GetYLabelStep());
    m_autoYMin = AutoCheck(QStringLiteral("CheckBoxAutoYMin"), m_chart->GetAutoYMin(), m_editYMin);
    m_autoYMax = AutoCheck(QStringLiteral("CheckBoxAutoYMax"), m_chart->GetAutoYMax(), m_editYMax);
    m_autoYScale = AutoCheck(QStringLiteral("CheckBoxAutoYScale"), m_chart->GetAutoYScale(), m_editYLabelStep);

    auto *grid = new QGridLayout(group);
    // Each row puts the caption in column 0, the "Автомат" box in column 1 and the edit in column
    // 2.
    const std::array<std::tuple<QString, QCheckBox *, QLineEdit *>, 3> rows = {{
        {QStringLiteral("Минимум:"), m_autoYMin, m_editYMin},
        {QStringLiteral("Максимум:"), m_autoYMax, m_editYMax},
        {QStringLiteral("Шаг шкалы:"), m_autoYScale, m_editYLabelStep},
    }};
    for (int row = 0; row < int(rows.size()); ++row) {
        const auto &[caption, check, edit] = rows[std::size_t(row)];
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(check, row, 1);
        grid->addWidget(edit, row, 2);
    }
    // Column 2 keeps at least 100 pixels even when all three edits are hidden by "Автомат".
    grid->setColumnMinimumWidth(2, 100);
    return group;
}

QWidget *TFormEditGraph::CreateRightScale()
{
    auto *group = new QGroupBox(QStringLiteral("Шкала справа:"));
    m_editRightYMin = NumberEdit(QStringLiteral("EditRightYMin"), m_chart->GetRightYMin());
    m_editRightScaleStep = NumberEdit(QStringLiteral("EditRightScaleStep"), m_chart->GetRightScaleStep());
    m_showRightScale = new QCheckBox(QStringLiteral("Отображать шкалу справа"));
    m_showRightScale->setObjectName(QStringLiteral("CheckBoxShowRightScale"));
    const auto showEdits = [this](bool show) {
        m_editRightYMin->setVisible(show);
        m_editRightScaleStep->setVisible(show);
    };
    // toggled fires only when the state changes. If the chart's switch is off, setChecked(false)
    // emits nothing on a fresh box, so showEdits is also called directly to hide the edits.
    connect(m_showRightScale, &QCheckBox::toggled, this, showEdits);
    m_showRightScale->setChecked(m_chart->GetShowRightScale());
    showEdits(m_showRightScale->isChecked());

    auto *grid = new QGridLayout(group);
    grid->addWidget(m_showRightScale, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Минимум:")), 1, 0);
    grid->addWidget(m_editRightYMin, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Шаг шкалы:")), 2, 0);
    grid->addWidget(m_editRightScaleStep, 2, 1);
    grid->setColumnMinimumWidth(1, 100);
    return group;
}

QLineEdit *TFormEditGraph::NumberEdit(const QString &objectName, double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Shortest round-trip form without group separators. For example, 0.1 shows as "0.1" and 12345
    // as "12345", in the user's decimal style.
    auto *edit = new QLineEdit(locale.toString(value, 'g', QLocale::FloatingPointShortest));
    edit->setObjectName(objectName);
    return edit;
}

// "Автомат" hides the edit beside it while it is checked.
QCheckBox *TFormEditGraph::AutoCheck(const QString &objectName, bool checked, QLineEdit *edit)
{
    auto *check = new QCheckBox(QStringLiteral("Автомат"));
    check->setObjectName(objectName);
    // The connection's context is the edit, and the lambda shows the edit only while the box is
    // unchecked.
    connect(check, &QCheckBox::toggled, edit, [edit](bool automatic) { edit->setVisible(!automatic); });
    // If checked equals the box's initial unchecked state, setChecked emits no signal. The next
    // line therefore sets the edit's visibility itself.
    check->setChecked(checked);
    edit->setVisible(!checked);
    return check;
}

void TFormEditGraph::ButOkClick()
{
    // On a parse error the message is shown and the dialog stays open with the chart untouched.
    if (ApplyToChart())
        accept();
}

bool TFormEditGraph::ApplyToChart()
{
    // Every edit is read, shown or hidden, and all of them must hold numbers.
    const std::array<QLineEdit *, 5> edits = {m_editYMin, m_editYMax, m_editYLabelStep, m_editRightYMin,
                                              m_editRightScaleStep};
    std::array<double, 5> values{};
    // Edits are checked in the order YMin, YMax, YLabelStep, RightYMin, RightScaleStep, and the
    // first bad one stops the loop. For example, "abc" in a minimum hidden by "Автомат" still
    // blocks the whole dialog.
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const std::optional<double> value = ParseNumber(edits[i]->text());
        if (!value) {
            MessageBoxes::ShowError(this, QStringLiteral("Правильно вводите числа."));
            // Focus is moved only to a visible edit. A hidden one cannot take it, so the user only
            // sees the message.
            if (edits[i]->isVisible())
                edits[i]->setFocus();
            return false;
        }
        values[i] = *value;
    }
    // Values are written only after all five have parsed, so a failure leaves the chart exactly as
    // it was. The numbers go first, then the four switches.
    m_chart->SetYMin(values[0]);
    m_chart->SetYMax(values[1]);
    m_chart->SetYLabelStep(values[2]);
    m_chart->SetRightYMin(values[3]);
    m_chart->SetRightScaleStep(values[4]);
    m_chart->SetAutoYMin(m_autoYMin->isChecked());
    m_chart->SetAutoYMax(m_autoYMax->isChecked());
    m_chart->SetAutoYScale(m_autoYScale->isChecked());
    m_chart->SetShowRightScale(m_showRightScale->isChecked());
    return true;
}
