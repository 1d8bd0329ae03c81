// SPDX-License-Identifier: MIT
#include "fontchooser.h"

#include "common/choosecolor.h"
#include "common/colorvalues.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFontChooser::TFontChooser(const QFont &initial, int color, QWidget *parent)
    : QFontDialog(initial, parent)
    , m_color(color)
{
    setObjectName(QStringLiteral("FontChooser"));
    // The non-native dialog provides the Qt widget tree (grid layout, button box, line edits) that
    // the row placement and sample colouring below depend on.
    setOption(QFontDialog::DontUseNativeDialog);

    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("ColorRow"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("Цвет шрифта:"), row);
    m_colorButton = new QPushButton(row);
    m_colorButton->setObjectName(QStringLiteral("ButFontColor"));
    m_colorButton->setAutoDefault(false);
    m_colorButton->setFixedSize(64, 24);
    label->setBuddy(m_colorButton);
    rowLayout->addWidget(label);
    rowLayout->addWidget(m_colorButton);
    rowLayout->addStretch(1);
    connect(m_colorButton, &QPushButton::clicked, this, [this] {
        // The colour dialog starts on the current colour, and cancelling it leaves the colour
        // unchanged.
        int chosen = m_color;
        if (ChooseColor(this, &chosen))
            SetColor(chosen);
    });

    // The row goes above the dialog's buttons.
    auto *grid = qobject_cast<QGridLayout *>(layout());
    auto *buttons = findChild<QDialogButtonBox *>();
    // The button box's cell is found and the buttons are removed. The colour row then takes that
    // row across all columns, and the buttons go one row lower: buttons at row 5 put the colour
    // row at 5 and the buttons at 6.
    if (grid && buttons && grid->indexOf(buttons) >= 0) {
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(buttons), &r, &c, &rs, &cs);
        grid->removeWidget(buttons);
        grid->addWidget(row, r, 0, 1, grid->columnCount());
        grid->addWidget(buttons, r + 1, c, rs, cs);
    } else if (grid) {
        // With no button box in the grid, the row goes below the last row. If the layout is not a
        // grid, the row is not placed.
        grid->addWidget(row, grid->rowCount(), 0, 1, grid->columnCount());
    }
    ShowColor();
}

void TFontChooser::SetColor(int color)
{
    m_color = color;
    ShowColor();
}

void TFontChooser::ShowColor()
{
    const QColor color = ToQColor(m_color);
    m_colorButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid black; }")
                                     .arg(color.name()));
    // The sample text of the dialog in the chosen colour.
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        // Only centred line edits, taken as the sample text, get the colour; other edits keep
        // their palette.
        if (edit->alignment() & Qt::AlignHCenter) {
            QPalette sample = edit->palette();
            sample.setColor(QPalette::Text, color);
            edit->setPalette(sample);
        }
    }
}
