// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>

#include <cstdint>

// The CRC-32 of ZIP and zlib (reflected IEEE 802.3 polynomial), table driven. The table is
// built once, on first use, and is safe to build from two threads at once.
namespace CRC32 {

std::uint32_t checksum(QByteArrayView data);

} // namespace CRC32
