// SPDX-License-Identifier: MIT
#include "export/CRC32.h"

#include <libdeflate.h>

namespace CRC32 {

std::uint32_t checksum(QByteArrayView data)
{
    // libdeflate's checksum uses the processor's carry-less multiply where it has one: several
    // times zlib's speed on the parts of a large workbook.
    return std::uint32_t(libdeflate_crc32(0, data.data(), size_t(data.size())));
}

} // namespace CRC32
