// SPDX-License-Identifier: MIT
#include "core/PageBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr size_t step = size_t(2) << 20; // the size of a huge page on x86-64 and arm64
constexpr size_t smallest = size_t(64) << 10;
// Below this a buffer keeps small pages: a small file's few pages cost less than clearing
// whole huge pages.
constexpr size_t hugeFrom = size_t(4) << 20;

} // namespace

PageBuffer::~PageBuffer()
{
    clear();
}

void PageBuffer::clear()
{
    if (m_data)
        munmap(m_data, m_capacity);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

bool PageBuffer::reserve(size_t bytes)
{
    // Doubling: a handful of moves for the largest part.
    const size_t capacity = (std::max({bytes, m_capacity * 2, smallest}) + smallest - 1)
        / smallest * smallest;
    void *data = m_data ? mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE)
                        : mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        return false;
#ifdef MADV_HUGEPAGE
    // The whole mapping, so that it stays one piece that mremap() can grow.
    if (capacity >= hugeFrom)
        madvise(data, capacity, MADV_HUGEPAGE); // only advice: without it the pages are small
#endif
    m_data = static_cast<char *>(data);
    m_capacity = capacity;
    return true;
}

bool PageBuffer::tryAppend(QByteArrayView bytes)
{
    const size_t n = size_t(bytes.size());
    if (n == 0)
        return true;
    if (m_capacity - m_size < n && !reserve(m_size + n))
        return false;
    std::memcpy(m_data + m_size, bytes.data(), n);
    m_size += n;
    return true;
}

char *PageBuffer::room(qsizetype n)
{
    if (m_capacity - m_size < size_t(n) && !reserve(m_size + size_t(n)))
        throw std::bad_alloc();
    return m_data + m_size;
}

void PageBuffer::adviseHugePages(char *data, qsizetype size)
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

char *PageBuffer::put(char *at, QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(at, bytes.data(), size_t(bytes.size()));
    return at + bytes.size();
}

QByteArray PageBuffer::hugeArray(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    adviseHugePages(bytes.data(), size);
    return bytes;
}
