// SPDX-License-Identifier: MIT
#include "export/CRC32.h"

namespace CRC32 {

std::uint32_t checksum(QByteArrayView)
{
    return 0;
}

} // namespace CRC32
