// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The reversible text form in which the configuration file keeps a remembered
// password: random substitution rows and a random key of 16 distinct characters from
// "0".."Z", carried in the text itself. It keeps the password from being read at a
// glance; it is not encryption. A password of n bytes gives 50 + 4n characters, and
// every call gives another text. The bytes are the password as the configuration file
// encodes its text (IniFile::EncodeText), so that a password scrambled by an
// installation that wrote its files in cp1251 comes back as the same text.
QString Scramble(const QByteArray &password);
// The password back; nullopt when a pair is not valid hex.
std::optional<QByteArray> Unscramble(const QString &text);
