// SPDX-License-Identifier: MIT
#include "formconfig.h"

#include "appearancepage.h"
#include "constantspage.h"
#include "generalpage.h"
#include "reports/reportstyle.h"
#include "settingsbutton.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

// The pages are made without a parent; addTab() reparents them to the tab widget. The save routine
// goes to the appearance page, which calls it when colours are accepted.
TFormConfig::TFormConfig(PlantGateway &gateway, ColorSetFile colorSetFile, QWidget *parent)
    : QDialog(parent)
    , m_general(new TGeneralPage(gateway))
    , m_constants(new TConstantsPage(gateway))
    , m_appearance(new TAppearancePage(colorSetFile.save))
{
    setObjectName(QStringLiteral("FormConfig"));
    setWindowTitle(QStringLiteral("Конфигурация программы"));
    setFont(ReportStyle::Font(QStringLiteral("Arial"), 13));
    ReportStyle::SetNavyText(this);
    setFixedSize(696, 484);

    m_pages = new QTabWidget;
    m_pages->addTab(m_general, QStringLiteral("Общие"));
    m_pages->addTab(m_constants, QStringLiteral("Константы"));
    m_pages->addTab(m_appearance, QStringLiteral("Оформление"));
    // Switching tabs refreshes the page shown from the settings in force.
    connect(m_pages, &QTabWidget::currentChanged, this, &TFormConfig::PageShown);
    connect(m_appearance, &TAppearancePage::ColorsAccepted, this, &TFormConfig::ColorsAccepted);
    connect(m_appearance, &TAppearancePage::ColorConfigModeChanged, this, &TFormConfig::ColorConfigModeChanged);

    auto *close = SettingsButton(QStringLiteral("ButClose"), QStringLiteral("Закрыть"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(bottom);

    // The load routine may be empty, so it is called only when set.
    if (colorSetFile.load)
        colorSetFile.load();
}

TConstantsModel *TFormConfig::Constants() const
{
    return m_constants->Constants();
}

// Every showing starts from the settings in force; the constants are read on the first.
void TFormConfig::showEvent(QShowEvent *event)
{
    // The dialog is centred on its screen at every showing.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_general->ShowShiftStart();
    m_constants->OpenConstants();
    PageShown(m_pages->currentIndex());
    QDialog::showEvent(event);
}

void TFormConfig::PageShown(int page)
{
    // Index 0 is "Общие" and 2 is "Оформление". The constants page, index 1, is read only once, by
    // showEvent().
    if (page == 0)
        m_general->GeneralPageShow();
    else if (page == 2)
        m_appearance->AppearancePageShow();
}
