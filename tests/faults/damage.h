// SPDX-License-Identifier: MIT
#pragma once

// The kinds of damage the fault tests give to the files the program reads.

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace Damage {

enum class Kind { Empty, Binary, Truncated, Huge };

// Beyond the largest file the INI reader and the other readers take in.
constexpr qint64 kHugeSize = 17 * 1024 * 1024;

inline void AddRows()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("empty") << int(Kind::Empty);
    QTest::newRow("binary") << int(Kind::Binary);
    QTest::newRow("truncated") << int(Kind::Truncated);
    QTest::newRow("huge") << int(Kind::Huge);
}

// 64 KiB of bytes that are no text, the same in every run.
inline QByteArray Noise()
{
    QRandomGenerator generator(20090107);
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Writes the damaged form of `genuine` to the file. The huge form is the genuine text
// followed by a run of zero bytes up to kHugeSize (a sparse file, cheap to make).
inline void Write(const QString &path, const QByteArray &genuine, Kind kind)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    switch (kind) {
    case Kind::Empty: break;
    case Kind::Binary: file.write(Noise()); break;
    case Kind::Truncated: file.write(genuine.left(genuine.size() / 2)); break;
    case Kind::Huge:
        file.write(genuine);
        file.resize(kHugeSize);
        break;
    }
}

}   // namespace Damage
