// SPDX-License-Identifier: MIT
// Any bytes as a ZIP archive: the central directory, then every entry it names.
#include "contacts/ZipReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<ZipReader> archive = ZipReader::open(bytes);
    if (!archive)
        return 0;
    for (const QString &name : archive->names())
        (void)archive->file(name);
    return 0;
}
