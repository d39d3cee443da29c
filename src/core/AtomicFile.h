// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// Whole-file writing that leaves either the new file or the earlier one, never a mix.
namespace AtomicFile {

// Writes `bytes` to a temporary file beside `path` and renames it over `path` once all of
// it is on disk. On failure the earlier file (if any) is untouched, no temporary file is
// left, and `errorString` (when given) receives the system's description.
bool write(const QString &path, const QByteArray &bytes, QString *errorString = nullptr);

} // namespace AtomicFile
