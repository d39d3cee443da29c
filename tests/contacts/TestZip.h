// SPDX-License-Identifier: MIT
#pragma once

// A tiny ZIP writer for tests: builds archives in memory with every field open to
// tampering, so the reader can be fed damaged and hostile archives that no real writer
// would make. Deliberately independent of the application's own ZIP writer.

#include <QByteArray>
#include <QList>

#include <zlib.h>

#include <optional>

struct TestZipEntry
{
    QByteArray name;
    QByteArray content;                  // uncompressed
    int method = 8;                      // 0 stored, 8 deflated (anything else: stored bytes)
    std::optional<QByteArray> data;      // the entry's bytes as stored, instead of `content` packed
    std::optional<qint64> size;          // announced uncompressed size (default: content size)
    std::optional<qint64> compressed;    // announced compressed size (default: data size)
    std::optional<qint64> offset;        // announced local header offset (default: the real one)
    std::optional<QByteArray> localName; // name in the local header (default: `name`)
    QByteArray localExtra;
    QByteArray centralExtra;
    QByteArray centralComment;
};

// Raw DEFLATE (no zlib header, no checksum), as method 8 stores it.
inline QByteArray deflateRaw(const QByteArray &content, int level = Z_BEST_COMPRESSION)
{
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(content.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

struct TestZip
{
    QList<TestZipEntry> entries;
    QByteArray comment;
    std::optional<qint64> total;           // announced number of central records
    std::optional<qint64> directoryOffset; // announced offset of the central directory
    QByteArray prefix;                     // bytes before the first local header

    static void put16(QByteArray &out, qint64 value)
    {
        out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    }
    static void put32(QByteArray &out, qint64 value)
    {
        put16(out, value & 0xFFFF);
        put16(out, (value >> 16) & 0xFFFF);
    }

    QByteArray build() const
    {
        QByteArray out = prefix;
        QByteArray directory;
        for (const TestZipEntry &entry : entries) {
            const QByteArray data = entry.data ? *entry.data
                                    : entry.method == 8 ? deflateRaw(entry.content)
                                                        : entry.content;
            const qint64 size = entry.size.value_or(entry.content.size());
            const qint64 compressed = entry.compressed.value_or(data.size());
            const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(entry.content.constData()),
                                              uInt(entry.content.size())));
            const QByteArray localName = entry.localName.value_or(entry.name);
            const qint64 offset = entry.offset.value_or(out.size());

            put32(out, 0x04034B50);
            put16(out, 20);
            put16(out, 0);
            put16(out, entry.method);
            put32(out, 0); // time and date
            put32(out, crc);
            put32(out, compressed);
            put32(out, size);
            put16(out, localName.size());
            put16(out, entry.localExtra.size());
            out += localName + entry.localExtra + data;

            put32(directory, 0x02014B50);
            put16(directory, 20);
            put16(directory, 20);
            put16(directory, 0);
            put16(directory, entry.method);
            put32(directory, 0);
            put32(directory, crc);
            put32(directory, compressed);
            put32(directory, size);
            put16(directory, entry.name.size());
            put16(directory, entry.centralExtra.size());
            put16(directory, entry.centralComment.size());
            put16(directory, 0); // disk
            put16(directory, 0); // internal attributes
            put32(directory, 0); // external attributes
            put32(directory, offset);
            directory += entry.name + entry.centralExtra + entry.centralComment;
        }
        const qint64 directoryStart = out.size();
        out += directory;
        put32(out, 0x06054B50);
        put16(out, 0);
        put16(out, 0);
        put16(out, total.value_or(entries.size()));
        put16(out, total.value_or(entries.size()));
        put32(out, directory.size());
        put32(out, directoryOffset.value_or(directoryStart));
        put16(out, comment.size());
        out += comment;
        return out;
    }
};
