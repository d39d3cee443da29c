// SPDX-License-Identifier: MIT
#include "contacts/ZipReader.h"

#include "core/PageBuffer.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>

// Layout (PKWARE APPNOTE 4.3): every number is unsigned little-endian. The central
// directory, found through the end-of-central-directory record at the end of the archive,
// is the one index trusted for names, methods and sizes; a local file header is consulted
// only for the length of its own name and extra field, which may differ from the central
// record's and decides where the data starts.

namespace {

constexpr qint64 endRecordSize = 22;
constexpr qint64 maxCommentSize = 65535;
constexpr qint64 centralRecordSize = 46;
constexpr qint64 localHeaderSize = 30;

constexpr quint32 endSignature = 0x06054B50;
constexpr quint32 centralSignature = 0x02014B50;
constexpr quint32 localSignature = 0x04034B50;

// DEFLATE cannot expand data by much more than 1032:1; anything announcing more than this
// multiple of its compressed size (plus some slack for tiny entries) is not telling the
// truth and is not worth a buffer.
constexpr qint64 maxExpansion = 1100;
constexpr qint64 expansionSlack = 1024;

// Callers check that [at, at + 2) or [at, at + 4) lies inside the bytes.
qint64 u16(const QByteArray &bytes, qint64 at)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData()) + at;
    return qint64(b[0]) | qint64(b[1]) << 8;
}

qint64 u32(const QByteArray &bytes, qint64 at)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData()) + at;
    return qint64(b[0]) | qint64(b[1]) << 8 | qint64(b[2]) << 16 | qint64(b[3]) << 24;
}

// Raw DEFLATE (RFC 1951: no zlib header, no checksum) into a buffer of exactly `size`
// bytes. One spare byte catches a stream that would write more than announced.
std::optional<QByteArray> zlibInflateExactly(const char *data, qint64 count, qint64 size)
{
    // Uninitialised: the stream writes every byte kept. Large parts get huge pages.
    QByteArray out = PageBuffer::hugeArray(size + 1);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream.avail_in = uInt(count);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const qint64 written = qint64(stream.total_out);
    inflateEnd(&stream);
    // Z_BUF_ERROR only says the stream did not finish within the data or the buffer;
    // the count decides. A stream found corrupt is a failure whatever it wrote.
    if (status != Z_STREAM_END && status != Z_OK && status != Z_BUF_ERROR)
        return std::nullopt;
    if (written != size)
        return std::nullopt;
    out.truncate(size);
    return out;
}

// The same, first through libdeflate (two to three times zlib's speed on a large part). A
// complete stream decodes alike in both, so its verdict stands; anything else (a stream
// cut short, damaged data, more than announced) is left to zlib, whose verdicts the
// reader has always given.
std::optional<QByteArray> inflateExactly(const char *data, qint64 count, qint64 size)
{
    struct Decompressor
    {
        libdeflate_decompressor *d = libdeflate_alloc_decompressor();
        ~Decompressor() { libdeflate_free_decompressor(d); }
    };
    thread_local const Decompressor decompressor;
    if (decompressor.d) {
        QByteArray out = PageBuffer::hugeArray(size + 1);
        size_t written = 0;
        if (libdeflate_deflate_decompress(decompressor.d, data, size_t(count), out.data(),
                                          size_t(out.size()), &written)
            == LIBDEFLATE_SUCCESS) {
            if (qint64(written) != size)
                return std::nullopt;
            out.truncate(size);
            return out;
        }
    }
    return zlibInflateExactly(data, count, size);
}

} // namespace

std::optional<ZipReader> ZipReader::open(const QByteArray &data)
{
    const qint64 n = data.size();
    if (n < endRecordSize)
        return std::nullopt;

    // The record nearest the end wins, even when those bytes lie inside a comment.
    qint64 end = -1;
    for (qint64 i = n - endRecordSize, lowest = std::max<qint64>(0, n - endRecordSize - maxCommentSize);
         i >= lowest; --i) {
        if (u32(data, i) == endSignature) {
            end = i;
            break;
        }
    }
    if (end < 0)
        return std::nullopt;

    // Disk numbers, the per-disk count and the directory size are not checked: writers
    // get them wrong more often than the total and the offset.
    const qint64 total = u16(data, end + 10);
    qint64 p = u32(data, end + 16);

    ZipReader reader;
    reader.m_bytes = data;
    reader.m_entries.reserve(total);
    for (qint64 record = 0; record < total; ++record) {
        if (p + centralRecordSize > n || u32(data, p) != centralSignature)
            return std::nullopt;
        Entry entry;
        entry.method = u16(data, p + 10);
        entry.compressed = u32(data, p + 20);
        entry.size = u32(data, p + 24);
        const qint64 nameLength = u16(data, p + 28);
        const qint64 extraLength = u16(data, p + 30);
        const qint64 commentLength = u16(data, p + 32);
        entry.offset = u32(data, p + 42);
        if (p + centralRecordSize + nameLength > n)
            return std::nullopt;
        // Invalid UTF-8 becomes U+FFFD; a strange name never makes the archive unreadable.
        const QString name = QString::fromUtf8(data.constData() + p + centralRecordSize,
                                               nameLength);
        reader.m_entries.insert(name, entry); // a later duplicate replaces the earlier one
        p += centralRecordSize + nameLength + extraLength + commentLength;
    }
    return reader;
}

std::optional<QByteArray> ZipReader::file(const QString &name) const
{
    const auto found = m_entries.constFind(name);
    if (found == m_entries.constEnd())
        return std::nullopt;
    const Entry &entry = *found;
    const qint64 n = m_bytes.size();

    const qint64 o = entry.offset;
    if (o + localHeaderSize > n || u32(m_bytes, o) != localSignature)
        return std::nullopt;
    const qint64 start = o + localHeaderSize + u16(m_bytes, o + 26) + u16(m_bytes, o + 28);
    const qint64 end = start + entry.compressed;
    if (end > n)
        return std::nullopt;

    switch (entry.method) {
    case 0:
        return m_bytes.mid(start, entry.compressed);
    case 8:
        if (entry.size <= 0 || entry.compressed == 0)
            return QByteArray();
        if (entry.size > maxInflatedSize
            || entry.size > entry.compressed * maxExpansion + expansionSlack)
            return std::nullopt;
        return inflateExactly(m_bytes.constData() + start, entry.compressed, entry.size);
    default:
        return std::nullopt;
    }
}
