// SPDX-License-Identifier: MIT
#include "scramble.h"

#include "common/normalrandom.h"

#include <algorithm>
#include <array>

namespace {
// Hex digit alphabet: the text of the hex stream in Scramble and the lookup table for HexValue.
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kKeyLength = 16;
constexpr int kSeedCount = 16;

// A random byte, frequent near 128 and rare at the ends.
int RandomByte()
{
    // Clamped to 0..255, so every value fits in two hex digits.
    return std::clamp(int(RandG(128.0, 43.0)), 0, 255);
}

// Writes the high nibble first, e.g. 200 gives "C8".
void AppendHex(QString *text, int byte)
{
    text->append(QLatin1Char(kHexDigits[(byte >> 4) & 0xF]));
    text->append(QLatin1Char(kHexDigits[byte & 0xF]));
}

// Draws bytes until it has 16 distinct codes in 48..90 ('0'..'Z'), so each key character maps back
// to exactly one digit position. Draws outside that range or already in the key are discarded.
QString RandomKey()
{
    QString key;
    while (key.size() < kKeyLength) {
        const int code = RandomByte();
        if (code >= 48 && code <= 90 && !key.contains(QChar(code)))
            key.append(QChar(code));
    }
    return key;
}

// Gives 0..15 for an uppercase hex digit. Lowercase letters, any other character and any non-ASCII
// character give -1.
int HexValue(QChar c)
{
    const int index = int(QByteArray(kHexDigits).indexOf(char(c.toLatin1())));
    return c.unicode() < 128 ? index : -1;
}
}

// Hex layout: one noise byte, then 16 seeds, then a (row, index) pair per password byte. Each hex
// digit is then replaced by the key character at its value, and the key is appended. Example: byte
// 65 with seed 200 gives index (65 - 200 + 256) % 256 = 121.
QString Scramble(const QByteArray &password)
{
    QString hex;
    AppendHex(&hex, RandomByte());
    std::array<int, kSeedCount> seeds{};
    for (int &seed : seeds) {
        seed = RandomByte();
        AppendHex(&hex, seed);
    }
    for (const char c : password) {
        const int row = RandomByte();
        // The +256 keeps the difference non-negative before the modulo.
        const int index = (quint8(c) - seeds[std::size_t(row % kSeedCount)] + 256) % 256;
        AppendHex(&hex, row);
        AppendHex(&hex, index);
    }
    const QString key = RandomKey();
    QString result;
    result.reserve(hex.size() + kKeyLength);
    for (const QChar digit : hex)
        result.append(key[HexValue(digit)]);
    return result + key;
}

std::optional<QByteArray> Unscramble(const QString &text)
{
    // Text no longer than a key yields an empty password, not nullopt.
    if (text.size() <= kKeyLength)
        return QByteArray();
    const QString key = text.right(kKeyLength);
    QString hex;
    for (const QChar c : text.left(text.size() - kKeyLength)) {
        // A character not found in the key is dropped, so stray characters do not shift the
        // digits.
        const qsizetype position = key.indexOf(c);
        if (position >= 0)
            hex.append(QLatin1Char(kHexDigits[position]));
    }
    auto byteAt = [&hex](qsizetype offset) -> int {
        const int high = HexValue(hex[offset]);
        const int low = HexValue(hex[offset + 1]);
        return (high < 0 || low < 0) ? -1 : high * 16 + low;
    };
    // The first byte is noise; then the 16 seeds.
    constexpr qsizetype kHeaderDigits = 2 + 2 * kSeedCount;
    // Without the noise byte and all 16 seeds there are no seeds to decode with, and the result is
    // an empty password.
    if (hex.size() < kHeaderDigits)
        return QByteArray();
    std::array<int, kSeedCount> seeds{};
    for (int j = 0; j < kSeedCount; ++j) {
        seeds[std::size_t(j)] = byteAt(2 + 2 * j);
        if (seeds[std::size_t(j)] < 0)
            return std::nullopt;
    }
    QByteArray password;
    // Reads one 4-digit pair per byte; 1 to 3 trailing digits are ignored.
    for (qsizetype offset = kHeaderDigits; hex.size() - offset >= 4; offset += 4) {
        const int row = byteAt(offset);
        const int index = byteAt(offset + 2);
        if (row < 0 || index < 0)
            return std::nullopt;
        // Adds the seed back, reversing Scramble: (200 + 121) % 256 = 65.
        password.append(char((seeds[std::size_t(row % kSeedCount)] + index) % 256));
    }
    return password;
}
