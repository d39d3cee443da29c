// SPDX-License-Identifier: MIT
#include "export/CRC32.h"

#include <zlib.h>

#include <algorithm>

namespace CRC32 {

std::uint32_t checksum(QByteArrayView data)
{
    // zlib's checksum works on several bytes at a time; it counts in unsigned int, so a
    // large buffer goes in slices.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (qsizetype at = 0; at < data.size();) {
        const qsizetype slice = std::min<qsizetype>(data.size() - at, qsizetype(1) << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef *>(data.data() + at), uInt(slice));
        at += slice;
    }
    return std::uint32_t(crc);
}

} // namespace CRC32
