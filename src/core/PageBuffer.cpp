// SPDX-License-Identifier: MIT
#include "core/PageBuffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr size_t step = size_t(2) << 20; // the size of a huge page on x86-64 and arm64
// Below this a buffer keeps small pages: a small file's few pages cost less than clearing
// whole huge pages.
constexpr size_t hugeFrom = size_t(4) << 20;

} // namespace

namespace PageBuffer {

void adviseHugePages(char *data, qsizetype size)
{
#ifdef MADV_HUGEPAGE
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + step - 1) / step * step;
    const std::uintptr_t last = (start + std::uintptr_t(size)) / step * step;
    if (size_t(size) >= hugeFrom && first < last)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

QByteArray hugeArray(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    adviseHugePages(bytes.data(), size);
    return bytes;
}

} // namespace PageBuffer
