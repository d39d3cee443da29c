// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>

#include <cstdint>

// The CRC-32 of ZIP and zlib (reflected IEEE 802.3 polynomial). Safe to call from any
// number of threads at once.
namespace CRC32 {

std::uint32_t checksum(QByteArrayView data);

} // namespace CRC32
