// SPDX-License-Identifier: MIT
#pragma once

#include "plantdata/connectionparams.h"

#include <QDialog>

#include <functional>

class PlantGateway;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;
class TConstantsModel;
class TOutField;

// The program's settings dialog "Конфигурация программы", with three pages:
// "Общие" (the database server, user and password with a connection test, the
// shutdown switch and the start of the shift day), "Константы" (the plant constants
// table, every edit written at once) and "Оформление" (the group colour sets of the
// diagram and the switch of the appearance edit mode).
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
    // It is read and written in the background; so is the connection test, during which
    // its button is disabled.
    TConstantsModel *Constants() const { return m_constants; }

signals:
    // New colours were accepted and saved: the diagram recolours all groups at once.
    void ColorsAccepted();
    // The appearance edit mode was switched (Program().colorConfigMode holds the new
    // state): the trend windows and then the diagram rebind their elements.
    void ColorConfigModeChanged(bool on);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *CreateGeneralPage();
    QWidget *CreateConnectionGroup();
    QWidget *CreateShiftStartGroup();
    QWidget *CreateConstantsPage();
    QWidget *CreateAppearancePage();
    QWidget *CreateColorGrid();
    QWidget *CreateEditModeGroup();
    TOutField *CreateSwatch(const QString &name, int tag);

    void PageShown(int page);
    void GeneralPageShow();
    void AppearancePageShow();
    void ShowShiftStart();
    void OpenConstants();
    void RestorePosition(const QString &name, int column);

    void ButMySQL_TestClick();
    void ConnectionTested(const QString &error);
    void ButApplyGeneralPageClick();
    void ButIncDayClick();
    void ButDecDayClick();
    void ButIncHoutClick();
    void ButDecHourClick();
    void CheckBoxSavePasswordClick();
    void ButSaveConstClick();
    void GoToConstant(int row);
    void InsertConstant();
    void DeleteConstant();
    void ConstantEdited(int row);
    void ApplyConstants();
    void ConstantsApplied();
    void ConstantRowLeft(int row);
    void SwatchClick(TOutField *swatch);
    void ButApplyNewColorsClick();
    void SetColorConfigMode(bool on);
    void ShowColorConfigMode();

    PlantGateway &m_gateway;
    ConnectionParams m_testConnection{QStringLiteral("SQLConnectionTest")};
    ColorSetFile m_colorSetFile;
    int m_hour = 0;
    bool m_applyingConstants = false;
    bool m_applyQueued = false;
    // Where the grid stood when the constants were written, to stand there again after.
    QString m_currentConstant;
    int m_currentColumn = 0;

    QTabWidget *m_pages = nullptr;
    QPushButton *m_butTest = nullptr;
    QLineEdit *m_editHost = nullptr;
    QLineEdit *m_editLogin = nullptr;
    QLineEdit *m_editPassword = nullptr;
    QCheckBox *m_checkSavePassword = nullptr;
    QCheckBox *m_checkShutdown = nullptr;
    QLabel *m_dayLabel = nullptr;
    QLabel *m_hourLabel = nullptr;
    QTableView *m_grid = nullptr;
    TConstantsModel *m_constants = nullptr;
    QList<TOutField *> m_swatches;
    QPushButton *m_editModeOn = nullptr;
    QPushButton *m_editModeOff = nullptr;
};
