// SPDX-License-Identifier: MIT
#pragma once

#include "common/programstate.h"

#include <QString>

#include <functional>

// Reading and writing the client configuration file: the settings record, the
// remembered password and the group colour sets.
namespace ClientConfig {

// Asks for login and password when the password is not remembered; returns false when
// the operator cancelled (login and password then stay as they were).
using LoginPrompt = std::function<bool(QString *login, QString *password)>;

// The file beside the executable: its path with the extension replaced by ".INI".
QString ConfigFileName();
// The executable's folder with a trailing "/".
QString ProgramFolder();

// Defaults, then the file; failures are logged as "Ошибка в LoadConfig" and never
// shown. Creates the temporary and template folders. A file that holds a password is
// made readable by its owner only. The remembered password is kept in the bytes of the
// file's encoding (cp1251 in files of existing installations, otherwise UTF-8).
void LoadConfig(TClientSettings &settings, const QString &fileName, const LoginPrompt &prompt);
// Writes the settings (never TempDir and TemplateDir); failures are logged as
// "Ошибка в SaveConfig()". The file is written readable by its owner only, as it may
// hold the remembered password; so is it when the colour sets are saved.
void SaveConfig(const TClientSettings &settings, const QString &fileName);

void LoadColorSets(TColorSets &colors, const QString &fileName);
void SaveColorSets(const TColorSets &colors, const QString &fileName);

}   // namespace ClientConfig
