// SPDX-License-Identifier: MIT
// The libFuzzer entry of one target; HM_FUZZ_TARGET names it (see FuzzInputs).
#include "fuzzinputs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString problem = FuzzInputs::Run(QStringLiteral(HM_FUZZ_TARGET), input);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "fuzz_%s: %s\n", HM_FUZZ_TARGET, qPrintable(problem));
        std::abort();
    }
    return 0;
}
