// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QPushButton;
class TOutField;

// The page "Оформление" of the configuration dialog: a swatch for each group colour of
// the diagram, running and stopped, which opens the colour chooser; "Принять изменения"
// saves the sets; and the switch of the appearance edit mode.
class TAppearancePage : public QWidget
{
    Q_OBJECT

public:
    // `save` writes the colour sets to the configuration file.
    explicit TAppearancePage(std::function<void()> save, QWidget *parent = nullptr);

    // Shows the colour sets in force and the edit mode.
    void AppearancePageShow();

signals:
    void ColorsAccepted();
    void ColorConfigModeChanged(bool on);

private:
    QWidget *CreateColorGrid();
    QWidget *CreateEditModeGroup();
    TOutField *CreateSwatch(const QString &name, int tag);
    void SwatchClick(TOutField *swatch);
    void ButApplyNewColorsClick();
    void SetColorConfigMode(bool on);
    void ShowColorConfigMode();

    std::function<void()> m_save;
    QList<TOutField *> m_swatches;
    QPushButton *m_editModeOn = nullptr;
    QPushButton *m_editModeOff = nullptr;
};
