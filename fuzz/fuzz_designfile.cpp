// SPDX-License-Identifier: MIT
// Design files of any bytes: JSON parsing, the six keys and the style object. A design that
// reads must write and read back equal.
#include "designs/SavedDesign.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Result<SavedDesign> design = SavedDesign::fromJSON(bytes, QStringLiteral("fuzz.quillo"));
    if (design.ok()) {
        const Result<SavedDesign> again
            = SavedDesign::fromJSON(design->toJSON(), QStringLiteral("fuzz.quillo"));
        if (!again.ok() || !(*again == *design))
            std::abort();
    }
    return 0;
}
