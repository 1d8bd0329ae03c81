// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Arbitrary bytes fed to the readers of outside text: the INI reader, the password
// unscrambling, the number and date pictures, the report template filling, the record
// store's folder scan and the values the record store writes and reads back. The libFuzzer targets in fuzz/ and the regression test
// that replays the kept inputs run the same routines, so a case found by the fuzzer
// stays a case of the ordinary test run.
namespace FuzzInputs {

// The target names, which are also the folder names under fuzz/corpus/.
QStringList Targets();

// Runs one input through the named target. The empty text when every check held,
// otherwise what went wrong; an unknown target is reported the same way.
QString Run(const QString &target, const QByteArray &data);

}   // namespace FuzzInputs
