// SPDX-License-Identifier: MIT
// Delimited text of any bytes: decoding (UTF-8, UTF-16, legacy charsets) and splitting.
#include "contacts/CSVReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)CSVReader::rows(bytes, QStringLiteral("fuzz.csv"));
    return 0;
}
