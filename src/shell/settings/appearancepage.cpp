// SPDX-License-Identifier: MIT
#include "appearancepage.h"

#include "common/choosecolor.h"
#include "common/colorgroups.h"
#include "common/programstate.h"
#include "elements/core/elementbrush.h"
#include "elements/plant/outfield.h"
#include "settingsbutton.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Two-letter codes of the colour groups in the swatch names, in the order of the sets.
const char *const kGroupCodes[TColorSets::kCount] = {"KS", "NS", "TW", "GC", "SW", "MX", "ER", "ES", "WC"};

// The colour a swatch shows: entry Tag div 10 - 1 of the running set for an even Tag, of
// the stopped set for an odd one.
int &ColorOfSwatch(int tag)
{
    // Returns a reference into the program-wide colour sets, so writing through it changes the
    // colour in force at once.
    TColorSets &colors = Program().colors;
    auto &set = tag % 10 == 0 ? colors.OnColors : colors.OffColors;
    // Example: tag 30 gives entry 2 of OnColors and tag 31 gives entry 2 of OffColors. Tags below
    // 10 would give index -1.
    return set[std::size_t(tag / 10 - 1)];
}
}

// `save` is stored as given and may be empty; the apply handler checks it.
TAppearancePage::TAppearancePage(std::function<void()> save, QWidget *parent)
    : QWidget(parent)
    , m_save(std::move(save))
{
    auto *apply = SettingsButton(QStringLiteral("ButApplyNewColors"), QStringLiteral("Принять изменения"));
    connect(apply, &QPushButton::clicked, this, &TAppearancePage::ButApplyNewColorsClick);
    auto *row = new QHBoxLayout;
    row->addWidget(CreateEditModeGroup());
    row->addStretch();
    // The apply button sits at the bottom of the row, level with the mode group's lower edge.
    row->addWidget(apply, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateColorGrid());
    layout->addStretch();
    layout->addLayout(row);
}

// Row 0 holds the column titles and rows 1..kCount hold the groups. Columns are stretched 3:2:2,
// so the caption column is the widest.
QWidget *TAppearancePage::CreateColorGrid()
{
    auto *area = new QWidget;
    auto *grid = new QGridLayout(area);
    grid->setVerticalSpacing(3);
    const QStringList titles = {QStringLiteral("Группа компонентов"), QStringLiteral("Цвет в активном режиме"),
                                QStringLiteral("Цвет в режиме выключено")};
    for (int column = 0; column < titles.size(); ++column) {
        auto *title = new QLabel(titles[column]);
        title->setAlignment(Qt::AlignCenter);
        grid->addWidget(title, 0, column);
    }
    for (int index = 0; index < TColorSets::kCount; ++index) {
        auto *caption = new QLabel(ColorGroups::Caption(index));
        caption->setFrameShape(QFrame::StyledPanel);
        caption->setFixedHeight(24);
        caption->setIndent(6);
        grid->addWidget(caption, index + 1, 0);
        const QString code = QLatin1String(kGroupCodes[index]);
        // Active swatches get tags 10, 20, …, 90 and stopped swatches get the same tag plus 1,
        // which is how ColorOfSwatch picks the set and the entry.
        const int tag = 10 * (index + 1);
        // Swatch names end in "1" for the active colour and "0" for the stopped one.
        grid->addWidget(CreateSwatch(QStringLiteral("OutField") + code + QLatin1Char('1'), tag), index + 1, 1);
        grid->addWidget(CreateSwatch(QStringLiteral("OutField") + code + QLatin1Char('0'), tag + 1), index + 1, 2);
    }
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    return area;
}

// Swatches are kept in m_swatches so AppearancePageShow can refresh their colours. Their colour is
// not set here, so the page needs a show call before it shows the sets.
TOutField *TAppearancePage::CreateSwatch(const QString &name, int tag)
{
    auto *swatch = new TOutField;
    swatch->setObjectName(name);
    swatch->SetTag(tag);
    swatch->setFixedHeight(24);
    swatch->SetCursor(Qt::PointingHandCursor);
    swatch->SetHint(QStringLiteral("Выбрать другой цвет..."));
    // `this` is passed as the context object, so the click handler belongs to this page.
    swatch->SetOnClick([this](TElement *sender) { SwatchClick(static_cast<TOutField *>(sender)); }, this);
    m_swatches.append(swatch);
    return swatch;
}

QWidget *TAppearancePage::CreateEditModeGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Режим интерактивной настройки других компонентов"));
    auto *on = SettingsButton(QStringLiteral("ButColorConfigOn"), QStringLiteral("Включить"));
    auto *off = SettingsButton(QStringLiteral("ButColorConfigOff"), QStringLiteral("Выключить"));
    connect(on, &QPushButton::clicked, this, [this] { SetColorConfigMode(true); });
    connect(off, &QPushButton::clicked, this, [this] { SetColorConfigMode(false); });
    // Checkable and exclusive: the button of the mode in force stays pressed.
    auto *modes = new QButtonGroup(group);
    for (QPushButton *button : {on, off}) {
        button->setCheckable(true);
        modes->addButton(button);
    }
    // Both buttons are kept so ShowColorConfigMode can check the one for the mode in force.
    m_editModeOn = on;
    m_editModeOff = off;
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(on);
    layout->addWidget(off);
    return group;
}

// Checking one button of the exclusive group unchecks the other.
void TAppearancePage::ShowColorConfigMode()
{
    (Program().colorConfigMode ? m_editModeOn : m_editModeOff)->setChecked(true);
}

// Reloads the mode and every swatch colour from the program state, so changes made elsewhere show
// when the page is shown.
void TAppearancePage::AppearancePageShow()
{
    ShowColorConfigMode();
    for (TOutField *swatch : std::as_const(m_swatches)) {
        // Skips a swatch whose tag is below 10, since ColorOfSwatch would index entry -1 for it.
        if (swatch->GetTag() > 9)
            swatch->GetBrush()->SetColor(ColorOfSwatch(swatch->GetTag()));
    }
}

void TAppearancePage::SwatchClick(TOutField *swatch)
{
    // The chooser starts from the swatch's present colour; on cancel nothing changes.
    int color = swatch->GetBrush()->GetColor();
    if (!ChooseColor(this, &color))
        return;
    // The chosen colour goes straight into the program's colour set. It is written to the file
    // only when the apply button runs m_save.
    ColorOfSwatch(swatch->GetTag()) = color;
    swatch->GetBrush()->SetColor(color);
}

void TAppearancePage::ButApplyNewColorsClick()
{
    if (m_save)
        m_save();
    // Emitted on each click, whether or not a save function was given.
    emit ColorsAccepted();
}

void TAppearancePage::SetColorConfigMode(bool on)
{
    // The global flag is set before the buttons and listeners are told, so both see the new mode.
    Program().colorConfigMode = on;
    ShowColorConfigMode();
    emit ColorConfigModeChanged(on);
}
