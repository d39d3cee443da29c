// SPDX-License-Identifier: MIT
#include "export/StoredZip.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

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

// The two deflaters of deflated entries: libdeflate for an entry compressed whole, a raw
// zlib stream, reset for each entry, for one deflated as it is written.
struct StoredZip::Deflater
{
    libdeflate_compressor *whole = nullptr;
    z_stream stream{};
    bool ready = false;

    Deflater()
    {
        // Fast levels: the parts the program writes are repetitive markup, which shrinks to
        // a seventh or less at once. (On such markup zlib's level 2 is both faster and
        // smaller than its level 1: its longer matches leave fewer symbols to code.)
        whole = libdeflate_alloc_compressor(1);
        ready = whole
            && deflateInit2(&stream, 2, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        if (!ready && whole) {
            libdeflate_free_compressor(whole);
            whole = nullptr;
        }
    }
    ~Deflater()
    {
        if (ready) {
            deflateEnd(&stream);
            libdeflate_free_compressor(whole);
        }
    }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;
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
    if (m_open.method == Method::deflated && data.size() <= m_wholeLimit) {
        // Compressed straight from `data`, without a copy held until end().
        m_open.size = data.size();
        m_open.crc = std::uint32_t(libdeflate_crc32(0, data.data(), size_t(data.size())));
        compressWhole(data);
        m_open.compressed = true;
    } else {
        write(data);
    }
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
        if (!m_deflater->ready || deflateReset(&m_deflater->stream) != Z_OK)
            method = Method::stored; // zlib without memory: still a correct archive
    }

    m_open = Open{};
    m_open.offset = m_body.size();
    m_open.method = method;
    m_open.name = std::move(nameBytes);
    m_pending.setSize(0);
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
    Q_ASSERT(m_isOpen && !m_open.compressed);
    if (m_open.method == Method::stored) {
        char *at = room(piece.size());
        if (!piece.isEmpty())
            std::memcpy(at, piece.data(), size_t(piece.size()));
        wrote(at + piece.size());
        return;
    }
    m_open.size += piece.size();
    m_open.crc = std::uint32_t(libdeflate_crc32(m_open.crc, piece.data(), size_t(piece.size())));
    if (!m_open.streamed) {
        if (m_pending.size() + piece.size() <= m_wholeLimit && m_pending.tryAppend(piece))
            return;
        // Too large to hold: from here on the entry is deflated as it is written.
        startStream();
    } else if (m_pending.size() > 0) {
        deflate(m_pending.view(), false); // what room() handed out last
        m_pending.setSize(0);
    }
    deflate(piece, false);
}

char *StoredZip::room(qsizetype n)
{
    Q_ASSERT(m_isOpen && !m_open.compressed);
    char *at = nullptr;
    if (m_open.method == Method::stored) {
        at = bodyRoom(n);
    } else {
        if (!m_open.streamed && m_pending.size() + n > m_wholeLimit)
            startStream();
        if (m_open.streamed && m_pending.size() > 0) {
            // Streamed, the buffer holds one piece at a time.
            deflate(m_pending.view(), false);
            m_pending.setSize(0);
        }
        at = m_pending.room(n);
    }
    m_room = at;
    return at;
}

void StoredZip::wrote(const char *end)
{
    Q_ASSERT(m_isOpen && m_room && end >= m_room);
    const qsizetype n = end - m_room;
    m_open.size += n;
    m_open.crc = std::uint32_t(libdeflate_crc32(m_open.crc, m_room, size_t(n)));
    if (m_open.method == Method::stored)
        setBodySize(end - m_body.constData());
    else
        m_pending.setSize(end - m_pending.data());
    m_room = nullptr;
}

// The open entry, held so far, is deflated from here on as it is written.
void StoredZip::startStream()
{
    m_open.streamed = true;
    deflate(m_pending.view(), false);
    m_pending.setSize(0);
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

// Deflates `data` whole onto the end of m_body, as a complete raw deflate stream.
void StoredZip::compressWhole(QByteArrayView data)
{
    const qsizetype used = m_body.size();
    const size_t bound = libdeflate_deflate_compress_bound(m_deflater->whole, size_t(data.size()));
    // The room is only reserved: pages the compressed data does not reach are never touched.
    char *out = bodyRoom(qsizetype(bound));
    const size_t written = libdeflate_deflate_compress(m_deflater->whole, data.data(),
                                                       size_t(data.size()), out, bound);
    setBodySize(used + qsizetype(written));
    if (written == 0) // cannot happen within the bound; zlib's stream is the way out anyway
        deflate(data, true);
}

void StoredZip::deflate(QByteArrayView piece, bool last)
{
    z_stream &stream = m_deflater->stream;
    qsizetype at = 0;
    for (;;) {
        const qsizetype slice = std::min<qsizetype>(piece.size() - at, 1 << 30);
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.data() + at));
        stream.avail_in = uInt(slice);
        at += slice;
        const int flush = last && at == piece.size() ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            // Room for what this slice may become (and what zlib still holds back).
            const qsizetype used = m_body.size();
            const qsizetype room = std::min<qsizetype>(
                std::max<qsizetype>(qsizetype(deflateBound(&stream, stream.avail_in)) + 64,
                                    qsizetype(1) << 16),
                qsizetype(1) << 30);
            stream.next_out = reinterpret_cast<Bytef *>(bodyRoom(room));
            stream.avail_out = uInt(room);
            status = ::deflate(&stream, flush);
            setBodySize(used + room - qsizetype(stream.avail_out));
        } while (status == Z_OK && (stream.avail_in > 0 || (flush == Z_FINISH)));
        if (at >= piece.size())
            return;
    }
}

bool StoredZip::end()
{
    Q_ASSERT(m_isOpen);
    m_isOpen = false;
    if (m_open.method == Method::deflated && !m_open.compressed) {
        if (m_open.streamed) {
            deflate(m_pending.view(), true);
        } else {
            compressWhole(m_pending.view());
        }
        m_pending.setSize(0); // the pages stay for the next entry
    }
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
