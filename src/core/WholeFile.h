// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

// The one way the program reads a file whole before it parses it (contact files, design
// files, pictures): the bytes, or nothing when the file cannot be opened or read, or holds
// more than `limit` bytes. A file that announces more than the limit is refused unread; one
// that grows while it is read, or a device that announces no size (a named pipe), is cut
// off one byte past the limit, so memory never goes beyond limit + 1 bytes. Callers turn
// nothing into their own message.
std::optional<QByteArray> readWholeFile(const QString &path,
                                        qint64 limit = std::numeric_limits<qint64>::max());

// The same for a path that must name a regular file (or a link to one). Anything else
// gives nothing at once, without being read or waited for: a folder, a named pipe (which
// would wait for a writer), a device such as /dev/zero (which never ends). A resource
// path (":/…") is read like readWholeFile().
std::optional<QByteArray> readRegularFile(const QString &path,
                                          qint64 limit = std::numeric_limits<qint64>::max());
