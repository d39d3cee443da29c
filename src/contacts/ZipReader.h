// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// Reads entries out of a ZIP archive held whole in memory: just what an .xlsx package
// needs (central directory, stored and deflated entries). Every failure is silent: there
// is no archive, or no such entry, and the caller words any message.
class ZipReader
{
public:
    // Gives a reader, or nothing when the bytes are not an archive that can be indexed.
    static std::optional<ZipReader> open(const QByteArray &data);

    // The uncompressed content of the entry stored under exactly `name`, or nothing.
    std::optional<QByteArray> file(const QString &name) const;

private:
    struct Entry
    {
        qint64 offset = 0;
        qint64 method = 0;
        qint64 compressed = 0;
        qint64 size = 0;
    };

    ZipReader() = default;

    QByteArray m_bytes;
    QHash<QString, Entry> m_entries;
};
