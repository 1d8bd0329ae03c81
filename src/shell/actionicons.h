// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the main window's actions and of the start screen rows, painted in
// code so they stay crisp at any size. Index = the action's image index (0..13).
class ActionIcons
{
public:
    enum Index {
        Exit = 0,
        Mnemo = 1,
        WorkLog = 2,
        MainMenu = 3,
        SvodTable = 4,
        About = 5,
        DividerGraph = 6,
        ParamsGraph = 7,
        LevelGraph = 8,
        SetDensity = 9,
        SetLevel = 10,
        Print = 11,
        Config = 12,
        BaseView = 13,
        Count = 14
    };

    static QPixmap Picture(int index, const QSize &size);
};
