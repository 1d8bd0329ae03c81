// SPDX-License-Identifier: MIT
#include "constantspage.h"

#include "common/messageboxes.h"
#include "constantsmodel.h"
#include "plantdata/plantgateway.h"
#include "settingsbutton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {
// The button is created without a parent; the layout gives it one.
QToolButton *NavigatorButton(const QString &objectName, const QString &text, const QString &hint)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setMinimumWidth(36);
    return button;
}
}

TConstantsPage::TConstantsPage(PlantGateway &gateway, QWidget *parent)
    : QWidget(parent)
    , m_gateway(gateway)
{
    auto *first = NavigatorButton(QStringLiteral("NavFirst"), QStringLiteral("|◄"), QStringLiteral("Первая запись"));
    auto *prior = NavigatorButton(QStringLiteral("NavPrior"), QStringLiteral("◄"), QStringLiteral("Предыдущая запись"));
    auto *next = NavigatorButton(QStringLiteral("NavNext"), QStringLiteral("►"), QStringLiteral("Следующая запись"));
    auto *last = NavigatorButton(QStringLiteral("NavLast"), QStringLiteral("►|"), QStringLiteral("Последняя запись"));
    auto *insert = NavigatorButton(QStringLiteral("NavInsert"), QStringLiteral("+"), QStringLiteral("Добавить запись"));
    auto *remove = NavigatorButton(QStringLiteral("NavDelete"), QStringLiteral("−"), QStringLiteral("Удалить запись"));
    auto *save = SettingsButton(QStringLiteral("ButSaveConst"), QStringLiteral("Сохранить изменения"));
    save->setToolTip(QStringLiteral("Сохранить новые константы"));

    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("DBGridConst"));
    // One cell at a time is selected, so the navigator moves the current cell within its column.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start editing without a double click.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    connect(first, &QToolButton::clicked, this, [this] { GoToConstant(0); });
    // With no current cell, row() is -1, so "prior" asks for -2 and "next" for 0. GoToConstant()
    // clamps both into range.
    connect(prior, &QToolButton::clicked, this, [this] { GoToConstant(m_grid->currentIndex().row() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { GoToConstant(m_grid->currentIndex().row() + 1); });
    // The largest int is clamped down to the last row.
    connect(last, &QToolButton::clicked, this, [this] { GoToConstant(std::numeric_limits<int>::max()); });
    connect(insert, &QToolButton::clicked, this, &TConstantsPage::InsertConstant);
    connect(remove, &QToolButton::clicked, this, &TConstantsPage::DeleteConstant);
    connect(save, &QPushButton::clicked, this, &TConstantsPage::ButSaveConstClick);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(0);
    for (QToolButton *button : {first, prior, next, last, insert, remove})
        bar->addWidget(button);
    bar->addSpacing(16);
    bar->addWidget(save);
    bar->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_grid);
}

void TConstantsPage::OpenConstants()
{
    // The model is made once, and only on a connected session; while disconnected each later call
    // tries again.
    if (m_constants || !m_gateway.Connected())
        return;
    m_constants = new TConstantsModel(m_gateway, this);
    connect(
        m_constants, &TConstantsModel::Rejected, this,
        [this](const QString &message) { MessageBoxes::ShowError(this, message); }, Qt::QueuedConnection);
    connect(m_constants, &TConstantsModel::CellEdited, this, &TConstantsPage::ConstantEdited);
    connect(m_constants, &TConstantsModel::Applied, this, &TConstantsPage::ConstantsApplied);
    // setModel() creates the selection model used below, so the connect to currentRowChanged must
    // come after it.
    m_grid->setModel(m_constants);
    m_constants->Open();
    m_grid->setColumnWidth(TConstantsModel::kName, 195);
    m_grid->setColumnWidth(TConstantsModel::kValue, 98);
    // The description takes the rest of the width (about the 350 pixels it was laid out
    // with), so that no horizontal scroll bar appears.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                // The first current cell has no previous one.
                if (previous.isValid())
                    ConstantRowLeft(previous.row());
            });
}

void TConstantsPage::GoToConstant(int row)
{
    if (!m_constants || m_constants->rowCount() == 0)
        return;
    const QModelIndex current = m_grid->currentIndex();
    // Any row asked for lands in 0..rowCount-1, and the current column is kept.
    row = std::clamp(row, 0, m_constants->rowCount() - 1);
    m_grid->setCurrentIndex(m_constants->index(row, current.isValid() ? current.column() : 0));
}

void TConstantsPage::ConstantEdited(int row)
{
    // Written once the grid has closed its editor, not while it is still committing it;
    // edits that arrive together are written together.
    if (m_constants->IsUnnamedInsert(row) || m_applyQueued)
        return;
    m_applyQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_applyQueued = false;
            ApplyConstants();
        },
        Qt::QueuedConnection);
}

void TConstantsPage::ConstantRowLeft(int row)
{
    // During an apply the reread resets the rows, so a left row is ignored. A row index beyond the
    // count belongs to a row already removed.
    if (m_applyingConstants || !m_constants || row >= m_constants->rowCount())
        return;
    // A new row left without anything typed into it is dropped; one left without a
    // name is refused with a message and kept.
    if (m_constants->IsBlankInsert(row))
        m_constants->RevertRow(row);
    else if (m_constants->IsUnnamedInsert(row))
        m_constants->Apply();
}

void TConstantsPage::ApplyConstants()
{
    if (m_applyingConstants || !m_constants)
        return;
    m_applyingConstants = true;
    const QModelIndex current = m_grid->currentIndex();
    // The position is saved by name, not row number, because the reread rebuilds every row. The
    // name read is the edited one already in the copy.
    m_currentConstant = current.isValid()
                            ? m_constants->index(current.row(), TConstantsModel::kName).data(Qt::EditRole).toString()
                            : QString();
    m_currentColumn = current.isValid() ? current.column() : 0;
    m_constants->Apply();
}

// The grid stands on the constant it stood on before the copy was read again.
void TConstantsPage::ConstantsApplied()
{
    // Applied() also arrives from Apply() calls started elsewhere; those do not move the grid.
    if (!m_applyingConstants)
        return;
    RestorePosition(m_currentConstant, m_currentColumn);
    m_applyingConstants = false;
}

void TConstantsPage::RestorePosition(const QString &name, int column)
{
    const int row = name.isEmpty() ? -1 : m_constants->RowOf(name);
    // If the constant is gone, for example deleted, the grid stays where the reset left it.
    if (row >= 0)
        m_grid->setCurrentIndex(m_constants->index(row, column));
}

void TConstantsPage::ButSaveConstClick()
{
    // Pressing the button has taken the focus from an open cell editor, which so has
    // been committed already.
    ApplyConstants();
}

void TConstantsPage::InsertConstant()
{
    if (!m_constants)
        return;
    const QModelIndex current = m_grid->currentIndex();
    // The new row goes below the current one, or at the end when there is none. insertRow() fails
    // while a read or write is under way.
    const int row = current.isValid() ? current.row() + 1 : m_constants->rowCount();
    if (!m_constants->insertRow(row))
        return;
    const QModelIndex name = m_constants->index(row, TConstantsModel::kName);
    // The name editor opens at once, because a row without a name cannot be written.
    m_grid->setCurrentIndex(name);
    m_grid->edit(name);
}

void TConstantsPage::DeleteConstant()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!m_constants || m_constants->IsBusy() || !current.isValid())
        return;
    if (!MessageBoxes::AskYesNo(this, QStringLiteral("Подтверждение"), QStringLiteral("Удалить запись?")))
        return;
    // The deletion is written at once, together with any other pending changes.
    m_constants->removeRow(current.row());
    ApplyConstants();
}
