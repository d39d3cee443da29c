// SPDX-License-Identifier: MIT
#pragma once

#include "core/WholeFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

// How the readers take a contact file from disk.
namespace ContactFile {

// The largest contact file read: far above any real address book (a million contacts take
// a few dozen megabytes), and low enough that a file past it cannot exhaust memory.
constexpr qint64 maxSize = qint64(512) * 1024 * 1024;

// The file's bytes, or nothing when it cannot be read, is no regular file (a folder, a
// named pipe, a device such as /dev/zero) or holds more than maxSize bytes. Each reader
// turns nothing into its own message.
inline std::optional<QByteArray> read(const QString &path)
{
    return readRegularFile(path, maxSize);
}

} // namespace ContactFile
