// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Reads entries out of a ZIP archive held whole in memory: just what an .xlsx package
// needs (central directory, stored and deflated entries). No ZIP64, encryption, split
// archives or data descriptors, and no CRC check. Every failure is silent: there is no
// archive, or no such entry, and the caller words any message.
class ZipReader
{
public:
    // The largest entry that is ever inflated, in bytes. A damaged or hostile central
    // directory can announce up to 4 GiB for any entry; a workbook part is never near this.
    static constexpr qint64 maxInflatedSize = qint64(256) * 1024 * 1024;

    // Gives a reader, or nothing when the bytes are not an archive that can be indexed.
    // Only the central directory is read here; entry data is touched by file().
    static std::optional<ZipReader> open(const QByteArray &data);

    // The uncompressed content of the entry stored under exactly `name` (no case folding,
    // no slash repair), or nothing. A deflated entry that announces size 0 gives an empty
    // block; a stored entry gives its stored bytes whatever size it announces.
    std::optional<QByteArray> file(const QString &name) const;

    // Whether an entry is stored under exactly `name`, readable or not.
    bool contains(const QString &name) const { return m_entries.contains(name); }

    // The names of all entries, in no particular order.
    QStringList names() const { return m_entries.keys(); }

private:
    struct Entry
    {
        qint64 offset = 0;     // of the local file header, from the start of the archive
        qint64 method = 0;     // 0 stored, 8 deflated, anything else unsupported
        qint64 compressed = 0; // bytes of entry data in the archive
        qint64 size = 0;       // bytes after decompression, as announced
    };

    ZipReader() = default;

    QByteArray m_bytes;
    QHash<QString, Entry> m_entries;
};
