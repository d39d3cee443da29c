// SPDX-License-Identifier: MIT
#include "export/CRC32.h"

#include <array>

namespace CRC32 {

namespace {

using Table = std::array<std::uint32_t, 256>;

// Entry i is the CRC of the single byte i under the reflected polynomial 0xEDB88320.
Table makeTable()
{
    Table table{};
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[i] = c;
    }
    return table;
}

const Table &table()
{
    // Built on the first checksum and kept for the life of the process; the language
    // guarantees one initialisation even when two threads get here at once.
    static const Table built = makeTable();
    return built;
}

} // namespace

std::uint32_t checksum(QByteArrayView data)
{
    const Table &t = table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = t[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
    return ~c;
}

} // namespace CRC32
