// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>

// A growing run of bytes in memory of its own, for the tens of megabytes of a large part
// held before it is compressed. From 4 MiB on, its pages are asked for as huge pages where
// the system offers them on request: filling tens of megabytes of fresh 4 KiB pages costs a page
// fault each, a large share of writing a workbook. Grows in place where it can.
class PageBuffer
{
public:
    PageBuffer() = default;
    ~PageBuffer();
    PageBuffer(const PageBuffer &) = delete;
    PageBuffer &operator=(const PageBuffer &) = delete;

    // Appends `bytes`; throws std::bad_alloc when no memory is to be had.
    void append(QByteArrayView bytes) { setSize(put(room(bytes.size()), bytes) - m_data); }
    // The same, giving false and changing nothing instead of throwing.
    bool tryAppend(QByteArrayView bytes);
    // Room for `n` more bytes at the returned position, to be written and then kept with
    // setSize(); throws std::bad_alloc when no memory is to be had.
    char *room(qsizetype n);
    void setSize(qsizetype size) { m_size = size_t(size); }
    char *data() { return m_data; }
    // Lets the memory go.
    void clear();

    qsizetype size() const { return qsizetype(m_size); }

    // Asks for huge pages for the whole 2 MiB steps inside [data, data + size) of memory
    // allocated otherwise; only advice.
    static void adviseHugePages(char *data, qsizetype size);
    // A byte array of `size` uninitialised bytes whose pages are asked for as huge pages.
    static QByteArray hugeArray(qsizetype size);
    QByteArrayView view() const { return QByteArrayView(m_data, qsizetype(m_size)); }

private:
    bool reserve(size_t bytes);
    static char *put(char *at, QByteArrayView bytes);

    char *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
