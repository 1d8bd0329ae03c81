// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <functional>

class PlantGateway;
class QTabWidget;
class TAppearancePage;
class TConstantsModel;
class TConstantsPage;
class TGeneralPage;

// The program's settings dialog "Конфигурация программы" with its three pages "Общие"
// (connection, shutdown switch, start of the shift day), "Константы" (the plant
// constants table) and "Оформление" (the group colour sets of the diagram and the
// appearance edit mode), and "Закрыть".
//
// The colour sets live in the client configuration file, which the main window reads
// and writes: it hands the dialog the two routines. The dialog loads the sets when it is
// created and saves them when new colours are accepted.
class TFormConfig : public QDialog
{
    Q_OBJECT

public:
    struct ColorSetFile
    {
        std::function<void()> load;   // fills Program().colors from the file
        std::function<void()> save;   // writes Program().colors to the file
    };

    TFormConfig(PlantGateway &gateway, ColorSetFile colorSetFile, QWidget *parent = nullptr);

    // The constants copy (null until the dialog was first shown on a connected session).
    TConstantsModel *Constants() const;

signals:
    // New colours were accepted and saved: the diagram recolours all groups at once.
    void ColorsAccepted();
    // The appearance edit mode was switched (Program().colorConfigMode holds the new
    // state): the trend windows and then the diagram rebind their elements.
    void ColorConfigModeChanged(bool on);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PageShown(int page);

    QTabWidget *m_pages = nullptr;
    TGeneralPage *m_general = nullptr;
    TConstantsPage *m_constants = nullptr;
    TAppearancePage *m_appearance = nullptr;
};
