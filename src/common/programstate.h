// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <array>

// The program-wide settings read from the client configuration file.
struct TClientSettings
{
    QString Caption = QStringLiteral("ЗЕЛМАР");
    int FirstChangeStart = 7;
    int DateIncrement = 0;
    bool ShutdownOnExit = false;
    QString TempDir;
    QString TemplateDir;
    QString Login = QStringLiteral("root");
    QString Comp = QStringLiteral("127.0.0.1");
    bool SavePassword = false;
    int Version = 5;
    QString Password;   // in clear in memory only
};

// The colours of the diagram's element groups while the hydrocyclone runs (OnColors)
// and while it stands (OffColors), indexed 0..8, and the label font settings kept with
// them.
struct TColorSets
{
    static constexpr int kCount = 9;
    std::array<int, kCount> OnColors{};
    std::array<int, kCount> OffColors{};
    QString LabelFontName = QStringLiteral("Courier New Cyr");
    int LabelFontSize = 8;
    int LabelFontColor = 65280;

    TColorSets();
};

// State that lives for the whole run and is shared by every window.
struct ProgramState
{
    TClientSettings settings;
    TColorSets colors;
    bool colorConfigMode = false;   // appearance edit mode
};

ProgramState &Program();
inline TClientSettings &ClientSettings()
{
    return Program().settings;
}
