// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

class QAction;
class QWidget;

// The actions of the main window, one named member each, made from the one table that
// declares them: object name (the action's own name), caption, hint, picture and keys.
// Every action starts disabled; the main window enables it when it binds its handler,
// so an action without one shows disabled.
struct TMainActions
{
    using Member = QAction *TMainActions::*;

    // Creates the actions as children of `owner` and adds them to it, so that their keys
    // work wherever the focus is in the window.
    explicit TMainActions(QWidget *owner);

    QAction *Exit = nullptr;
    QAction *MainMenu = nullptr;
    QAction *Mnemo = nullptr;
    QAction *GraphGC_params = nullptr;
    QAction *GraphSuspLevel = nullptr;
    QAction *GraphDivPosition = nullptr;
    QAction *WorkLog = nullptr;
    QAction *SvodTable = nullptr;
    QAction *About = nullptr;
    QAction *SetPLSZ = nullptr;
    QAction *Set_URNSZ = nullptr;
    QAction *PrintHardParams = nullptr;
    QAction *PrintLevelGraph = nullptr;
    QAction *PrintDiverGraph = nullptr;
    QAction *PrintGCWorkReg = nullptr;
    QAction *PrintSvodTable = nullptr;
    QAction *Print = nullptr;
    QAction *Config = nullptr;
    QAction *BaseView = nullptr;
    QAction *ExportCsv = nullptr;
    QAction *ErrorLog = nullptr;
    QAction *MuteOutageBeep = nullptr;
};
