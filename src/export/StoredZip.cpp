// SPDX-License-Identifier: MIT
#include "export/StoredZip.h"

#include "core/PageBuffer.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr std::uint32_t localSignature = 0x04034B50u;
constexpr std::uint32_t centralSignature = 0x02014B50u;
constexpr std::uint32_t endSignature = 0x06054B50u;
constexpr std::uint16_t version = 20;      // 2.0: stored entries, nothing newer needed
constexpr std::uint16_t utf8Names = 0x0800; // general purpose bit 11
constexpr qsizetype localHeaderSize = 30;
constexpr qsizetype centralHeaderSize = 46;
constexpr qint64 max16 = std::numeric_limits<std::uint16_t>::max();
constexpr qint64 max32 = std::numeric_limits<std::uint32_t>::max();

void le16(QByteArray &out, std::uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void le32(QByteArray &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

// The local time the stamp is made of; an invalid date counts as the earliest DOS time.
QDateTime localStamp(const QDateTime &date)
{
    if (!date.isValid())
        return QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    return date.toLocalTime();
}

} // namespace

std::uint16_t StoredZip::dosTimeOf(const QDateTime &date)
{
    const QTime time = localStamp(date).time();
    return std::uint16_t(time.hour() * 2048 + time.minute() * 32 + time.second() / 2);
}

std::uint16_t StoredZip::dosDateOf(const QDateTime &date)
{
    const QDate day = localStamp(date).date();
    // Seven bits of years from 1980: earlier years are stamped as 1980, later than 2107
    // as 2107, so the month and day stay true and nothing spills into other fields.
    const int offset = std::clamp(day.year() - 1980, 0, 127);
    return std::uint16_t(offset * 512 + day.month() * 32 + day.day());
}

// The deflater of deflated entries: an ISA-L stream at its level 1, reset for each entry.
// On the repetitive markup of the program's parts it is several times zlib's speed at
// about zlib's size, and it streams: a part is compressed as it is written, never held.
struct StoredZip::Deflater
{
    isal_zstream stream{};
    std::unique_ptr<std::uint8_t[]> levelBuffer;

    Deflater()
        : levelBuffer(new (std::nothrow) std::uint8_t[ISAL_DEF_LVL1_DEFAULT])
    {
    }
    bool ready() const { return bool(levelBuffer); }
    void reset()
    {
        isal_deflate_init(&stream);
        stream.level = 1;
        stream.level_buf = levelBuffer.get();
        stream.level_buf_size = ISAL_DEF_LVL1_DEFAULT;
        stream.gzip_flag = IGZIP_DEFLATE; // raw deflate, as a ZIP entry holds it
        stream.flush = NO_FLUSH;
    }
};

StoredZip::StoredZip(const QDateTime &date)
    : m_dosTime(dosTimeOf(date))
    , m_dosDate(dosDateOf(date))
{
}

StoredZip::~StoredZip() = default;

bool StoredZip::add(const QString &name, const QString &text, Method method)
{
    return add(name, QByteArrayView(text.toUtf8()), method);
}

bool StoredZip::add(const QString &name, QByteArrayView data, Method method)
{
    if (data.size() > max32 || !begin(name, method))
        return false;
    write(data);
    return end();
}

bool StoredZip::begin(const QString &name, Method method)
{
    Q_ASSERT(!m_isOpen);
    QByteArray nameBytes = name.toUtf8();
    const qint64 n = nameBytes.size();
    if (m_count == max16 || n > max16 || m_body.size() + localHeaderSize + n > max32
        || m_central.size() + centralHeaderSize + n > max32)
        return false;
    if (method == Method::deflated) {
        if (!m_deflater)
            m_deflater = std::make_unique<Deflater>();
        if (m_deflater->ready())
            m_deflater->reset();
        else
            method = Method::stored; // no memory for the deflater: still a correct archive
    }

    m_open = Open{};
    m_open.offset = m_body.size();
    m_open.method = method;
    m_open.name = std::move(nameBytes);
    m_isOpen = true;
    QByteArray header;
    header.reserve(localHeaderSize + n);
    le32(header, localSignature);
    le16(header, version);
    le16(header, utf8Names);
    le16(header, std::uint16_t(method));
    le16(header, m_dosTime);
    le16(header, m_dosDate);
    le32(header, 0); // CRC, compressed and uncompressed size: filled in by end()
    le32(header, 0);
    le32(header, 0);
    le16(header, std::uint16_t(n));
    le16(header, 0); // extra field length
    header.append(m_open.name);
    std::memcpy(bodyRoom(header.size()), header.constData(), size_t(header.size()));
    setBodySize(m_body.size() + header.size());
    m_open.dataStart = m_body.size();
    return true;
}

void StoredZip::write(QByteArrayView piece)
{
    Q_ASSERT(m_isOpen);
    if (m_open.method == Method::stored) {
        char *at = room(piece.size());
        if (!piece.isEmpty())
            std::memcpy(at, piece.data(), size_t(piece.size()));
        wrote(at + piece.size());
        return;
    }
    count(piece);
    deflate(piece, false);
}

// Adds `piece` to the open entry's size and CRC.
void StoredZip::count(QByteArrayView piece)
{
    m_open.size += piece.size();
    m_open.crc = std::uint32_t(libdeflate_crc32(m_open.crc, piece.data(), size_t(piece.size())));
}

char *StoredZip::room(qsizetype n)
{
    Q_ASSERT(m_isOpen);
    // A deflated entry is written into a buffer of its own, compressed piece by piece:
    // the same few pages serve every piece.
    char *at = nullptr;
    if (m_open.method == Method::stored) {
        at = bodyRoom(n);
    } else {
        if (m_staging.size() < n)
            m_staging.resize(n); // uninitialised: the caller writes what it keeps
        at = m_staging.data();
    }
    m_room = at;
    return at;
}

void StoredZip::wrote(const char *end)
{
    Q_ASSERT(m_isOpen && m_room && end >= m_room);
    const QByteArrayView piece(m_room, end - m_room);
    m_room = nullptr;
    count(piece);
    if (m_open.method == Method::stored)
        setBodySize(end - m_body.constData());
    else
        deflate(piece, false);
}

// Room for `n` more bytes at the end of m_body; throws std::bad_alloc when there is none.
char *StoredZip::bodyRoom(qsizetype n)
{
    const qsizetype size = m_body.size();
    if (m_body.capacity() - size < n) {
        // Doubling, so that a large entry costs a handful of moves (realloc() of a large
        // block remaps its pages rather than copying them).
        m_body.reserve(std::max(size + n, 2 * m_body.capacity()));
        PageBuffer::adviseHugePages(m_body.data(), m_body.capacity());
    }
    return m_body.data() + size;
}

// Deflates `piece` onto the end of m_body; `last` ends the entry's stream.
void StoredZip::deflate(QByteArrayView piece, bool last)
{
    isal_zstream &stream = m_deflater->stream;
    qsizetype at = 0;
    do {
        const qsizetype slice = std::min<qsizetype>(piece.size() - at, 1 << 30);
        stream.next_in = reinterpret_cast<std::uint8_t *>(const_cast<char *>(piece.data() + at));
        stream.avail_in = std::uint32_t(slice);
        at += slice;
        stream.end_of_stream = last && at == piece.size() ? 1 : 0;
        for (;;) {
            // Room for what this slice may become: incompressible bytes grow by a few
            // bytes in 64 KiB.
            const qsizetype used = m_body.size();
            const qsizetype room = std::clamp<qsizetype>(qsizetype(stream.avail_in) / 8 * 9,
                                                         qsizetype(1) << 16, qsizetype(1) << 30);
            stream.next_out = reinterpret_cast<std::uint8_t *>(bodyRoom(room));
            stream.avail_out = std::uint32_t(room);
            const int status = isal_deflate(&stream);
            setBodySize(used + room - qsizetype(stream.avail_out));
            Q_ASSERT(status == COMP_OK);
            const bool done = stream.end_of_stream ? stream.internal_state.state == ZSTATE_END
                                                   : stream.avail_in == 0;
            if (done || status != COMP_OK)
                break;
        }
    } while (at < piece.size());
}

bool StoredZip::end()
{
    Q_ASSERT(m_isOpen);
    m_isOpen = false;
    if (m_open.method == Method::deflated)
        deflate({}, true);
    const qint64 compressed = m_body.size() - m_open.dataStart;
    if (m_open.size > max32 || compressed > max32 || m_body.size() > max32) {
        setBodySize(m_open.offset);
        return false;
    }

    char *header = m_body.data() + m_open.offset;
    const auto put32 = [](char *at, std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            *at++ = char((value >> shift) & 0xFF);
    };
    put32(header + 14, m_open.crc);
    put32(header + 18, std::uint32_t(compressed));
    put32(header + 22, std::uint32_t(m_open.size));

    le32(m_central, centralSignature);
    le16(m_central, version); // made by: MS-DOS attributes, version 2.0
    le16(m_central, version);
    le16(m_central, utf8Names);
    le16(m_central, std::uint16_t(m_open.method));
    le16(m_central, m_dosTime);
    le16(m_central, m_dosDate);
    le32(m_central, m_open.crc);
    le32(m_central, std::uint32_t(compressed));
    le32(m_central, std::uint32_t(m_open.size));
    le16(m_central, std::uint16_t(m_open.name.size()));
    le16(m_central, 0); // extra field length
    le16(m_central, 0); // file comment length
    le16(m_central, 0); // disk number start
    le16(m_central, 0); // internal attributes
    le32(m_central, 0); // external attributes
    le32(m_central, std::uint32_t(m_open.offset));
    m_central.append(m_open.name);

    ++m_count;
    return true;
}

// The central directory and the end record that close the archive.
QByteArray StoredZip::endRecord() const
{
    QByteArray tail = m_central;
    le32(tail, endSignature);
    le16(tail, 0); // this disk
    le16(tail, 0); // disk holding the central directory
    le16(tail, m_count);
    le16(tail, m_count);
    le32(tail, std::uint32_t(m_central.size()));
    le32(tail, std::uint32_t(m_body.size()));
    le16(tail, 0); // comment length
    return tail;
}

QByteArray StoredZip::finish() const
{
    Q_ASSERT(!m_isOpen);
    return m_body + endRecord();
}

QByteArray StoredZip::take()
{
    Q_ASSERT(!m_isOpen);
    const QByteArray tail = endRecord();
    char *at = bodyRoom(tail.size());
    std::memcpy(at, tail.constData(), size_t(tail.size()));
    setBodySize(m_body.size() + tail.size());
    QByteArray archive = std::move(m_body);
    m_body = QByteArray();
    m_central.clear();
    m_count = 0;
    return archive;
}
