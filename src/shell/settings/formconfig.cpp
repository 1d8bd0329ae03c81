// SPDX-License-Identifier: MIT
#include "formconfig.h"

#include "common/choosecolor.h"
#include "common/colorgroups.h"
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "constantsmodel.h"
#include "elements/core/elementbrush.h"
#include "elements/plant/outfield.h"
#include "plantdata/plantgateway.h"
#include "reports/reportstyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {
const QString kSans = QStringLiteral("Arial");
constexpr int kMaxDateIncrement = 3;

// Two-letter codes of the colour groups in the swatch names, in the order of the sets.
const char *const kGroupCodes[TColorSets::kCount] = {"KS", "NS", "TW", "GC", "SW", "MX", "ER", "ES", "WC"};

// Shows the characters of a password edit as "$".
class DollarMaskStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '$';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QPushButton *Button(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

QLineEdit *Edit(const QString &objectName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    return edit;
}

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

QLabel *CentredLabel(const QString &objectName)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(60);
    return label;
}

int &ColorOfSwatch(int tag)
{
    TColorSets &colors = Program().colors;
    auto &set = tag % 10 == 0 ? colors.OnColors : colors.OffColors;
    return set[std::size_t(tag / 10 - 1)];
}
}

TFormConfig::TFormConfig(PlantGateway &gateway, ColorSetFile colorSetFile, QWidget *parent)
    : QDialog(parent)
    , m_gateway(gateway)
    , m_colorSetFile(std::move(colorSetFile))
{
    setObjectName(QStringLiteral("FormConfig"));
    setWindowTitle(QStringLiteral("Конфигурация программы"));
    setFont(ReportStyle::Font(kSans, 13));
    ReportStyle::SetNavyText(this);
    setFixedSize(696, 484);

    m_pages = new QTabWidget;
    m_pages->addTab(CreateGeneralPage(), QStringLiteral("Общие"));
    m_pages->addTab(CreateConstantsPage(), QStringLiteral("Константы"));
    m_pages->addTab(CreateAppearancePage(), QStringLiteral("Оформление"));
    connect(m_pages, &QTabWidget::currentChanged, this, &TFormConfig::PageShown);

    auto *close = Button(QStringLiteral("ButClose"), QStringLiteral("Закрыть"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(bottom);

    if (m_colorSetFile.load)
        m_colorSetFile.load();
}

void TFormConfig::showEvent(QShowEvent *event)
{
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_hour = ClientSettings().FirstChangeStart;
    ShowShiftStart();
    OpenConstants();
    PageShown(m_pages->currentIndex());
    QDialog::showEvent(event);
}

// ---- "Общие" ------------------------------------------------------------------------

QWidget *TFormConfig::CreateGeneralPage()
{
    auto *page = new QWidget;
    m_checkShutdown = new QCheckBox(QStringLiteral("Выключать компьютер при закрытии программы"));
    m_checkShutdown->setObjectName(QStringLiteral("CheckBoxShutdownOnExit"));
    auto *apply = Button(QStringLiteral("ButApplyGeneralPage"), QStringLiteral("Принять изменения"));
    connect(apply, &QPushButton::clicked, this, &TFormConfig::ButApplyGeneralPageClick);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CreateShiftStartGroup());
    bottom->addStretch();
    bottom->addWidget(apply, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(CreateConnectionGroup());
    layout->addWidget(m_checkShutdown);
    layout->addLayout(bottom);
    layout->addStretch();
    return page;
}

QWidget *TFormConfig::CreateConnectionGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Связь с SQL сервером"));
    m_editHost = Edit(QStringLiteral("EditMySQL_Host"));
    m_editLogin = Edit(QStringLiteral("EditMySQL_Login"));
    m_editPassword = Edit(QStringLiteral("EditMySQL_Password"));
    m_editPassword->setEchoMode(QLineEdit::Password);
    auto *mask = new DollarMaskStyle;
    mask->setParent(m_editPassword);
    m_editPassword->setStyle(mask);
    m_checkSavePassword = new QCheckBox(QStringLiteral("Запоминать пароль"));
    m_checkSavePassword->setObjectName(QStringLiteral("CheckBoxSavePassword"));
    connect(m_checkSavePassword, &QCheckBox::clicked, this, &TFormConfig::CheckBoxSavePasswordClick);
    auto *test = Button(QStringLiteral("ButMySQL_Test"), QStringLiteral("Протестировать параметры MySQL соединения"));
    connect(test, &QPushButton::clicked, this, &TFormConfig::ButMySQL_TestClick);
    m_butTest = test;

    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Адрес сервера:")), 0, 0);
    grid->addWidget(m_editHost, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Имя пользователя:")), 1, 0);
    grid->addWidget(m_editLogin, 1, 1);
    grid->addWidget(m_checkSavePassword, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Пароль:")), 3, 0);
    grid->addWidget(m_editPassword, 3, 1);
    grid->addWidget(test, 4, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget *TFormConfig::CreateShiftStartGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Начало смены"));
    auto *decDay = Button(QStringLiteral("ButDecDay"), QStringLiteral("−"));
    auto *incDay = Button(QStringLiteral("ButIncDay"), QStringLiteral("+"));
    auto *decHour = Button(QStringLiteral("ButDecHour"), QStringLiteral("−"));
    auto *incHour = Button(QStringLiteral("ButIncHout"), QStringLiteral("+"));
    for (QPushButton *button : {decDay, incDay, decHour, incHour})
        button->setFixedWidth(32);
    m_dayLabel = CentredLabel(QStringLiteral("StartChangeDayLabel"));
    m_hourLabel = CentredLabel(QStringLiteral("StartChangeLabel"));
    connect(decDay, &QPushButton::clicked, this, &TFormConfig::ButDecDayClick);
    connect(incDay, &QPushButton::clicked, this, &TFormConfig::ButIncDayClick);
    connect(decHour, &QPushButton::clicked, this, &TFormConfig::ButDecHourClick);
    connect(incHour, &QPushButton::clicked, this, &TFormConfig::ButIncHoutClick);

    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Дни:")), 0, 0);
    grid->addWidget(decDay, 0, 1);
    grid->addWidget(m_dayLabel, 0, 2);
    grid->addWidget(incDay, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Часы:")), 1, 0);
    grid->addWidget(decHour, 1, 1);
    grid->addWidget(m_hourLabel, 1, 2);
    grid->addWidget(incHour, 1, 3);
    return group;
}

void TFormConfig::PageShown(int page)
{
    if (page == 0)
        GeneralPageShow();
    else if (page == 2)
        AppearancePageShow();
}

void TFormConfig::GeneralPageShow()
{
    const TClientSettings &settings = ClientSettings();
    m_editHost->setText(settings.Comp);
    m_editLogin->setText(settings.Login);
    m_checkSavePassword->setChecked(settings.SavePassword);
    CheckBoxSavePasswordClick();
    m_checkShutdown->setChecked(settings.ShutdownOnExit);
    m_hour = settings.FirstChangeStart;
    ShowShiftStart();
}

void TFormConfig::ShowShiftStart()
{
    m_dayLabel->setText(QString::number(ClientSettings().DateIncrement));
    m_hourLabel->setText(QString::number(m_hour) + QStringLiteral(":00"));
}

void TFormConfig::CheckBoxSavePasswordClick()
{
    m_editPassword->setEnabled(m_checkSavePassword->isChecked());
}

void TFormConfig::ButIncDayClick()
{
    const int day = m_dayLabel->text().toInt();
    if (day < kMaxDateIncrement)
        m_dayLabel->setText(QString::number(day + 1));
}

void TFormConfig::ButDecDayClick()
{
    const int day = m_dayLabel->text().toInt();
    if (day > 0)
        m_dayLabel->setText(QString::number(day - 1));
}

void TFormConfig::ButIncHoutClick()
{
    m_hour = m_hour >= 23 ? 0 : m_hour + 1;
    m_hourLabel->setText(QString::number(m_hour) + QStringLiteral(":00"));
}

void TFormConfig::ButDecHourClick()
{
    m_hour = m_hour <= 0 ? 23 : m_hour - 1;
    m_hourLabel->setText(QString::number(m_hour) + QStringLiteral(":00"));
}

void TFormConfig::ButApplyGeneralPageClick()
{
    TClientSettings &settings = ClientSettings();
    settings.DateIncrement = m_dayLabel->text().toInt();
    settings.FirstChangeStart = m_hour;
    settings.ShutdownOnExit = m_checkShutdown->isChecked();
    settings.Comp = m_editHost->text();
    settings.Login = m_editLogin->text();
    settings.SavePassword = m_checkSavePassword->isChecked();
    if (settings.SavePassword)
        settings.Password = m_editPassword->text();
}

void TFormConfig::ButMySQL_TestClick()
{
    // A copy of the main session's parameters with the typed ones; the main session
    // itself is neither touched nor reconnected.
    CopyConnection(m_gateway.Params(), m_testConnection);
    SetConnectionParam(QStringLiteral("HostName"), m_editHost->text(), m_testConnection);
    SetConnectionParam(QStringLiteral("User_Name"), m_editLogin->text(), m_testConnection);
    SetConnectionParam(QStringLiteral("Password"), m_editPassword->text(), m_testConnection);
    m_testConnection.SelectClientLibrary(ClientSettings().Version);
    m_butTest->setEnabled(false);
    m_gateway.TestConnection(m_testConnection, this, [this](const QString &error) { ConnectionTested(error); });
}

void TFormConfig::ConnectionTested(const QString &error)
{
    m_butTest->setEnabled(true);
    if (!error.isEmpty()) {
        MessageBoxes::ShowError(this, QStringLiteral("Не удалось подключиться к MySQL серверу."));
        return;
    }
    MessageBoxes::Show(this, {QStringLiteral("Тест подключения"),
                              QStringLiteral("Подключение к серверу успешно установлено."),
                              QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
}

// ---- "Константы" --------------------------------------------------------------------

QWidget *TFormConfig::CreateConstantsPage()
{
    auto *page = new QWidget;
    auto *first = NavigatorButton(QStringLiteral("NavFirst"), QStringLiteral("|◄"), QStringLiteral("Первая запись"));
    auto *prior = NavigatorButton(QStringLiteral("NavPrior"), QStringLiteral("◄"), QStringLiteral("Предыдущая запись"));
    auto *next = NavigatorButton(QStringLiteral("NavNext"), QStringLiteral("►"), QStringLiteral("Следующая запись"));
    auto *last = NavigatorButton(QStringLiteral("NavLast"), QStringLiteral("►|"), QStringLiteral("Последняя запись"));
    auto *insert = NavigatorButton(QStringLiteral("NavInsert"), QStringLiteral("+"), QStringLiteral("Добавить запись"));
    auto *remove = NavigatorButton(QStringLiteral("NavDelete"), QStringLiteral("−"), QStringLiteral("Удалить запись"));
    auto *save = Button(QStringLiteral("ButSaveConst"), QStringLiteral("Сохранить изменения"));
    save->setToolTip(QStringLiteral("Сохранить новые константы"));

    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("DBGridConst"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    connect(first, &QToolButton::clicked, this, [this] { GoToConstant(0); });
    connect(prior, &QToolButton::clicked, this, [this] { GoToConstant(m_grid->currentIndex().row() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { GoToConstant(m_grid->currentIndex().row() + 1); });
    connect(last, &QToolButton::clicked, this, [this] { GoToConstant(std::numeric_limits<int>::max()); });
    connect(insert, &QToolButton::clicked, this, &TFormConfig::InsertConstant);
    connect(remove, &QToolButton::clicked, this, &TFormConfig::DeleteConstant);
    connect(save, &QPushButton::clicked, this, &TFormConfig::ButSaveConstClick);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(0);
    for (QToolButton *button : {first, prior, next, last, insert, remove})
        bar->addWidget(button);
    bar->addSpacing(16);
    bar->addWidget(save);
    bar->addStretch();

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(bar);
    layout->addWidget(m_grid);
    return page;
}

void TFormConfig::OpenConstants()
{
    if (m_constants || !m_gateway.Connected())
        return;
    m_constants = new TConstantsModel(m_gateway, this);
    connect(m_constants, &TConstantsModel::Rejected, this,
            [this](const QString &message) { MessageBoxes::ShowError(this, message); },
            Qt::QueuedConnection);
    connect(m_constants, &TConstantsModel::CellEdited, this, &TFormConfig::ConstantEdited);
    connect(m_constants, &TConstantsModel::Applied, this, &TFormConfig::ConstantsApplied);
    m_grid->setModel(m_constants);
    m_constants->Open();
    m_grid->setColumnWidth(TConstantsModel::kName, 195);
    m_grid->setColumnWidth(TConstantsModel::kValue, 98);
    // The description takes the rest of the width (about the 350 pixels it was laid out
    // with), so that no horizontal scroll bar appears.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                if (previous.isValid())
                    ConstantRowLeft(previous.row());
            });
}

void TFormConfig::GoToConstant(int row)
{
    if (!m_constants || m_constants->rowCount() == 0)
        return;
    const QModelIndex current = m_grid->currentIndex();
    row = std::clamp(row, 0, m_constants->rowCount() - 1);
    m_grid->setCurrentIndex(m_constants->index(row, current.isValid() ? current.column() : 0));
}

void TFormConfig::ConstantEdited(int row)
{
    // Written once the grid has closed its editor, not while it is still committing it;
    // edits that arrive together are written together.
    if (m_constants->IsUnnamedInsert(row) || m_applyQueued)
        return;
    m_applyQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_applyQueued = false;
        ApplyConstants();
    }, Qt::QueuedConnection);
}

void TFormConfig::ConstantRowLeft(int row)
{
    if (m_applyingConstants || !m_constants || row >= m_constants->rowCount())
        return;
    // A new row left without anything typed into it is dropped; one left without a
    // name is refused with a message and kept.
    if (m_constants->IsBlankInsert(row))
        m_constants->RevertRow(row);
    else if (m_constants->IsUnnamedInsert(row))
        m_constants->Apply();
}

void TFormConfig::ApplyConstants()
{
    if (m_applyingConstants || !m_constants)
        return;
    m_applyingConstants = true;
    const QModelIndex current = m_grid->currentIndex();
    m_currentConstant = current.isValid()
                            ? m_constants->index(current.row(), TConstantsModel::kName).data(Qt::EditRole).toString()
                            : QString();
    m_currentColumn = current.isValid() ? current.column() : 0;
    m_constants->Apply();
}

// The grid stands on the constant it stood on before the copy was read again.
void TFormConfig::ConstantsApplied()
{
    if (!m_applyingConstants)
        return;
    RestorePosition(m_currentConstant, m_currentColumn);
    m_applyingConstants = false;
}

void TFormConfig::RestorePosition(const QString &name, int column)
{
    const int row = name.isEmpty() ? -1 : m_constants->RowOf(name);
    if (row >= 0)
        m_grid->setCurrentIndex(m_constants->index(row, column));
}

void TFormConfig::ButSaveConstClick()
{
    // Pressing the button has taken the focus from an open cell editor, which so has
    // been committed already.
    ApplyConstants();
}

void TFormConfig::InsertConstant()
{
    if (!m_constants)
        return;
    const QModelIndex current = m_grid->currentIndex();
    const int row = current.isValid() ? current.row() + 1 : m_constants->rowCount();
    if (!m_constants->insertRow(row))
        return;
    const QModelIndex name = m_constants->index(row, TConstantsModel::kName);
    m_grid->setCurrentIndex(name);
    m_grid->edit(name);
}

void TFormConfig::DeleteConstant()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!m_constants || m_constants->IsBusy() || !current.isValid())
        return;
    if (!MessageBoxes::AskYesNo(this, QStringLiteral("Подтверждение"), QStringLiteral("Удалить запись?")))
        return;
    m_constants->removeRow(current.row());
    ApplyConstants();
}

// ---- "Оформление" -------------------------------------------------------------------

QWidget *TFormConfig::CreateAppearancePage()
{
    auto *page = new QWidget;
    auto *apply = Button(QStringLiteral("ButApplyNewColors"), QStringLiteral("Принять изменения"));
    connect(apply, &QPushButton::clicked, this, &TFormConfig::ButApplyNewColorsClick);
    auto *row = new QHBoxLayout;
    row->addWidget(CreateEditModeGroup());
    row->addStretch();
    row->addWidget(apply, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(CreateColorGrid());
    layout->addStretch();
    layout->addLayout(row);
    return page;
}

QWidget *TFormConfig::CreateColorGrid()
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
        const int tag = 10 * (index + 1);
        grid->addWidget(CreateSwatch(QStringLiteral("OutField") + code + QLatin1Char('1'), tag), index + 1, 1);
        grid->addWidget(CreateSwatch(QStringLiteral("OutField") + code + QLatin1Char('0'), tag + 1), index + 1, 2);
    }
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    return area;
}

TOutField *TFormConfig::CreateSwatch(const QString &name, int tag)
{
    auto *swatch = new TOutField;
    swatch->setObjectName(name);
    swatch->SetTag(tag);
    swatch->setFixedHeight(24);
    swatch->SetCursor(Qt::PointingHandCursor);
    swatch->SetHint(QStringLiteral("Выбрать другой цвет..."));
    swatch->SetOnClick([this](TElement *sender) { SwatchClick(static_cast<TOutField *>(sender)); }, this);
    m_swatches.append(swatch);
    return swatch;
}

QWidget *TFormConfig::CreateEditModeGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Режим интерактивной настройки других компонентов"));
    auto *on = Button(QStringLiteral("ButColorConfigOn"), QStringLiteral("Включить"));
    auto *off = Button(QStringLiteral("ButColorConfigOff"), QStringLiteral("Выключить"));
    connect(on, &QPushButton::clicked, this, [this] { SetColorConfigMode(true); });
    connect(off, &QPushButton::clicked, this, [this] { SetColorConfigMode(false); });
    // Checkable and exclusive: the button of the mode in force stays pressed.
    auto *modes = new QButtonGroup(group);
    for (QPushButton *button : {on, off}) {
        button->setCheckable(true);
        modes->addButton(button);
    }
    m_editModeOn = on;
    m_editModeOff = off;
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(on);
    layout->addWidget(off);
    return group;
}

void TFormConfig::ShowColorConfigMode()
{
    (Program().colorConfigMode ? m_editModeOn : m_editModeOff)->setChecked(true);
}

void TFormConfig::AppearancePageShow()
{
    ShowColorConfigMode();
    for (TOutField *swatch : std::as_const(m_swatches)) {
        if (swatch->GetTag() > 9)
            swatch->GetBrush()->SetColor(ColorOfSwatch(swatch->GetTag()));
    }
}

void TFormConfig::SwatchClick(TOutField *swatch)
{
    int color = swatch->GetBrush()->GetColor();
    if (!ChooseColor(this, &color))
        return;
    ColorOfSwatch(swatch->GetTag()) = color;
    swatch->GetBrush()->SetColor(color);
}

void TFormConfig::ButApplyNewColorsClick()
{
    if (m_colorSetFile.save)
        m_colorSetFile.save();
    emit ColorsAccepted();
}

void TFormConfig::SetColorConfigMode(bool on)
{
    Program().colorConfigMode = on;
    ShowColorConfigMode();
    emit ColorConfigModeChanged(on);
}
