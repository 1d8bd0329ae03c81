// SPDX-License-Identifier: MIT
#pragma once

#include "formgraphbase.h"

class ControlAlign;
class TOutField;
class TPanel;

// The flow divider trend: one chart (LevelGraphDSUS) on the sky-blue band with a
// read-out strip along its bottom edge that shows the cursor time and the divider
// position there. No zoom, no context menu, no point window.
class TFormGraphDSUS : public TFormGraphBase
{
    Q_OBJECT

public:
    explicit TFormGraphDSUS(PlantGateway &gateway, QWidget *parent = nullptr);

public slots:
    // The read-out of the value at the cursor.
    void LevelGraphDSUSChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PanelBottomResize();

    TPanel *m_panelBottom;
    ControlAlign *m_panelBottomAlign;
    TOutField *m_outFieldCurTime;
    TOutField *m_outFieldCursorVal;
};
