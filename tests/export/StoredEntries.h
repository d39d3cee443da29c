// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <utility>

// The data of a raw deflate stream of `size` bytes, or a null array.
inline QByteArray inflatedEntry(QByteArrayView deflated, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(deflated.data()));
    stream.avail_in = uInt(deflated.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 0;
    inflateEnd(&stream);
    return whole ? out : QByteArray();
}

// The entries of an archive whose entries are stored (method 0) or deflated (method 8), in
// archive order, read by walking the local headers. Enough to look inside what StoredZip
// writes without depending on the program's own ZIP reader; anything unexpected gives what
// was read so far.
inline QList<std::pair<QString, QByteArray>> storedEntries(const QByteArray &archive)
{
    auto u16 = [&](qsizetype at) {
        return qsizetype(std::uint8_t(archive.at(at)) | std::uint8_t(archive.at(at + 1)) << 8);
    };
    QList<std::pair<QString, QByteArray>> entries;
    qsizetype at = 0;
    while (at + 30 <= archive.size() && archive.mid(at, 4) == QByteArray("PK\x03\x04", 4)) {
        const qsizetype method = u16(at + 8);
        const qsizetype size = u16(at + 18) | u16(at + 20) << 16;
        const qsizetype inflatedSize = u16(at + 22) | u16(at + 24) << 16;
        const qsizetype nameLength = u16(at + 26);
        const qsizetype extra = u16(at + 28);
        const qsizetype data = at + 30 + nameLength + extra;
        if ((method != 0 && method != 8) || data + size > archive.size())
            break;
        const QByteArray bytes = archive.mid(data, size);
        entries.append({QString::fromUtf8(archive.mid(at + 30, nameLength)),
                        method == 0 ? bytes : inflatedEntry(bytes, inflatedSize)});
        at = data + size;
    }
    return entries;
}

// The text of the entry called `name`, or a null string.
inline QString storedPart(const QByteArray &archive, const QString &name)
{
    for (const auto &[entryName, data] : storedEntries(archive)) {
        if (entryName == name)
            return QString::fromUtf8(data);
    }
    return {};
}
