// SPDX-License-Identifier: MIT
// Any bytes as an .xlsx workbook: package, shared strings, workbook, relationships, sheet.
#include "contacts/XLSXReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)XLSXReader::firstSheet(bytes, QStringLiteral("fuzz.xlsx"));
    return 0;
}
