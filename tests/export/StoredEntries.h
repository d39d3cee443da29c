// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

// The entries of an archive whose entries are all stored (method 0), in archive order,
// read by walking the local headers. Enough to look inside what StoredZip writes without
// depending on the program's own ZIP reader; anything unexpected gives what was read so far.
inline QList<std::pair<QString, QByteArray>> storedEntries(const QByteArray &archive)
{
    auto u16 = [&](qsizetype at) {
        return qsizetype(std::uint8_t(archive.at(at)) | std::uint8_t(archive.at(at + 1)) << 8);
    };
    QList<std::pair<QString, QByteArray>> entries;
    qsizetype at = 0;
    while (at + 30 <= archive.size() && archive.mid(at, 4) == QByteArray("PK\x03\x04", 4)) {
        const qsizetype size = u16(at + 18) | u16(at + 20) << 16;
        const qsizetype nameLength = u16(at + 26);
        const qsizetype extra = u16(at + 28);
        const qsizetype data = at + 30 + nameLength + extra;
        if (u16(at + 8) != 0 || data + size > archive.size())
            break;
        entries.append({QString::fromUtf8(archive.mid(at + 30, nameLength)), archive.mid(data, size)});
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
