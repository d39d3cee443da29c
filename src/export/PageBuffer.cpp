// SPDX-License-Identifier: MIT
#include "export/PageBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <cstring>

namespace {

constexpr size_t step = size_t(2) << 20; // the size of a huge page on x86-64 and arm64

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
    // Doubling, in whole steps: a handful of moves for the largest part.
    const size_t capacity = (std::max(bytes, m_capacity * 2) + step - 1) / step * step;
    void *data = m_data ? mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE)
                        : mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        return false;
#ifdef MADV_HUGEPAGE
    madvise(data, capacity, MADV_HUGEPAGE); // only advice: without it the pages are small
#endif
    m_data = static_cast<char *>(data);
    m_capacity = capacity;
    return true;
}

bool PageBuffer::append(QByteArrayView bytes)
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
